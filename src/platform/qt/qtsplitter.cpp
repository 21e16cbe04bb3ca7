// Peers of splitters: a bar that reports how far a person dragged it.
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/controlpeer.h"
#include "platform/vcl/application.h"
#include "platform/vcl/splitter.h"

namespace vcl::qt {

namespace {

class SplitterPeer final : public ControlPeer {
public:
    SplitterPeer(TSplitter& splitter, QWidget* parent) : ControlPeer(new QWidget(parent)), splitter_(splitter) {
        WatchEvents();
    }
    void SyncState() override { Widget()->setCursor(Horizontal() ? Qt::SplitHCursor : Qt::SplitVCursor); }

    // The bar takes every press, move and release over it, its parent none;
    // a double click's second press is a press like the first.
    bool Event(QEvent& event) override {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Pressed(static_cast<QMouseEvent&>(event));
            break;
        case QEvent::MouseMove:
            Moved(static_cast<QMouseEvent&>(event));
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            return false;
        }
        event.accept();
        return true;
    }

private:
    bool Horizontal() const { return splitter_.Align() == TAlign::Left || splitter_.Align() == TAlign::Right; }

    void Pressed(const QMouseEvent& event) {
        if (event.button() == Qt::LeftButton) last_ = event.globalPosition().toPoint();
        dragging_ = event.button() == Qt::LeftButton;
    }

    void Moved(const QMouseEvent& event) {
        if (!dragging_) return;
        QPoint now = event.globalPosition().toPoint();
        bool horizontal = Horizontal();
        int delta = horizontal ? now.x() - last_.x() : now.y() - last_.y();
        if (delta == 0) return;
        // The model may move the bar less than asked (its limits); measure from where it is.
        int before = horizontal ? splitter_.Left() : splitter_.Top();
        Application->SafeCall([this, delta] { splitter_.Dragged(delta); });
        int moved = (horizontal ? splitter_.Left() : splitter_.Top()) - before;
        if (horizontal)
            last_.rx() += moved;
        else
            last_.ry() += moved;
    }

    TSplitter& splitter_;
    QPoint last_;
    bool dragging_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TSplitter& c, QWidget* parent) {
    return std::make_unique<SplitterPeer>(c, parent);
}

} // namespace vcl::qt
