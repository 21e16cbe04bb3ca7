// Peers of tool bars and page controls.
#include <QFrame>
#include <QSignalBlocker>
#include <QTabWidget>

#include "platform/vcl/application.h"

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/comctrls.h"

namespace vcl::qt {

namespace {

class ToolBarPeer final : public ControlPeer {
public:
    ToolBarPeer(TToolBar& bar, QWidget* parent) : ControlPeer(new QFrame(parent)), bar_(bar) {
        // The bar's surface is its own, blank slots and the end of its row
        // included: a press or a move there is the bar's, not its window's.
        Widget()->setAttribute(Qt::WA_NoMousePropagation);
    }
    void SyncState() override {
        static_cast<QFrame*>(Widget())->setFrameStyle(bar_.EdgeBorders ? QFrame::Panel | QFrame::Raised
                                                                       : QFrame::NoFrame);
    }

private:
    TToolBar& bar_;
};

class PageControlPeer final : public ControlPeer {
public:
    PageControlPeer(TPageControl& control, QWidget* parent) : ControlPeer(new QTabWidget(parent)), control_(control) {
        QObject::connect(Tabs(), &QTabWidget::currentChanged, Tabs(),
                         [this](int index) { Application->SafeCall([this, index] { control_.TabSelected(index); }); });
    }
    void SyncState() override {
        // Pages are added as their peers are built; each selects itself when active.
        QTabWidget* tabs = Tabs();
        QSignalBlocker quiet(tabs);
        int index = control_.ActivePageIndex();
        if (index >= 0 && index < tabs->count()) tabs->setCurrentIndex(index);
    }

private:
    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(Widget()); }
    TPageControl& control_;
};

// A page inside its page control's tab widget, which places and shows it.
class TabSheetPeer final : public ControlPeer {
public:
    TabSheetPeer(TTabSheet& sheet, QTabWidget* tabs) : ControlPeer(new QWidget(tabs)), sheet_(sheet), tabs_(tabs) {
        QSignalBlocker quiet(tabs_);
        tabs_->addTab(Widget(), QString());
    }
    void SyncState() override {
        QSignalBlocker quiet(tabs_);
        int index = tabs_->indexOf(Widget());
        tabs_->setTabText(index, ToQ(sheet_.Caption()));
        tabs_->setTabEnabled(index, sheet_.Enabled());
        if (sheet_.PageControl() && sheet_.PageControl()->ActivePage() == &sheet_) tabs_->setCurrentIndex(index);
    }
    bool PlacedByParent() const override { return true; }

private:
    TTabSheet& sheet_;
    QTabWidget* tabs_;
};

} // namespace

template <>
PeerPtr MakePeer(TToolBar& c, QWidget* parent) {
    return std::make_unique<ToolBarPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TPageControl& c, QWidget* parent) {
    return std::make_unique<PageControlPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TTabSheet& c, QWidget* parent) {
    auto* tabs = qobject_cast<QTabWidget*>(parent);
    return tabs ? std::make_unique<TabSheetPeer>(c, tabs) : nullptr;
}

} // namespace vcl::qt
