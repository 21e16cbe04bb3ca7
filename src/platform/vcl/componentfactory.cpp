// The classes a form description may name, created by class name.
#include <functional>
#include <map>

#include "platform/rtl/exception.h"
#include "platform/vcl/formclasses.h"

namespace vcl {

namespace {
template <class T>
std::unique_ptr<TComponent> Make(TComponent* owner) {
    return std::make_unique<T>(owner);
}
} // namespace

std::unique_ptr<TComponent> CreateComponentByClass(const std::string& className, TComponent* owner) {
    using Factory = std::unique_ptr<TComponent> (*)(TComponent*);
    static const std::map<std::string, Factory> factories = {
        {"TTreeView", &Make<TTreeView>},   {"TRichEdit", &Make<TRichEdit>},
        {"TImageList", &Make<TImageList>}, {"TSplitter", &Make<TSplitter>},
        {"TLabel", &Make<TLabel>},         {"TButton", &Make<TButton>},
        {"TCheckBox", &Make<TCheckBox>},   {"TImage", &Make<TImage>},
        {"TTimer", &Make<TTimer>},         {"TPopupMenu", &Make<TPopupMenu>},
        {"TMenuItem", &Make<TMenuItem>},
        // Edits, combo boxes, buttons with pictures, tool bars.
        {"TEdit", &Make<TEdit>},           {"TComboBox", &Make<TComboBox>},
        {"TSpeedButton", &Make<TSpeedButton>}, {"TBitBtn", &Make<TBitBtn>},
        {"TToolBar", &Make<TToolBar>},
        // Radio buttons, memos, page controls and the file-open dialog.
        {"TRadioButton", &Make<TRadioButton>}, {"TMemo", &Make<TMemo>},
        {"TPageControl", &Make<TPageControl>}, {"TTabSheet", &Make<TTabSheet>},
        {"TOpenDialog", &Make<TOpenDialog>},
    };
    auto it = factories.find(className);
    if (it == factories.end()) throw Exception("Unknown class " + className);
    return it->second(owner);
}

} // namespace vcl
