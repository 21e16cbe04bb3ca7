#pragma once
// TSearchNet: the search dialog. Its one command searches the web for the
// combo box's text and closes the dialog.
#include "platform/vcl/buttons.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

class TSearchNet : public vcl::TForm {
public:
    static constexpr const char* kDescription = "SearchNet.dfm";

    vcl::TLabel* Label1 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;

    void BitBtn1Click(vcl::TObject* Sender);

protected:
    void Bind(vcl::FormBinding& b) override;
};

extern TSearchNet* SearchNet;
