// Every kind of control the model lists gets a Qt widget, and a class that
// is not one of those kinds is refused rather than left off the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <memory>
#include <string>

#include "platform/qt/controlpeer.h"
#include "platform/rtl/exception.h"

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
        if (parent == &tabs) EXPECT_GE(tabs.indexOf(peer->Widget()), 0) << kind;
        else EXPECT_EQ(peer->Widget()->parentWidget(), parent) << kind;
    };
#define VCL_CHECK_KIND(T)                                                                          \
    {                                                                                              \
        QWidget* parent = std::string(#T) == "TTabSheet" ? static_cast<QWidget*>(&tabs) : &window; \
        check(*new vcl::T(&form), parent, #T);                                                     \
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
    } catch (const vcl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Fancy1"), std::string::npos) << e.what();
    }
}

// Outside a page control a tab sheet has nowhere to go.
TEST(QtPeers, ATabSheetOutsideAPageControlGetsNoWidget) {
    Form form;
    QWidget window;
    auto* sheet = new vcl::TTabSheet(&form);
    EXPECT_FALSE(vcl::qt::MakePeerOf(*sheet, &window));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
