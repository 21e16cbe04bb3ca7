#pragma once
// The Windows headers for the backend's files. windows.h turns many of the
// model's names into macros (PostMessage, WM_*, NIM_*, DEFAULT_CHARSET), so
// every file includes this header after all of the model's: by then the
// model's declarations are read, and only the file's own code sees the macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <shellapi.h>
// clang-format on

// The window system's own PostMessage is a member of the model's interface;
// the backend calls the system's as PostMessageW.
#undef PostMessage
