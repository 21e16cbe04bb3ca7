/*
 * Returns the picture at an index, or empty when out of range.
 */
#include "platform/vcl/imagelist.h"

namespace vcl {

std::string TImageList::Picture(int index) const {
    if (index < 0 || index >= Count()) return {};
    return pictures_[static_cast<std::size_t>(index)];
}

} // namespace vcl
