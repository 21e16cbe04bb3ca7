#pragma once
// TCredits: the credits window, a tree of two topics beside the text of the
// selected one.
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/richedit.h"
#include "platform/vcl/splitter.h"
#include "platform/vcl/treeview.h"

class TCredits : public vcl::TForm {
public:
    static constexpr const char* kDescription = "Credits.dfm";

    vcl::TSplitter* Splitter1 = nullptr;
    vcl::TTreeView* TreeView1 = nullptr;
    vcl::TRichEdit* RichEdit1 = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;

    void TreeView1Change(vcl::TObject* Sender, vcl::TTreeNode* Node);
    void SpeedButton1Click(vcl::TObject* Sender);

protected:
    void Bind(vcl::FormBinding& b) override;
};

extern TCredits* Credits;
