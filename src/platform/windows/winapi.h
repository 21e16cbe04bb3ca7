#pragma once
// Windows' own headers, for the files that call the real API. They define
// many of the model's names as macros (PostMessage, REG_SZ, HKEY_CURRENT_USER,
// WM_*, NIM_*, ERROR_*, ...), so a file includes this last, after every
// header of the model; cmake/checklayers.cmake refuses any other order, and
// a header that includes it. It stands in a block of its own (a blank line
// before it), where sorting the includes keeps it last. The code after it
// speaks Windows' names.
#include <windows.h>
// windows.h first: these depend on what it declares.
#include <shellapi.h>
