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

class EditWidget : public QLineEdit, public ControlPeer {
public:
    EditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
        // textEdited reports only what a person did, never a text set from the model.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            std::string bytes = FromQ(text);
            Application->SafeCall([this, &bytes] { edit_.TextEdited(bytes); });
        });
    }
    void SyncState() override {
        QString text = ToQ(edit_.Text());
        if (this->text() != text) setText(text);
        setReadOnly(edit_.ReadOnly);
        setMaxLength(edit_.MaxLength > 0 ? edit_.MaxLength : 32767);
    }

private:
    TEdit& edit_;
};

class MemoWidget : public QPlainTextEdit, public ControlPeer {
public:
    MemoWidget(TMemo& memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (syncing_) return; // the model's own change, not input
            std::string bytes = FromQ(toPlainText());
            // The model ends every line; the widget shows no line end after the last.
            if (!memo_.Lines().empty() || !bytes.empty()) bytes += '\n';
            Application->SafeCall([this, &bytes] { memo_.TextEdited(bytes); });
        });
    }
    void SyncState() override {
        std::string text = memo_.Text();
        if (!text.empty()) text.pop_back();
        QString shown = ToQ(text);
        if (toPlainText() != shown) {
            syncing_ = true;
            setPlainText(shown);
            syncing_ = false;
        }
        setReadOnly(memo_.ReadOnly);
        setLineWrapMode(memo_.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

private:
    TMemo& memo_;
    bool syncing_ = false;
};

class RadioWidget : public QRadioButton, public ControlPeer {
public:
    RadioWidget(TRadioButton& radio, QWidget* parent) : QRadioButton(parent), radio_(radio) {
        // The model clears the siblings and keeps a checked button checked.
        setAutoExclusive(false);
        connect(this, &QRadioButton::clicked, this, [this] {
            Application->SafeCall([this] { radio_.Click(); });
            setChecked(radio_.Checked()); // a click on the checked button unchecked only the widget
        });
    }
    void SyncState() override {
        setText(ToQ(radio_.Caption()));
        setChecked(radio_.Checked());
    }

private:
    TRadioButton& radio_;
};

class ComboWidget : public QComboBox, public ControlPeer {
public:
    ComboWidget(TComboBox& combo, QWidget* parent) : QComboBox(parent), combo_(combo) {
        setEditable(combo.Style != TComboBoxStyle::DropDownList);
        // Typed terms never join the list, and the field never completes a
        // word by itself: the model holds exactly what was typed.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        setMaxVisibleItems(combo.DropDownCount);
        if (QLineEdit* field = lineEdit()) {
            connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
                std::string bytes = FromQ(text);
                Application->SafeCall([this, &bytes] { combo_.TextEdited(bytes); });
            });
        }
        connect(this, &QComboBox::activated, this,
                [this](int index) { Application->SafeCall([this, index] { combo_.ItemPicked(index); }); });
    }
    void SyncState() override {
        const auto& items = combo_.Items();
        bool same = count() == static_cast<int>(items.size());
        for (int i = 0; same && i < count(); ++i) same = itemText(i) == ToQ(items[static_cast<std::size_t>(i)]);
        if (!same) {
            clear();
            for (const std::string& item : items) addItem(ToQ(item));
        }
        // Filling the list selects its first item; the text is the model's.
        QString text = ToQ(combo_.Text());
        if (isEditable()) {
            if (currentText() != text || !same) setEditText(text);
        } else {
            setCurrentIndex(combo_.ItemIndex());
        }
    }

private:
    TComboBox& combo_;
};

} // namespace

QWidget* MakeStdCtrlPeer(TControl& control, QWidget* parent) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return new EditWidget(*edit, parent);
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) return new ComboWidget(*combo, parent);
    if (auto* memo = dynamic_cast<TMemo*>(&control)) return new MemoWidget(*memo, parent);
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) return new RadioWidget(*radio, parent);
    return nullptr;
}

} // namespace vcl::qt
