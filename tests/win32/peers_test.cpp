// The Win32 backend: every kind of control gets a window of the system's, a
// person's input reaches the model once and the model's own changes are not
// reported back as input, and text crosses the boundary as UTF-8 both ways.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/vcl/application.h"
#include "platform/vcl/formclasses.h"
#include "platform/win32/commonboxes.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/formpeer.h"
#include "platform/win32/win32backend.h"
#include "platform/win32/wintext.h"

#include <windows.h>

namespace {

using vcl::win32::Wide;

class Form : public vcl::TForm {
public:
    std::vector<rtl::TMessage> messages;
    void WndProc(rtl::TMessage& m) override { messages.push_back(m); }
};

// The backend and the application object every peer reports through.
class Win32Peers : public ::testing::Test {
protected:
    std::unique_ptr<vcl::WindowSystem> backend = vcl::win32::CreateWin32Backend();
    vcl::TApplication application;
    Form form;

    template <class T>
    T* Add(const char* name, vcl::TWinControl* parent, int left, int top) {
        auto* c = new T(&form);
        c->Name = name;
        c->SetCaption(name);
        c->SetParent(parent);
        c->SetBounds(left, top, 120, 21);
        return c;
    }

    // Shows the form through the backend, which keeps its windows in step
    // with the model from then on, and finds a control's window by its text.
    HWND Shown(const wchar_t* windowClass, const wchar_t* text) {
        form.SetCaption("Peers");
        form.SetClientSize(300, 200);
        form.Show();
        HWND window = FindWindowW(L"KestrunTolvaneForm", L"Peers");
        return window ? FindWindowExW(window, nullptr, windowClass, text) : nullptr;
    }
};

template <std::size_t N>
std::wstring Chars(const wchar_t (&text)[N]) {
    return {text, N - 1}; // the zeros inside included, the literal's own last one not
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Each kind as the system's own control, in the window of its parent.
TEST_F(Win32Peers, EveryKindOfControlHasAWindowOfTheSystem) {
    auto* pages = Add<vcl::TPageControl>("PageControl1", &form, 0, 0);
    vcl::win32::FormPeer peer(form);
    HWND parent = peer.Window();
    HWND tabs = peer.WindowOf(*pages);
    ASSERT_TRUE(tabs);
#define VCL_CHECK_KIND(T)                                                                                              \
    {                                                                                                                  \
        auto* control = new vcl::T(&form);                                                                             \
        control->Name = #T;                                                                                            \
        const bool sheet = std::string(#T) == "TTabSheet";                                                             \
        if (sheet) control->SetParent(pages);                                                                          \
        vcl::win32::PeerPtr made = vcl::win32::MakePeerOf(*control, sheet ? tabs : parent);                            \
        ASSERT_TRUE(made) << #T;                                                                                       \
        ASSERT_TRUE(made->Window()) << #T;                                                                             \
        EXPECT_EQ(GetParent(made->Window()), sheet ? tabs : parent) << #T;                                             \
        EXPECT_FALSE(ClassOf(made->Window()).empty()) << #T;                                                           \
    }
    VCL_CONTROL_KINDS(VCL_CHECK_KIND)
#undef VCL_CHECK_KIND
}

TEST_F(Win32Peers, AClassOfNoKindIsRefused) {
    class TFancyButton : public vcl::TButton {
    public:
        using TButton::TButton;
    };
    auto* fancy = new TFancyButton(&form);
    fancy->Name = "Fancy1";
    vcl::win32::FormPeer peer(form);
    try {
        vcl::win32::MakePeerOf(*fancy, peer.Window());
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Fancy1"), std::string::npos) << e.what();
    }
}

// The model's own change fires its OnChange once and comes back as no input;
// a character typed into the box reaches the model once, non-ASCII included.
TEST_F(Win32Peers, TypedTextReachesTheModelOnceAndTheModelsOwnIsNotEchoed) {
    auto* edit = Add<vcl::TEdit>("Edit1", &form, 8, 8);
    std::vector<std::string> changes;
    edit->OnChange = [&](vcl::TObject*) { changes.push_back(edit->Text()); };
    HWND box = Shown(L"Edit", L"");
    ASSERT_TRUE(box);

    edit->SetText("Zürich");
    EXPECT_EQ(vcl::win32::WindowText(box), Wide("Zürich"));
    EXPECT_EQ(changes, std::vector<std::string>{"Zürich"});

    SendMessageW(box, WM_CHAR, 0x2603, 0); // typed after the text, where the model left the caret
    EXPECT_EQ(edit->Text(), "Zürich\u2603");
    EXPECT_EQ(changes, (std::vector<std::string>{"Zürich", "Zürich\u2603"}));
}

// The model checks the buttons: a click on the checked radio button fires
// nothing, a click on another checks it and clears the first, on screen too.
TEST_F(Win32Peers, RadioButtonsShowTheModelsChoice) {
    auto* first = Add<vcl::TRadioButton>("RadioButton1", &form, 8, 8);
    auto* second = Add<vcl::TRadioButton>("RadioButton2", &form, 8, 32);
    int clicks = 0;
    first->OnClick = second->OnClick = [&](vcl::TObject*) { ++clicks; };
    first->SetChecked(true);
    clicks = 0;
    HWND one = Shown(L"Button", L"RadioButton1");
    HWND two = Shown(L"Button", L"RadioButton2");
    ASSERT_TRUE(one && two);
    ASSERT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_CHECKED);

    SendMessageW(one, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 0);
    SendMessageW(two, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// The model counts bytes of UTF-8, the controls UTF-16 units; a character
// beyond the first plane is two units.
TEST(Win32Text, OffsetsCountTheSameCharacters) {
    const std::string text = "a\xC3\xBC\xE2\x98\x83\xF0\x9D\x84\x9E"
                             "b"; // a ü ☃ 𝄞 b
    const std::wstring wide = Wide(text);
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(vcl::win32::Utf8(wide), text);
    const struct {
        int bytes;
        int units;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {6, 3}, {10, 5}, {11, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::win32::WideOffset(text, c.bytes), c.units) << c.bytes;
        EXPECT_EQ(vcl::win32::ByteOffset(wide, c.units), c.bytes) << c.units;
    }
    EXPECT_EQ(vcl::win32::WithCrLf(L"a\nb\rc\r\nd"), L"a\r\nb\r\nc\r\nd");
    EXPECT_EQ(vcl::win32::WithoutCr(L"a\r\nb\rc"), L"a\nb\nc");
}

TEST(Win32Boxes, TheOpenDialogsFilterIsTheSystemsList) {
    vcl::TOpenDialog dialog(nullptr);
    dialog.Filter = "Executable Files (*.exe)|*.exe";
    EXPECT_EQ(vcl::win32::SystemFilter(dialog), Chars(L"Executable Files (*.exe)\0*.exe\0\0"));
    dialog.Filter = "Programs|*.exe;*.com|All|*.*|Dangling";
    EXPECT_EQ(vcl::win32::SystemFilter(dialog), Chars(L"Programs\0*.exe;*.com\0All\0*.*\0\0"));
}

} // namespace
