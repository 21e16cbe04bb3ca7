// The classes a form description may name, created by class name.
#include <functional>
#include <map>

#include "platform/rtl/exception.h"
#include "platform/vcl/formclasses.h"

namespace vcl {

namespace {
// Builds a T owned by owner; each listed class needs a constructor that takes the owner as its
// only argument.
template <class T>
std::unique_ptr<TComponent> Make(TComponent* owner) {
    return std::make_unique<T>(owner);
}
} // namespace

std::unique_ptr<TComponent> CreateComponentByClass(const std::string& className, TComponent* owner) {
    using Factory = std::unique_ptr<TComponent> (*)(TComponent*);
    // Built once from the two kind lists and keyed by the class name as spelled in the macro
    // argument.
    static const std::map<std::string, Factory> factories = {
#define VCL_FACTORY_ENTRY(T) {#T, &Make<T>},
        VCL_CONTROL_KINDS(VCL_FACTORY_ENTRY) VCL_COMPONENT_KINDS(VCL_FACTORY_ENTRY)
#undef VCL_FACTORY_ENTRY
    };
    auto it = factories.find(className);
    // Names must match exactly.
    if (it == factories.end()) throw Exception("Unknown class " + className);
    return it->second(owner);
}

} // namespace vcl
