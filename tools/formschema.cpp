/*
 * Holds formgen's table of the classes a form description may name, each with its base and its
 * properties, and answers lookups over it. Small helper builders make each Property, and In ties a
 * property to one of the namespace-level groups whose statement sets several properties at once.
 * MakeClasses builds the list once; Classes moves it into a static map keyed by name, and the
 * map's entries serve every later lookup. FindProperty and DerivesFrom climb from a class to its
 * bases by name through FindClass. Fill expands the $ and % templates the properties and groups
 * carry.
 */
#include "formschema.h"

#include <map>

namespace formschema {

namespace {

// Without explicit bounds an integer property accepts -1000000 to 1000000, the same defaults the
// Property struct gives its min and max.
Property Int(const char* name, const char* code, long long min = -1000000, long long max = 1000000) {
    Property p{name, Kind::Int, code};
    p.min = min;
    p.max = max;
    return p;
}
// These builders fill only name, kind and code; an empty code string leaves the value checked but
// never set.
Property Bool(const char* name, const char* code) { return {name, Kind::Bool, code}; }
Property Str(const char* name, const char* code) { return {name, Kind::String, code}; }
// The idents are moved in, so a shared list such as kColors is copied into each property that uses
// it.
Property Enum(const char* name, const char* code, std::vector<Ident> idents) {
    return {name, Kind::Enum, code, std::move(idents)};
}
// SetAs picks how the members are rendered: braced list, comma-joined text for a group's part, or
// only whether the set is non-empty.
Property SetOf(const char* name, const char* code, std::vector<Ident> idents, Property::SetAs as) {
    Property p{name, Kind::Set, code, std::move(idents)};
    p.setAs = as;
    return p;
}
Property List(const char* name, const char* code) { return {name, Kind::List, code}; }
// The lines as one text, each followed by a line end.
Property Lines(const char* name, const char* code) {
    Property p{name, Kind::List, code};
    p.setAs = Property::SetAs::Join;
    return p;
}
// With childOnly set, the named component must sit inside the one being set, as TPageControl's
// ActivePage requires of its TTabSheet.
Property Ref(const char* name, const char* code, const char* cls, bool childOnly = false) {
    Property p{name, Kind::Ref, code};
    p.refClass = cls;
    p.childOnly = childOnly;
    return p;
}
// An event has no setter template; its value names a handler, which readergen binds through the
// member of that name.
Property Event(const char* name) { return {name, Kind::Event}; }
// The group is stored by address, which is only sound because every group here is a
// namespace-level constant that lives for the whole run.
Property In(const Group& group, Property p) {
    p.group = &group;
    return p;
}

// Positional and untyped: setting only Width still emits SetBounds with Left(), Top() and Height()
// read back from the component.
const Group kBounds{"$->SetBounds(%)",
                    nullptr,
                    false,
                    {{"Left", "$->Left()"}, {"Top", "$->Top()"}, {"Width", "$->Width()"}, {"Height", "$->Height()"}}};
// Same positional scheme as kBounds, for the form's two client dimensions.
const Group kClientSize{"$->SetClientSize(%)",
                        nullptr,
                        false,
                        {{"ClientWidth", "$->ClientWidth()"}, {"ClientHeight", "$->ClientHeight()"}}};
// Designated in the order TFont declares its fields; the style's names
// stand for the three flags.
const Group kFont{"$->SetFont({%})",
                  "vcl::TFont",
                  true,
                  {{"Font.Name", ".Name = %"},
                   {"Font.Height", ".Height = %"},
                   {"Font.Charset", ".Charset = %"},
                   {"Font.Style", "%"},
                   {"Font.Color", ".Color = %"}}};
// Designated like kFont: only the glyph fields the description gives are filled into the TGlyph
// passed to SetGlyph.
const Group kGlyph{
    "$->SetGlyph({%})", "vcl::TGlyph", true, {{"Glyph", ".Resource = %"}, {"NumGlyphs", ".NumGlyphs = %"}}};

// Shared by the font's colour and the form's Color, so both accept exactly these ten names.
const std::vector<Ident> kColors = {{"clWindowText", "vcl::clWindowText"},
                                    {"clBtnFace", "vcl::clBtnFace"},
                                    {"clWindow", "vcl::clWindow"},
                                    {"clBlack", "vcl::clBlack"},
                                    {"clWhite", "vcl::clWhite"},
                                    {"clNavy", "vcl::clNavy"},
                                    {"clSilver", "vcl::clSilver"},
                                    {"clMaroon", "vcl::clMaroon"},
                                    {"clBlue", "vcl::clBlue"},
                                    {"clRed", "vcl::clRed"}};

// Entries that give false for placeable (TComponent, TControl, TWinControl, TForm) cannot be
// placed as components; every entry that omits the flag takes the default true.
std::vector<Class> MakeClasses() {
    using SetAs = Property::SetAs;
    // Properties with an empty code, such as PixelsPerInch or ScrollBars, are validated but
    // produce no statement. Sorted offers the single ident False, so any other value is rejected.
    // TTreeView's Items is built directly, as a Nodes property with no code, because its items are
    // read through NodeProperties.
    return {
        {"TComponent", nullptr, {}, false},
        {"TControl",
         "TComponent",
         {In(kBounds, Int("Left", "")),
          In(kBounds, Int("Top", "")),
          In(kBounds, Int("Width", "")),
          In(kBounds, Int("Height", "")),
          Str("Caption", "$->SetCaption(%)"),
          Str("Text", "$->SetCaption(%)"),
          Bool("Visible", "$->SetVisible(%)"),
          Bool("Enabled", "$->SetEnabled(%)"),
          Str("Hint", "$->SetHint(%)"),
          Bool("ShowHint", "$->SetShowHint(%)"),
          Bool("ParentShowHint", "$->SetParentShowHint(%)"),
          Int("TabOrder", "$->SetTabOrder(%)"),
          Bool("ParentFont", "$->SetParentFont(%)"),
          Enum("Align", "$->SetAlign(%)",
               {{"alNone", "vcl::TAlign::None"},
                {"alTop", "vcl::TAlign::Top"},
                {"alBottom", "vcl::TAlign::Bottom"},
                {"alLeft", "vcl::TAlign::Left"},
                {"alRight", "vcl::TAlign::Right"},
                {"alClient", "vcl::TAlign::Client"}}),
          Enum("Cursor", "$->SetCursor(%)",
               {{"crDefault", "vcl::TCursor::Default"},
                {"crHandPoint", "vcl::TCursor::HandPoint"},
                {"crHSplit", "vcl::TCursor::HSplit"}}),
          In(kFont, Str("Font.Name", "")),
          In(kFont, Int("Font.Height", "")),
          In(kFont,
             Enum("Font.Charset", "",
                  {{"DEFAULT_CHARSET", "vcl::TFontCharset::Default"}, {"ANSI_CHARSET", "vcl::TFontCharset::Ansi"}})),
          In(kFont,
             SetOf("Font.Style", "",
                   {{"fsBold", ".Bold = true"}, {"fsItalic", ".Italic = true"}, {"fsUnderline", ".Underline = true"}},
                   SetAs::Join)),
          In(kFont, Enum("Font.Color", "", kColors)),
          Event("OnClick"),
          Event("OnDblClick"),
          Event("OnMouseDown"),
          Event("OnMouseMove"),
          Event("OnMouseUp")},
         false},
        {"TWinControl", "TControl", {}, false},
        {"TForm",
         "TWinControl",
         {In(kClientSize, Int("ClientWidth", "")), In(kClientSize, Int("ClientHeight", "")),
          Enum("BorderStyle", "$->SetBorderStyle(%)",
               {{"bsNone", "vcl::TFormBorderStyle::None"},
                {"bsSingle", "vcl::TFormBorderStyle::Single"},
                {"bsSizeable", "vcl::TFormBorderStyle::Sizeable"},
                {"bsDialog", "vcl::TFormBorderStyle::Dialog"},
                {"bsToolWindow", "vcl::TFormBorderStyle::ToolWindow"},
                {"bsSizeToolWin", "vcl::TFormBorderStyle::SizeToolWin"}}),
          SetOf("BorderIcons", "$->SetBorderIcons(%)",
                {{"biSystemMenu", "vcl::TBorderIcon::SystemMenu"},
                 {"biMinimize", "vcl::TBorderIcon::Minimize"},
                 {"biMaximize", "vcl::TBorderIcon::Maximize"},
                 {"biHelp", "vcl::TBorderIcon::Help"}},
                SetAs::List),
          Enum("Position", "$->SetPosition(%)",
               {{"poDesigned", "vcl::TPosition::Designed"},
                {"poDefault", "vcl::TPosition::Default"},
                {"poDefaultPosOnly", "vcl::TPosition::DefaultPosOnly"},
                {"poDefaultSizeOnly", "vcl::TPosition::DefaultSizeOnly"},
                {"poScreenCenter", "vcl::TPosition::ScreenCenter"},
                {"poDesktopCenter", "vcl::TPosition::DesktopCenter"}}),
          Ref("PopupMenu", "$->SetPopupMenu(%)", "TPopupMenu"), Enum("Color", "$->SetColor(%)", kColors),
          // The design's scale: the program works at a fixed 96 dpi.
          Int("PixelsPerInch", ""), Int("TextHeight", ""), Bool("OldCreateOrder", ""), Bool("Scaled", ""),
          Bool("HorzScrollBar.Visible", ""), Event("OnCreate"), Event("OnDestroy"), Event("OnShow"), Event("OnHide"),
          Event("OnActivate")},
         false},
        {"TLabel",
         "TControl",
         {Bool("AutoSize", "$->AutoSize = %"), Bool("Transparent", "$->Transparent = %"),
          Enum("Alignment", "$->Alignment = %",
               {{"taLeftJustify", "vcl::TAlignment::LeftJustify"},
                {"taRightJustify", "vcl::TAlignment::RightJustify"},
                {"taCenter", "vcl::TAlignment::Center"}})}},
        {"TButton",
         "TWinControl",
         {Bool("Default", "$->Default = %"), Bool("Cancel", "$->Cancel = %"),
          Int("ModalResult", "$->ModalResult = static_cast<vcl::TModalResult>(%)", 0, 10)}},
        {"TBitBtn", "TButton", {In(kGlyph, Str("Glyph", "")), In(kGlyph, Int("NumGlyphs", "", 1, 4))}},
        {"TSpeedButton",
         "TControl",
         {In(kGlyph, Str("Glyph", "")), In(kGlyph, Int("NumGlyphs", "", 1, 4)), Bool("Flat", "$->Flat = %"),
          Bool("Transparent", "")}}, // always drawn on its parent
        {"TCheckBox",
         "TWinControl",
         {Bool("Checked", "$->SetChecked(%)"), Enum("State", "$->SetState(%)",
                                                    {{"cbUnchecked", "vcl::TCheckBoxState::Unchecked"},
                                                     {"cbChecked", "vcl::TCheckBoxState::Checked"},
                                                     {"cbGrayed", "vcl::TCheckBoxState::Grayed"}})}},
        {"TRadioButton", "TWinControl", {Bool("Checked", "$->SetChecked(%)")}},
        {"TEdit",
         "TWinControl",
         {Str("Text", "$->SetText(%)"), Int("MaxLength", "$->MaxLength = %", 0, 1000000),
          Bool("ReadOnly", "$->ReadOnly = %"), Bool("AutoSize", ""), Bool("AutoSelect", ""), Event("OnChange")}},
        {"TComboBox",
         "TWinControl",
         {Str("Text", "$->SetText(%)"), List("Items.Strings", "$->SetItems(%)"), Int("ItemHeight", "$->ItemHeight = %"),
          Int("DropDownCount", "$->DropDownCount = %"),
          Enum("Sorted", "", {{"False", ""}}), // sorted combo boxes are not supported
          Enum("Style", "$->Style = %",
               {{"csDropDown", "vcl::TComboBoxStyle::DropDown"},
                {"csDropDownList", "vcl::TComboBoxStyle::DropDownList"},
                {"csSimple", "vcl::TComboBoxStyle::Simple"}}),
          Event("OnChange")}},
        {"TMemo",
         "TWinControl",
         {List("Lines.Strings", "$->SetLines(%)"), Bool("ReadOnly", "$->ReadOnly = %"),
          Bool("WordWrap", "$->WordWrap = %"),
          Enum("ScrollBars", "", {{"ssNone", ""}, {"ssVertical", ""}, {"ssHorizontal", ""}, {"ssBoth", ""}}),
          Event("OnChange")}},
        {"TRichEdit",
         "TWinControl",
         {Lines("Lines.Strings", "$->SetText(%)"), Bool("ReadOnly", "$->ReadOnly = %"), Event("OnChange")}},
        {"TImage",
         "TControl",
         {Bool("AutoSize", "$->AutoSize = %"), Bool("Stretch", "$->Stretch = %"), List("Picture.Icon", "$->SetIcon(%)"),
          Str("Picture.Bitmap", "$->SetBitmap(%)")}},
        {"TTimer",
         "TComponent",
         {Bool("Enabled", "$->SetEnabled(%)"), Int("Interval", "$->SetInterval(%)", 0, 0x7fffffff), Event("OnTimer")}},
        {"TMenuItem",
         "TComponent",
         {Str("Caption", "$->Caption = %"), Bool("Visible", "$->Visible = %"), Bool("Enabled", "$->Enabled = %"),
          Bool("Checked", "$->Checked = %"), Event("OnClick")}},
        {"TPopupMenu", "TComponent", {Bool("AutoPopup", "$->AutoPopup = %")}},
        {"TToolBar",
         "TWinControl",
         {Int("ButtonHeight", "$->ButtonHeight = %"), Int("ButtonWidth", "$->ButtonWidth = %"),
          Bool("Flat", "$->Flat = %"),
          SetOf("EdgeBorders", "$->EdgeBorders = %", {{"ebLeft", ""}, {"ebTop", ""}, {"ebRight", ""}, {"ebBottom", ""}},
                SetAs::NonEmpty)}},
        {"TTabSheet", "TWinControl", {}},
        {"TPageControl",
         "TWinControl",
         {Ref("ActivePage", "$->SetActivePage(%)", "TTabSheet", true), Event("OnChange")}},
        {"TOpenDialog",
         "TComponent",
         {Str("Filter", "$->Filter = %"), Str("FileName", "$->FileName = %"), Str("Title", "$->Title = %"),
          Str("InitialDir", "$->InitialDir = %"), Str("DefaultExt", "$->DefaultExt = %")}},
        {"TImageList",
         "TComponent",
         {Int("Width", "$->Width = %", 1, 1024), Int("Height", "$->Height = %", 1, 1024),
          List("Pictures", "$->SetPictures(%)")}},
        {"TSplitter", "TControl", {Int("MinSize", "$->MinSize = %", 0, 1000000), Bool("Beveled", "$->Beveled = %")}},
        {"TTreeView",
         "TWinControl",
         {{"Items", Kind::Nodes},
          Ref("Images", "$->SetImages(%)", "TImageList"),
          Bool("ReadOnly", "$->ReadOnly = %"),
          Int("Indent", "$->Indent = %"),
          Event("OnChange")}},
    };
}

// The map is built on first use; C++11 makes that initialization happen once even across threads.
// It never changes afterwards, so pointers into it stay valid for the whole run.
const std::map<std::string, Class>& Classes() {
    static const std::map<std::string, Class> classes = [] {
        std::map<std::string, Class> out;
        // The classes are moved out of the temporary vector; if two shared a name, emplace would
        // keep the first and drop the later one.
        for (Class& c : MakeClasses()) out.emplace(c.name, std::move(c));
        return out;
    }();
    return classes;
}

} // namespace

// Every $ becomes self and every % becomes value, with no escaping, and the inserted text is not
// scanned again. For example, Fill("$->SetCaption(%)", "self", "x") gives "self->SetCaption(x)".
std::string Fill(const std::string& code, const std::string& self, const std::string& value) {
    std::string out;
    for (char c : code) {
        if (c == '$')
            out += self;
        else if (c == '%')
            out += value;
        else
            out += c;
    }
    return out;
}

// The returned pointer refers into the static map and is never freed.
const Class* FindClass(const std::string& name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

// The map is ordered by key, so the names come out sorted, which fixes the order readergen writes
// its functions in.
std::vector<std::string> ClassNames() {
    std::vector<std::string> names;
    for (const auto& [name, cls] : Classes()) names.push_back(name);
    return names;
}

// The class's own properties are searched before its bases', so a redefinition shadows the
// inherited one. TEdit's Text therefore finds SetText rather than TControl's SetCaption.
const Property* FindProperty(const Class& cls, const std::string& name) {
    // The climb ends at a class with no base, or at a base name the map does not hold.
    for (const Class* c = &cls; c; c = c->base ? FindClass(c->base) : nullptr)
        for (const Property& p : c->properties)
            if (name == p.name) return &p;
    return nullptr;
}

// The class itself counts, so DerivesFrom(TForm, "TForm") is true.
bool DerivesFrom(const Class& cls, const std::string& base) {
    for (const Class* c = &cls; c; c = c->base ? FindClass(c->base) : nullptr)
        if (base == c->name) return true;
    return false;
}

// Node templates write n-> rather than $, so the self passed to Fill is ignored. Text has no code
// because the node's text goes to Add instead. The four index properties allow -1 as their lowest
// value.
const std::vector<Property>& NodeProperties() {
    static const std::vector<Property> properties = {
        Str("Text", ""), Int("ImageIndex", "n->ImageIndex = %", -1, 1000000),
        Int("SelectedIndex", "n->SelectedIndex = %", -1, 1000000), Int("StateIndex", "n->StateIndex = %", -1, 1000000),
        Int("OverlayIndex", "n->OverlayIndex = %", -1, 1000000)};
    return properties;
}

} // namespace formschema
