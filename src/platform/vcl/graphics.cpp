/*
 * Gives icons integer handles on demand, taken from a counter, and keeps a map from handle back to
 * icon for FromHandle; destroying an icon drops its entry.
 */
#include "platform/vcl/graphics.h"

#include <map>

#include "platform/vcl/runtime.h"

namespace vcl {

namespace {
std::map<THandle, const TIcon*>& IconHandles() {
    static std::map<THandle, const TIcon*> handles;
    return handles;
}
THandle nextIconHandle = 0x1000;
} // namespace

TIcon::TIcon(std::vector<std::string> resources) : resources_(std::move(resources)) {}

TIcon::~TIcon() {
    if (handle_) IconHandles().erase(handle_);
}

THandle TIcon::Handle() const {
    // An empty icon never gets a handle: it returns 0.
    if (Empty()) return 0;
    if (!handle_) {
        handle_ = nextIconHandle++;
        IconHandles()[handle_] = this;
    }
    return handle_;
}

const TIcon* TIcon::FromHandle(THandle handle) {
    auto it = IconHandles().find(handle);
    return it == IconHandles().end() ? nullptr : it->second;
}

} // namespace vcl
