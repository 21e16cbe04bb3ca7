// Peers of splitters: a bar that reports how far a person dragged it.
#include <QMouseEvent>
#include <QWidget>

#include "platform/vcl/application.h"
#include "platform/qt/controlpeer.h"
#include "platform/vcl/splitter.h"

namespace vcl::qt {

namespace {

class SplitterWidget : public QWidget, public ControlPeer {
public:
    SplitterWidget(TSplitter& splitter, QWidget* parent) : QWidget(parent), splitter_(splitter) {}
    void SyncState() override {
        bool horizontal = splitter_.Align() == TAlign::Left || splitter_.Align() == TAlign::Right;
        setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) last_ = event->globalPosition().toPoint();
        dragging_ = event->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_) return;
        QPoint now = event->globalPosition().toPoint();
        bool horizontal = splitter_.Align() == TAlign::Left || splitter_.Align() == TAlign::Right;
        int delta = horizontal ? now.x() - last_.x() : now.y() - last_.y();
        if (delta == 0) return;
        // The model may move the bar less than asked (its limits); measure from where it is.
        int before = horizontal ? splitter_.Left() : splitter_.Top();
        Application->SafeCall([this, delta] { splitter_.Dragged(delta); });
        int moved = (horizontal ? splitter_.Left() : splitter_.Top()) - before;
        if (horizontal) last_.rx() += moved;
        else last_.ry() += moved;
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

private:
    TSplitter& splitter_;
    QPoint last_;
    bool dragging_ = false;
};

} // namespace

QWidget* MakeSplitterPeer(TControl& control, QWidget* parent) {
    if (auto* splitter = dynamic_cast<TSplitter*>(&control)) return new SplitterWidget(*splitter, parent);
    return nullptr;
}

} // namespace vcl::qt
