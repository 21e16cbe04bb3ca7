#pragma once
// The backend's own window classes (forms, tab pages, splitters, the hidden
// window), registered the one way they all are: in this program's module,
// differing only in procedure, cursor and background.
#include <cstdint>

#include "platform/win32/handles.h"

namespace vcl::win32 {

// The system's window procedure type, spelt without its headers.
using WindowProcedure = std::intptr_t (*)(Hwnd, unsigned, std::uintptr_t, std::intptr_t);

enum class ClassLook { Plain, ArrowCursor, FaceBackground, ArrowCursorOnFace };

// Registers the class; returns its atom (0 when the system refused it).
unsigned short RegisterWindowClass(const wchar_t* name, WindowProcedure procedure, ClassLook look);

} // namespace vcl::win32
