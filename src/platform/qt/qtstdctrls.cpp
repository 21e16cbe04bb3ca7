// Peers of edit boxes, memos, radio buttons and combo boxes.
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

namespace vcl::qt {

namespace {

// The model counts in bytes of its text, the widget in UTF-16 units of its own.
int WidgetOffset(const std::string& text, int bytes) {
    return static_cast<int>(ToQ(text.substr(0, static_cast<std::size_t>(bytes))).size());
}
int ByteOffset(const QString& text, int index) { return static_cast<int>(FromQ(text.left(index)).size()); }

// What an edit box and a combo box's field share: the person's selection and
// caret go to the model, a selection the model made goes to the widget once,
// and a person's moving the focus into the field reaches the model with how
// it came (a click, or the keyboard), which decides whether the text is
// selected. The focus a window's showing gives is the model's own doing.
class FieldLink {
public:
    explicit FieldLink(TTextField& field) : field_(field) {}

    void Connect(QLineEdit* line) {
        auto report = [this, line] {
            if (syncing_) return; // the model's own change, not input
            const QString text = line->text();
            const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            const int end = start + (line->hasSelectedText() ? line->selectionLength() : 0);
            const int from = ByteOffset(text, start);
            const int length = ByteOffset(text, end) - from;
            Application->SafeCall([this, from, length] { field_.SelectionEdited(from, length); });
        };
        QObject::connect(line, &QLineEdit::selectionChanged, line, report);
        QObject::connect(line, &QLineEdit::cursorPositionChanged, line, report);
    }

    // Holds back the reports while the peer applies the model's state: filling
    // the list or setting the text moves the caret, and the model's selection
    // is to be applied after that, not overwritten by it.
    class Syncing {
    public:
        explicit Syncing(FieldLink& link) : link_(link) { link_.syncing_ = true; }
        ~Syncing() { link_.syncing_ = false; }
        Syncing(const Syncing&) = delete;
        Syncing& operator=(const Syncing&) = delete;

    private:
        FieldLink& link_;
    };

    void ApplySelection(QLineEdit* line) {
        if (field_.SelectionSerial() == applied_) return;
        applied_ = field_.SelectionSerial();
        const std::string& text = field_.Text();
        const int start = WidgetOffset(text, field_.SelStart());
        const int end = WidgetOffset(text, field_.SelStart() + field_.SelLength());
        if (end > start)
            line->setSelection(start, end - start);
        else
            line->setCursorPosition(start);
    }

    void FocusIn(const QFocusEvent& event) {
        TFocusCause cause;
        switch (event.reason()) {
        case Qt::MouseFocusReason:
            cause = TFocusCause::Mouse;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            cause = TFocusCause::Keyboard;
            break;
        // The window's own activation gives back the focus the field had,
        // and a showing's focus the model gave itself: neither enters anew.
        default:
            return;
        }
        Application->SafeCall([this, cause] {
            if (TForm* form = field_.ParentForm()) form->FocusEntered(&field_, cause);
        });
    }

private:
    TTextField& field_;
    unsigned applied_ = 0;
    bool syncing_ = false;
};

class EditPeer final : public ControlPeer {
public:
    EditPeer(TEdit& edit, QWidget* parent) : ControlPeer(new QLineEdit(parent)), edit_(edit), link_(edit) {
        // textEdited reports only what a person did, never a text set from the model.
        QObject::connect(Box(), &QLineEdit::textEdited, Box(), [this](const QString& text) {
            std::string bytes = FromQ(text);
            Application->SafeCall([this, &bytes] { edit_.TextEdited(bytes); });
        });
        link_.Connect(Box());
        WatchEvents();
    }
    void SyncState() override {
        FieldLink::Syncing quiet(link_);
        QLineEdit* box = Box();
        QString text = ToQ(edit_.Text());
        if (box->text() != text) box->setText(text);
        box->setReadOnly(edit_.ReadOnly);
        box->setMaxLength(edit_.MaxLength > 0 ? edit_.MaxLength : 32767);
        link_.ApplySelection(box);
    }
    bool Event(QEvent& event) override {
        if (event.type() == QEvent::FocusIn) link_.FocusIn(static_cast<QFocusEvent&>(event));
        return false;
    }

private:
    QLineEdit* Box() const { return static_cast<QLineEdit*>(Widget()); }
    TEdit& edit_;
    FieldLink link_;
};

class MemoPeer final : public ControlPeer {
public:
    MemoPeer(TMemo& memo, QWidget* parent) : ControlPeer(new QPlainTextEdit(parent)), memo_(memo) {
        QObject::connect(Box(), &QPlainTextEdit::textChanged, Box(), [this] {
            if (syncing_) return; // the model's own change, not input
            std::string bytes = FromQ(Box()->toPlainText());
            // The model ends every line; the widget shows no line end after the last.
            if (!memo_.Lines().empty() || !bytes.empty()) bytes += '\n';
            Application->SafeCall([this, &bytes] { memo_.TextEdited(bytes); });
        });
    }
    void SyncState() override {
        QPlainTextEdit* box = Box();
        std::string text = memo_.Text();
        if (!text.empty()) text.pop_back();
        QString shown = ToQ(text);
        if (box->toPlainText() != shown) {
            syncing_ = true;
            box->setPlainText(shown);
            syncing_ = false;
        }
        box->setReadOnly(memo_.ReadOnly);
        box->setLineWrapMode(memo_.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

private:
    QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(Widget()); }
    TMemo& memo_;
    bool syncing_ = false;
};

class RadioPeer final : public ControlPeer {
public:
    RadioPeer(TRadioButton& radio, QWidget* parent) : ControlPeer(new QRadioButton(parent)), radio_(radio) {
        // The model clears the siblings and keeps a checked button checked.
        Button()->setAutoExclusive(false);
        QObject::connect(Button(), &QRadioButton::clicked, Button(), [this] {
            Application->SafeCall([this] { radio_.Click(); });
            Button()->setChecked(radio_.Checked()); // a click on the checked button unchecked only the widget
        });
    }
    void SyncState() override {
        Button()->setText(ToQ(radio_.Caption()));
        Button()->setChecked(radio_.Checked());
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(Widget()); }
    TRadioButton& radio_;
};

class ComboPeer final : public ControlPeer {
public:
    ComboPeer(TComboBox& combo, QWidget* parent) : ControlPeer(new QComboBox(parent)), combo_(combo), link_(combo) {
        QComboBox* box = Box();
        box->setEditable(combo.Style != TComboBoxStyle::DropDownList);
        // Typed terms never join the list, and the field never completes a
        // word by itself: the model holds exactly what was typed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(combo.DropDownCount);
        if (QLineEdit* field = box->lineEdit()) {
            QObject::connect(field, &QLineEdit::textEdited, box, [this](const QString& text) {
                std::string bytes = FromQ(text);
                Application->SafeCall([this, &bytes] { combo_.TextEdited(bytes); });
            });
            link_.Connect(field);
        }
        QObject::connect(box, &QComboBox::activated, box,
                         [this](int index) { Application->SafeCall([this, index] { combo_.ItemPicked(index); }); });
        // The combo box holds the focus for its field.
        WatchEvents();
    }
    void SyncState() override {
        FieldLink::Syncing quiet(link_);
        QComboBox* box = Box();
        const auto& items = combo_.Items();
        bool same = box->count() == static_cast<int>(items.size());
        for (int i = 0; same && i < box->count(); ++i)
            same = box->itemText(i) == ToQ(items[static_cast<std::size_t>(i)]);
        if (!same) {
            box->clear();
            for (const std::string& item : items) box->addItem(ToQ(item));
        }
        // Filling the list selects its first item; the text is the model's.
        QString text = ToQ(combo_.Text());
        if (box->isEditable()) {
            if (box->currentText() != text || !same) box->setEditText(text);
            link_.ApplySelection(box->lineEdit());
        } else {
            box->setCurrentIndex(combo_.ItemIndex());
        }
    }
    bool Event(QEvent& event) override {
        if (event.type() == QEvent::FocusIn && Box()->isEditable()) link_.FocusIn(static_cast<QFocusEvent&>(event));
        return false;
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(Widget()); }
    TComboBox& combo_;
    FieldLink link_;
};

} // namespace

template <>
PeerPtr MakePeer(TEdit& c, QWidget* parent) {
    return std::make_unique<EditPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TComboBox& c, QWidget* parent) {
    return std::make_unique<ComboPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TMemo& c, QWidget* parent) {
    return std::make_unique<MemoPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TRadioButton& c, QWidget* parent) {
    return std::make_unique<RadioPeer>(c, parent);
}

} // namespace vcl::qt
