#pragma once
// The system's common dialogs, as non-visual components.
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/classes.h"

namespace vcl {

// The file-open dialog. Execute shows it and returns true when a file was
// chosen, which then becomes FileName; a cancel leaves FileName as it was,
// so the next showing is prefilled with the name last chosen.
class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    // "Description|pattern;pattern|Description|pattern..."
    std::string Filter;
    std::string FileName;
    std::string Title;
    std::string InitialDir;
    std::string DefaultExt;

    struct FilterEntry {
        std::string description;
        std::vector<std::string> patterns;
    };
    // The filter split into its entries.
    std::vector<FilterEntry> FilterEntries() const;

    bool Execute();
};

} // namespace vcl
