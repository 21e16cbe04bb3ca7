#pragma once
// Image lists: pictures of one size that other controls show by index.
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/classes.h"

namespace vcl {

class TImageList : public TComponent {
public:
    using TComponent::TComponent;
    int Width = 16;
    int Height = 16;
    int Count() const { return static_cast<int>(pictures_.size()); }
    // The picture resource (XPM) at the index; empty for an index out of range.
    std::string Picture(int index) const;
    void SetPictures(std::vector<std::string> pictures) { pictures_ = std::move(pictures); }

private:
    std::vector<std::string> pictures_;
};

} // namespace vcl
