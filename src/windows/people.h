#pragma once
// The people the credits and the greeting name. The senior programmer is the
// greeting's author; the contributing programmer was also the first beta tester.
inline constexpr const char* kSeniorProgrammer = "Maren Halvorsen";
inline constexpr const char* kSeniorProgrammerMail = "maren.halvorsen@kestrun.example";
inline constexpr const char* kProgrammingAdvisor = "Tobias Wendling";
inline constexpr const char* kProgrammingAdvisorMail = "t.wendling@kestrun.example";
inline constexpr const char* kContributingProgrammer = "Ilka Brandt";
inline constexpr const char* kSecondBetaTester = "Ruben Okafor";
inline constexpr const char* kDedicatee = "Greta Halvorsen";
