#pragma once
// The system's message box and file-open dialog.
#include <optional>
#include <string>

#include "platform/vcl/dialogs.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

// The error box with the caption the model gives; returns when it is closed.
void ErrorBox(Hwnd owner, const std::string& caption, const std::string& text);

// The file-open dialog, prefilled with the dialog's FileName and listing what
// its Filter names; the chosen file's full path, or nothing when cancelled.
std::optional<std::string> OpenFileBox(Hwnd owner, const TOpenDialog& dialog);

// The filter as the system takes it: description and patterns, each ended by
// a zero, the whole ended by another ("Executable Files (*.exe)", "*.exe").
std::wstring SystemFilter(const TOpenDialog& dialog);

} // namespace vcl::win32
