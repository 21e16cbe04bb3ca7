#pragma once
// The pages of a page control. Where the tab control is drawn in a visual
// style, its pane has a background of the style's (white on recent Windows),
// which a page and the controls on it show through rather than the face colour.
#include "platform/win32/handles.h"

namespace vcl::win32 {

// The window class of the pages, registered on first use.
const wchar_t* PageClass();
// Whether the window is a page whose tab control is drawn in a visual style.
bool IsThemedPage(Hwnd window);
// Draws what the page shows behind a control into the control's drawing.
void PaintPageBehind(Hwnd control, Hdc dc);

} // namespace vcl::win32
