#pragma once
// Start-up: the application object, its title and the windows, created in
// the order CreateApplicationForms lists them, the main window first.
#include <optional>
#include <string>

void CreateApplicationForms();
// Initialises, creates the forms, runs the message loop; returns the exit code.
int RunProgram();

// One copy per person and display. A later start hands its request over to the
// running copy and ends: the exit code for this start, or nothing when this
// start is to run the program itself.
std::optional<int> HandOverIfRunning();
// The request a later start sends: the running copy shows its about box, unless
// this start was given "-ns".
std::string LaterStartRequest();
// The running copy's answer to a later start's request.
void AnswerLaterStart(const std::string& request);
