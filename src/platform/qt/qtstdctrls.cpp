// Peers of edit boxes and combo boxes.
#include <QComboBox>
#include <QLineEdit>

#include "platform/application.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/qtconvert.h"
#include "platform/stdctrls.h"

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
    return nullptr;
}

} // namespace vcl::qt
