// Every window built from its description turned into code at build time must
// come out as the same window built by reading the description's text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <typeinfo>

#include "forms/allforms.h"
#include "platform/headless/headless.h"
#include "support/formreader.h"

namespace {

// What the model holds of each component, one line each, in creation order.
std::string Dump(vcl::TForm& form) {
    // One line for the form, then one line per component with its dynamic type and, for controls,
    // geometry, texts, flags, font and whether click handlers are set; two equal dumps mean the
    // two builds agree on all of these.
    std::ostringstream out;
    auto control = [&](const vcl::TControl& c) {
        const vcl::TFont& f = c.Font();
        out << " parent=" << (c.Parent() ? c.Parent()->Name : "-") << " at " << c.Left() << "," << c.Top() << " "
            << c.Width() << "x" << c.Height() << " caption=[" << c.Caption() << "] visible=" << c.Visible()
            << " enabled=" << c.Enabled() << " hint=[" << c.Hint() << "] showhint=" << c.ShowHint()
            << " cursor=" << static_cast<int>(c.Cursor()) << " tab=" << c.TabOrder()
            << " align=" << static_cast<int>(c.Align()) << " font=" << f.Name << "/" << f.Height << "/" << f.Bold
            << " click=" << static_cast<bool>(c.OnClick) << " dblclick=" << static_cast<bool>(c.OnDblClick);
    };
    out << form.Name << " client " << form.ClientWidth() << "x" << form.ClientHeight()
        << " border=" << static_cast<int>(form.BorderStyle()) << " create=" << static_cast<bool>(form.OnCreate);
    control(form);
    out << "\n";
    for (vcl::TComponent* c : form.Components()) {
        out << c->Name << ": " << typeid(*c).name();
        if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) control(*ctl);
        out << "\n";
    }
    return out.str();
}

// The description file is read as bytes, so nothing in it is changed before parsing.
template <class T>
void ExpectSameForm() {
    vcl::headless::HeadlessBackend backend;
    std::ifstream file(std::string(TOLVANE_FORMS_DIR) + "/" + T::kDescription, std::ios::binary);
    ASSERT_TRUE(file) << T::kDescription;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    T fromText;
    // The text is loaded through the generic reader using the form's own BindDesign, so the
    // text-built form and the code-built form bind the same names.
    formreader::Load(fromText, text, [&](formreader::FormBinding& b) { fromText.BindDesign(b); });
    T fromCode;
    ASSERT_TRUE(fromCode.LoadDesign());
    // The comparison is of the whole dumps, so the first differing component shows up in the
    // failure output.
    EXPECT_EQ(Dump(fromCode), Dump(fromText)) << T::kDescription;
}

// An immediately called generic lambda unpacks the classes listed in AllFormClasses and folds over
// them, making one ExpectSameForm call per form class, in list order.
TEST(FormDesign, EveryWindowBuiltFromCodeEqualsTheOneReadFromText) {
    []<class... Forms>(TFormClasses<Forms...>) { (ExpectSameForm<Forms>(), ...); }(AllFormClasses{});
}

} // namespace
