#pragma once
// Every class a form description may name, and the form itself: what a form's
// generated members and the component factory need.
#include "platform/vcl/buttons.h"
#include "platform/vcl/classes.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/richedit.h"
#include "platform/vcl/splitter.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/treeview.h"

// Every kind of control, once: each backend builds its table of peers from
// this list, so a kind added here without a peer in a backend does not link
// (the undefined reference names the backend's MakePeer<kind>), and the
// run-time reader of the tests creates components by these names.
// One kind per line, by hand: clang-format does not settle on a layout for it.
// clang-format off
#define VCL_CONTROL_KINDS(X) \
    X(TLabel)         \
    X(TButton)        \
    X(TBitBtn)        \
    X(TSpeedButton)   \
    X(TCheckBox)      \
    X(TRadioButton)   \
    X(TEdit)          \
    X(TComboBox)      \
    X(TMemo)          \
    X(TImage)         \
    X(TRichEdit)      \
    X(TTreeView)      \
    X(TSplitter)      \
    X(TToolBar)       \
    X(TPageControl)   \
    X(TTabSheet)
// clang-format on
// Components without a window of their own: no backend draws them.
#define VCL_COMPONENT_KINDS(X) X(TTimer) X(TPopupMenu) X(TMenuItem) X(TImageList) X(TOpenDialog)
