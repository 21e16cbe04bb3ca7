// Every kind of control the model lists gets a Qt widget, and a class that
// is not one of those kinds is refused rather than left off the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <memory>
#include <string>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtpeers.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace {

class Form : public vcl::TForm {};

// Each kind in turn, as a child of a window widget; a tab sheet on a page control.
TEST(QtPeers, EveryKindOfControlHasAWidget) {
    Form form;
    QWidget window;
    QTabWidget tabs(&window);
    auto check = [&](vcl::TControl& control, QWidget* parent, const char* kind) {
        vcl::qt::PeerPtr peer = vcl::qt::MakePeerOf(control, parent);
        ASSERT_TRUE(peer) << kind;
        ASSERT_TRUE(peer->Widget()) << kind;
        if (parent == &tabs)
            EXPECT_GE(tabs.indexOf(peer->Widget()), 0) << kind;
        else
            EXPECT_EQ(peer->Widget()->parentWidget(), parent) << kind;
    };
#define VCL_CHECK_KIND(T)                                                                                              \
    {                                                                                                                  \
        QWidget* parent = std::string(#T) == "TTabSheet" ? static_cast<QWidget*>(&tabs) : &window;                     \
        check(*new vcl::T(&form), parent, #T);                                                                         \
    }
    VCL_CONTROL_KINDS(VCL_CHECK_KIND)
#undef VCL_CHECK_KIND
}

// A class of no listed kind: a loud error naming the control, never a
// window with a hole where the control should be.
TEST(QtPeers, AClassOfNoKindIsRefused) {
    class TFancyButton : public vcl::TButton {
    public:
        using TButton::TButton;
    };
    Form form;
    QWidget window;
    auto* fancy = new TFancyButton(&form);
    fancy->Name = "Fancy1";
    try {
        vcl::qt::MakePeerOf(*fancy, &window);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Fancy1"), std::string::npos) << e.what();
    }
}

// A bitmap shows as drawn, whatever its shape: the greeting's 250 x 100 logo
// is not squeezed into a square as an icon's pictures are.
TEST(QtPeers, AnImageShowsItsBitmapAtItsOwnSize) {
    Form form;
    QWidget window;
    auto* image = new vcl::TImage(&form);
    image->SetBitmap("greeting-logo.xpm");
    image->SetBounds(105, 40, 250, 100);
    vcl::qt::PeerPtr peer = vcl::qt::MakePeerOf(*image, &window);
    peer->SyncState();
    const QPixmap shown = static_cast<QLabel*>(peer->Widget())->pixmap();
    EXPECT_EQ(shown.size(), QSize(250, 100));
}

// Outside a page control a tab sheet has nowhere to go.
TEST(QtPeers, ATabSheetOutsideAPageControlGetsNoWidget) {
    Form form;
    QWidget window;
    auto* sheet = new vcl::TTabSheet(&form);
    EXPECT_FALSE(vcl::qt::MakePeerOf(*sheet, &window));
}

// Each widget carries its component's name, found by tools as the accessible
// description; a screen reader names it by what a person reads: the caption,
// else the tool-tip, else the component's name, following the caption as it
// changes.
TEST(QtPeers, WidgetsAreNamedAfterTheirComponents) {
    Form form;
    form.Name = "Form1";
    auto add = [&](vcl::TControl* control, const char* name, const char* caption) {
        control->Name = name;
        control->SetCaption(caption);
        control->SetParent(&form);
        return control;
    };
    add(new vcl::TButton(&form), "Button1", "&Ok");
    vcl::TControl* label = add(new vcl::TLabel(&form), "Label4", "");
    add(new vcl::TEdit(&form), "Edit1", "");
    vcl::TControl* apply = add(new vcl::TSpeedButton(&form), "SpeedButton1", "");
    apply->SetHint("Apply|Stores the settings");
    apply->SetShowHint(true);
    add(new vcl::TSpeedButton(&form), "SpeedButton2", "")->SetHint("Hidden tip|");

    vcl::qt::FormPeer peer(form);
    EXPECT_EQ(peer.Window()->objectName(), "Form1");
    struct Case {
        const char* component;
        const char* name; // empty: Qt's own, the widget's text
    } cases[] = {{"Button1", ""},
                 {"Label4", "Label4"},
                 {"Edit1", "Edit1"},
                 {"SpeedButton1", "Apply"},
                 {"SpeedButton2", "SpeedButton2"}};
    for (const Case& c : cases) {
        auto* w = peer.Window()->findChild<QWidget*>(c.component);
        ASSERT_TRUE(w) << c.component;
        EXPECT_EQ(w->accessibleDescription(), c.component);
        EXPECT_EQ(w->accessibleName(), c.name) << c.component;
    }

    auto* labelWidget = peer.Window()->findChild<QWidget*>("Label4");
    label->SetCaption("Registered to you");
    peer.Sync(*label);
    EXPECT_EQ(labelWidget->accessibleName(), "");
    label->SetCaption("");
    peer.Sync(*label);
    EXPECT_EQ(labelWidget->accessibleName(), "Label4");
    EXPECT_EQ(labelWidget->accessibleDescription(), "Label4");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
