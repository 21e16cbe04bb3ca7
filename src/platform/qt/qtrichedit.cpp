// Peers of rich-text boxes, which hold plain text here.
#include <QPlainTextEdit>

#include "platform/vcl/application.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/richedit.h"

namespace vcl::qt {

namespace {

class RichEditWidget : public QPlainTextEdit, public ControlPeer {
public:
    RichEditWidget(TRichEdit& edit, QWidget* parent) : QPlainTextEdit(parent), edit_(edit) {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // The box has no scroll bars of its own; the keyboard still scrolls it.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (syncing_) return;
            std::string text = FromQ(toPlainText());
            Application->SafeCall([this, &text] {
                if (!edit_.TextEdited(text)) SyncState();
            });
        });
    }

    void SyncState() override {
        setReadOnly(edit_.ReadOnly);
        // The box shows each line end as a line break, whichever of the three it is.
        QString text = ToQ(edit_.Text());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        if (toPlainText() == text) return;
        syncing_ = true;
        setPlainText(text);
        syncing_ = false;
    }

private:
    TRichEdit& edit_;
    bool syncing_ = false;
};

} // namespace

QWidget* MakeRichEditPeer(TControl& control, QWidget* parent) {
    if (auto* edit = dynamic_cast<TRichEdit*>(&control)) return new RichEditWidget(*edit, parent);
    return nullptr;
}

} // namespace vcl::qt
