// Peers of edit boxes, memos, radio buttons and combo boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/vcl/application.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/stdctrls.h"

namespace vcl::qt {

namespace {

class EditPeer final : public ControlPeer {
public:
    EditPeer(TEdit& edit, QWidget* parent) : ControlPeer(new QLineEdit(parent)), edit_(edit) {
        // textEdited reports only what a person did, never a text set from the model.
        QObject::connect(Box(), &QLineEdit::textEdited, Box(), [this](const QString& text) {
            std::string bytes = FromQ(text);
            Application->SafeCall([this, &bytes] { edit_.TextEdited(bytes); });
        });
    }
    void SyncState() override {
        QLineEdit* box = Box();
        QString text = ToQ(edit_.Text());
        if (box->text() != text) box->setText(text);
        box->setReadOnly(edit_.ReadOnly);
        box->setMaxLength(edit_.MaxLength > 0 ? edit_.MaxLength : 32767);
    }

private:
    QLineEdit* Box() const { return static_cast<QLineEdit*>(Widget()); }
    TEdit& edit_;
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
    ComboPeer(TComboBox& combo, QWidget* parent) : ControlPeer(new QComboBox(parent)), combo_(combo) {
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
        }
        QObject::connect(box, &QComboBox::activated, box,
                         [this](int index) { Application->SafeCall([this, index] { combo_.ItemPicked(index); }); });
    }
    void SyncState() override {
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
        } else {
            box->setCurrentIndex(combo_.ItemIndex());
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(Widget()); }
    TComboBox& combo_;
};

} // namespace

PeerPtr MakeStdCtrlPeer(TControl& control, QWidget* parent) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<EditPeer>(*edit, parent);
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) return std::make_unique<ComboPeer>(*combo, parent);
    if (auto* memo = dynamic_cast<TMemo*>(&control)) return std::make_unique<MemoPeer>(*memo, parent);
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) return std::make_unique<RadioPeer>(*radio, parent);
    return nullptr;
}

} // namespace vcl::qt
