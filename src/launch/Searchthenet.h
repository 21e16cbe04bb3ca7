#pragma once
// TSearchNet: the search dialog. Its one command searches the web for the
// combo box's text and closes the dialog.
#include "forms/SearchNet.form.h"

class TSearchNet : public TSearchNetDesign<TSearchNet> {
public:
    void BitBtn1Click(vcl::TObject* Sender);
};
