/*
 * Holds one process-wide SystemServices pointer without owning it. Services() throws
 * std::logic_error until SetServices has supplied one.
 */
#include "platform/services/services.h"

#include <stdexcept>

namespace sys {

namespace {
SystemServices* current = nullptr;
}

SystemServices& Services() {
    if (!current) throw std::logic_error("No system services");
    return *current;
}

void SetServices(SystemServices* services) { current = services; }

} // namespace sys
