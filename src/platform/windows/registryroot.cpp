// The model's name for the current user's root key. Kept from the registry
// calls' file: windows.h makes HKEY_CURRENT_USER a macro, and the model's
// handle stands for Windows' own, the same bits (0x80000001 widened with its
// sign, as Windows' headers write it).
#include <cstdint>

#include "platform/win/registry.h"

namespace win {

const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(std::int32_t{-0x7fffffff}));

} // namespace win
