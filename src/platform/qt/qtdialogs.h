#pragma once
// The common dialogs drawn with Qt.
#include <QFileDialog>
#include <memory>

#include "platform/vcl/dialogs.h"

namespace vcl::qt {

// A file-open dialog set up as the model's dialog says, not yet shown.
std::unique_ptr<QFileDialog> MakeOpenDialog(const TOpenDialog& dialog);

} // namespace vcl::qt
