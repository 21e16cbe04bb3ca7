#include "platform/vcl/buttons.h"

#include "platform/vcl/runtime.h"

namespace vcl {} // namespace vcl
