// Peers of tool bars and page controls.
#include <QFrame>
#include <QSignalBlocker>
#include <QTabWidget>

#include "platform/vcl/application.h"

#include "platform/vcl/comctrls.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"

namespace vcl::qt {

namespace {

class ToolBarWidget : public QFrame, public ControlPeer {
public:
    ToolBarWidget(TToolBar& bar, QWidget* parent) : QFrame(parent), bar_(bar) {}
    void SyncState() override { setFrameStyle(bar_.EdgeBorders ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame); }

private:
    TToolBar& bar_;
};

class PageControlWidget : public QTabWidget, public ControlPeer {
public:
    PageControlWidget(TPageControl& control, QWidget* parent) : QTabWidget(parent), control_(control) {
        connect(this, &QTabWidget::currentChanged, this,
                [this](int index) { Application->SafeCall([this, index] { control_.TabSelected(index); }); });
    }
    void SyncState() override {
        // Pages are added as their peers are built; each selects itself when active.
        QSignalBlocker quiet(this);
        int index = control_.ActivePageIndex();
        if (index >= 0 && index < count()) setCurrentIndex(index);
    }

private:
    TPageControl& control_;
};

// A page inside its page control's tab widget, which places and shows it.
class TabSheetWidget : public QWidget, public ControlPeer {
public:
    TabSheetWidget(TTabSheet& sheet, QTabWidget* tabs) : QWidget(tabs), sheet_(sheet), tabs_(tabs) {
        QSignalBlocker quiet(tabs_);
        tabs_->addTab(this, QString());
    }
    void SyncState() override {
        QSignalBlocker quiet(tabs_);
        int index = tabs_->indexOf(this);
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

QWidget* MakeComCtrlPeer(TControl& control, QWidget* parent) {
    if (auto* bar = dynamic_cast<TToolBar*>(&control)) return new ToolBarWidget(*bar, parent);
    if (auto* pages = dynamic_cast<TPageControl*>(&control)) return new PageControlWidget(*pages, parent);
    if (auto* sheet = dynamic_cast<TTabSheet*>(&control))
        if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return new TabSheetWidget(*sheet, tabs);
    return nullptr;
}

} // namespace vcl::qt
