#include "launch/Searchthenet.h"

#include "launch/websearch.h"

void TSearchNet::BitBtn1Click(vcl::TObject*) {
    RunWebSearch(ComboBox1->Text());
    // Only after every launch was handed over; a failed read leaves the dialog open.
    Close();
}
