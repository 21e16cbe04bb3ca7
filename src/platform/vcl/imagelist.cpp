#include "platform/vcl/imagelist.h"

#include "platform/vcl/dfmreader.h"

namespace vcl {

std::string TImageList::Picture(int index) const {
    if (index < 0 || index >= Count()) return {};
    return pictures_[static_cast<std::size_t>(index)];
}

void TImageList::SetProperty(std::string_view name, const DfmValue& value) {
    if (name == "Width") Width = value.AsInt(name);
    else if (name == "Height") Height = value.AsInt(name);
    else if (name == "Pictures") pictures_ = value.AsList(name);
    else TComponent::SetProperty(name, value);
}

} // namespace vcl
