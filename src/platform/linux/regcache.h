#pragma once
// The settings key as the file holds it, read once for as long as the file
// stays the same. Start-up and the settings dialog ask for a dozen values,
// each after opening the key; reading the whole file for every one of them
// made a large file cost a dozen full reads.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/linux/names.h"
#include "platform/linux/regdoc.h"

namespace lnx::reg {

// A read is kept only when the file's last change lies this long before it.
// A change is stamped with the kernel's coarse clock, and file systems that
// keep times in whole seconds (two on FAT) round it down: a later change
// within the same second could otherwise leave the stamp as it was.
inline constexpr std::chrono::seconds kSettledAfter{2};

// The key at `path` in the file at `file` as it is now: a file that is no
// registry file holds no keys. The file is read again whenever its stamp
// (inode, size, times) has changed, so another program's change shows at the
// next call.
std::shared_ptr<const KeyValues> CurrentKey(const std::string& file, std::string_view path);

} // namespace lnx::reg
