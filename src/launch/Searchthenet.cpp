#include "launch/Searchthenet.h"

#include "launch/websearch.h"

TSearchNet* SearchNet = nullptr;

void TSearchNet::Bind(vcl::FormBinding& b) {
    b.Component("Label1", Label1);
    b.Component("ComboBox1", ComboBox1);
    b.Component("BitBtn1", BitBtn1);
    b.Handler("BitBtn1Click", this, &TSearchNet::BitBtn1Click);
}

void TSearchNet::BitBtn1Click(vcl::TObject*) {
    RunWebSearch(ComboBox1->Text());
    // Only after every launch was handed over; a failed read leaves the dialog open.
    Close();
}
