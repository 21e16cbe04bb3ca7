#pragma once
// The model's notification record read into plain values. This file includes
// no Windows header: the record's names (NIM_ADD, NIF_ICON...) are macros there.
#include <cstdint>
#include <string>

#include "platform/rtl/types.h"

namespace win {
struct NOTIFYICONDATAA;
}

namespace vcl::win32 {

enum class TrayRequest { Add, Modify, Delete, Unknown };

// What an icon in the notification area shows and whom it tells of clicks.
struct TrayIconState {
    std::uint32_t window = 0; // the owner form's handle, as the model hands them out
    std::uint32_t id = 0;
    bool notifies = false; // sends its callback message to the owner
    unsigned callback = 0;
    rtl::THandle icon = 0; // the model's icon handle; 0 for none
    bool hasTip = false;
    std::string tip;
};

TrayRequest RequestOf(unsigned request);
// The record's key (owner and id) and the fields its flags name, applied to
// the state; the others keep what earlier requests set.
void ApplyRecord(const win::NOTIFYICONDATAA& data, TrayIconState& state);

} // namespace vcl::win32
