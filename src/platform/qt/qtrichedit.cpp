// Peers of rich-text boxes, which hold plain text here.
#include <QPlainTextEdit>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/richedit.h"

namespace vcl::qt {

namespace {

class RichEditPeer final : public ControlPeer {
public:
    RichEditPeer(TRichEdit& edit, QWidget* parent) : ControlPeer(new QPlainTextEdit(parent)), edit_(edit) {
        QPlainTextEdit* box = Box();
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // The box has no scroll bars of its own; the keyboard still scrolls it.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [this] {
            if (syncing_) return;
            std::string text = FromQ(Box()->toPlainText());
            Application->SafeCall([this, &text] {
                if (!edit_.TextEdited(text)) SyncState();
            });
        });
    }

    void SyncState() override {
        QPlainTextEdit* box = Box();
        box->setReadOnly(edit_.ReadOnly);
        // The box shows each line end as a line break, whichever of the three it is.
        QString text = ToQ(edit_.Text());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        if (box->toPlainText() == text) return;
        syncing_ = true;
        box->setPlainText(text);
        syncing_ = false;
    }

private:
    QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(Widget()); }
    TRichEdit& edit_;
    bool syncing_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TRichEdit& c, QWidget* parent) {
    return std::make_unique<RichEditPeer>(c, parent);
}

} // namespace vcl::qt
