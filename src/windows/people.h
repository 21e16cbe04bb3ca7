#pragma once
// The people the credits and the greeting name. The senior programmer is the
// greeting's author; the contributing programmer was also the first beta tester.
// The greeting draws both names in one line of a 449 px label: short names keep
// that line inside it (about 380 px in Liberation Sans 11 px, 430 px in the
// wider DejaVu Sans that stands in when Liberation is missing).
inline constexpr const char* kSeniorProgrammer = "Ole Berg";
inline constexpr const char* kSeniorProgrammerMail = "ole.berg@kestrun.example";
inline constexpr const char* kProgrammingAdvisor = "Tobias Wendling";
inline constexpr const char* kProgrammingAdvisorMail = "t.wendling@kestrun.example";
inline constexpr const char* kContributingProgrammer = "Ilka Brandt";
inline constexpr const char* kSecondBetaTester = "Ruben Okafor";
inline constexpr const char* kDedicatee = "Ida Berg";
