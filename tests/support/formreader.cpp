/*
 * Turns a form description's text into live components under `form`. Load parses the text, creates
 * each object by class name, hands it to the member the test bound, applies its properties through
 * ApplyProperty, and then builds its children. Reader checks and converts each value. Steps that
 * need every component to exist, such as binding handlers, are queued on the Reader and run once
 * the whole tree is built. Any mismatch throws rtl::Exception, most naming the description's line.
 */
#include "support/formreader.h"

#include <algorithm>
#include <set>

#include "platform/vcl/formclasses.h"

namespace formreader {

namespace {

[[noreturn]] void Wrong(const dfm::DfmValue& v, const char* name, const char* wanted) {
    throw rtl::Exception("Line " + std::to_string(v.line) + ": " + name + ": " + wanted + " expected");
}

// Both single strings and each item of a list pass through here, so a NUL byte anywhere in them is
// refused.
void NoZero(const dfm::DfmValue& v, const char* name, const std::string& text) {
    if (text.find('\0') != std::string::npos)
        throw rtl::Exception("Line " + std::to_string(v.line) + ": " + name + ": a text holds a character 0");
}

// For {"a", "b"} this gives " (one of a, b)".
std::string OneOf(std::initializer_list<const char*> known) {
    std::string names;
    for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    return " (one of " + names + ")";
}

} // namespace

// The bounds are inclusive and are checked on the long long before narrowing, so the cast cannot
// truncate while min and max lie within int.
int Reader::Int(const dfm::DfmValue& v, const char* name, long long min, long long max) {
    if (v.kind != dfm::DfmValue::Kind::Integer) Wrong(v, name, "number");
    if (v.integer < min || v.integer > max)
        throw rtl::Exception("Line " + std::to_string(v.line) + ": " + name + ": " + std::to_string(v.integer) +
                             " out of range");
    return static_cast<int>(v.integer);
}

// Only the bare identifiers True and False, with exactly that case, are accepted; a quoted "True"
// is refused.
bool Reader::Bool(const dfm::DfmValue& v, const char* name) {
    if (v.kind != dfm::DfmValue::Kind::Ident || (v.text != "True" && v.text != "False"))
        Wrong(v, name, "True or False");
    return v.text == "True";
}

// The reference points into `v`, so it lives only as long as the parsed value.
const std::string& Reader::String(const dfm::DfmValue& v, const char* name) {
    if (v.kind != dfm::DfmValue::Kind::String) Wrong(v, name, "string");
    NoZero(v, name, v.text);
    return v.text;
}

const std::string& Reader::Ident(const dfm::DfmValue& v, const char* name) {
    if (v.kind != dfm::DfmValue::Kind::Ident) Wrong(v, name, "name");
    return v.text;
}

// The first member that is not in `known` throws; an empty set passes.
const std::vector<std::string>& Reader::Set(const dfm::DfmValue& v, const char* name,
                                            std::initializer_list<const char*> known) {
    if (v.kind != dfm::DfmValue::Kind::Set) Wrong(v, name, "set");
    for (const std::string& item : v.items)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item == k; }))
            throw rtl::Exception("Line " + std::to_string(v.line) + ": " + name + ": unknown member " + item +
                                 OneOf(known));
    return v.items;
}

std::vector<std::string> Reader::List(const dfm::DfmValue& v, const char* name) {
    if (v.kind != dfm::DfmValue::Kind::List) Wrong(v, name, "list of strings");
    for (const std::string& item : v.items) NoZero(v, name, item);
    return v.items;
}

// For {"a", "b"} this gives "a\nb\n"; an empty list gives "".
std::string Reader::Lines(const dfm::DfmValue& v, const char* name) {
    std::string text;
    for (const std::string& line : List(v, name)) text += line + "\n";
    return text;
}

const std::vector<dfm::DfmObject>& Reader::Items(const dfm::DfmValue& v, const char* name) {
    if (v.kind != dfm::DfmValue::Kind::Collection) Wrong(v, name, "collection of items");
    return v.collection;
}

// The first Text property wins; an item without one reads as "", and its other properties are
// ignored here.
std::string Reader::NodeText(const dfm::DfmObject& item) {
    for (const auto& [prop, v] : item.properties)
        if (prop == "Text") return String(v, "Text");
    return "";
}

void Reader::Unknown(const dfm::DfmValue& v, const char* name, std::initializer_list<const char*> known) {
    throw rtl::Exception("Line " + std::to_string(v.line) + ": " + name + ": unknown value " + v.text + OneOf(known));
}

void Reader::UnknownItemProperty(const std::string& prop, const char* name) {
    throw rtl::Exception("Unknown property " + prop + " of an item of " + name);
}

// This message carries no line number, unlike the value checks.
vcl::TComponent* Reader::Named(const dfm::DfmValue& v, const char* name) {
    vcl::TComponent* c = form_.FindComponent(Ident(v, name));
    if (!c) throw rtl::Exception(std::string(name) + ": unknown component " + v.text);
    return c;
}

// Steps run in the order they were queued. If one throws, the rest are skipped and the queue is
// left as it was.
void Reader::RunLater() {
    for (const std::function<void()>& step : later_) step();
    later_.clear();
}

// Each listed kind expands to one name comparison. An unlisted name falls through to null, which
// Load reports with the line.
std::unique_ptr<vcl::TComponent> CreateComponent(const std::string& className, vcl::TComponent* owner) {
#define FORMREADER_MAKE(T)                                                                                             \
    if (className == #T) return std::make_unique<vcl::T>(owner);
    VCL_CONTROL_KINDS(FORMREADER_MAKE)
    VCL_COMPONENT_KINDS(FORMREADER_MAKE)
#undef FORMREADER_MAKE
    return nullptr;
}

// The binding is filled first, so member lookups work while the tree is built.
void Load(vcl::TForm& form, std::string_view description, const std::function<void(FormBinding&)>& bind) {
    FormBinding binding;
    bind(binding);
    const dfm::DfmObject root = dfm::ParseDfm(description);
    Reader reader(form, binding);
    std::set<std::string> seen;
    // The description's own properties first, then each component, made,
    // named, placed and set up before the objects inside it.
    auto apply = [&](const std::string& className, vcl::TComponent* c, const dfm::DfmObject& obj) {
        for (const auto& [name, value] : obj.properties)
            if (!ApplyProperty(className, c, name, value, reader))
                throw rtl::Exception("Line " + std::to_string(value.line) + ": unknown property " + name + " of " +
                                     obj.name + " (" + obj.className + ")");
    };
    std::function<void(const dfm::DfmObject&, vcl::TComponent*)> build = [&](const dfm::DfmObject& obj,
                                                                             vcl::TComponent* parent) {
        for (const dfm::DfmObject& child : obj.children) {
            // The form owns every component, whatever its parent.
            vcl::TComponent* c = CreateComponent(child.className, &form).release(); // owned by the form
            if (!c) throw rtl::Exception("Line " + std::to_string(child.line) + ": unknown class " + child.className);
            c->Name = child.name;
            // The component joins its parent before its member or properties are set.
            parent->AddChild(c);
            auto member = binding.members_.find(child.name);
            // A name the form class did not bind throws, even if its class is known.
            if (member == binding.members_.end()) throw rtl::Exception("Unknown component " + child.name);
            if (!seen.insert(child.name).second) throw rtl::Exception("Duplicate component " + child.name);
            member->second(c);
            apply(child.className, c, child);
            build(child, c);
        }
    };
    form.Name = root.name;
    apply("TForm", &form, root);
    build(root, &form);
    // Handlers and other deferred steps run only after the whole tree exists, so they can name
    // components that appear later in the text.
    reader.RunLater();
    // Every bound member must have appeared in the description.
    for (const auto& [name, member] : binding.members_)
        if (!seen.count(name))
            throw rtl::Exception("Component " + name + " missing from the description of " + form.Name);
    form.DesignLoaded();
}

} // namespace formreader
