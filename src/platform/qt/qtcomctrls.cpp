// Peers of tool bars.
#include <QFrame>

#include "platform/comctrls.h"
#include "platform/qt/controlpeer.h"

namespace vcl::qt {

namespace {

class ToolBarWidget : public QFrame, public ControlPeer {
public:
    ToolBarWidget(TToolBar& bar, QWidget* parent) : QFrame(parent), bar_(bar) {}
    void SyncState() override { setFrameStyle(bar_.EdgeBorders ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame); }

private:
    TToolBar& bar_;
};

} // namespace

QWidget* MakeComCtrlPeer(TControl& control, QWidget* parent) {
    if (auto* bar = dynamic_cast<TToolBar*>(&control)) return new ToolBarWidget(*bar, parent);
    return nullptr;
}

} // namespace vcl::qt
