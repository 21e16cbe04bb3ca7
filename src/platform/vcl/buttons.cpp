#include "platform/vcl/buttons.h"

#include "platform/rtl/exception.h"

namespace vcl {

} // namespace vcl
