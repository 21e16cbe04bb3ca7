#pragma once
// The program's folder for files nobody needs to keep.
#include <string>

#include "platform/linux/names.h"

namespace lnx {

// $XDG_CACHE_HOME/Kestrun (~/.cache/Kestrun when the variable is unset, empty
// or not absolute; the password database's home folder when HOME is none of
// use either). Empty text when no home folder can be found. Creates nothing.
std::string ProgramCacheFolder();

} // namespace lnx
