// formgen: turns a form description into the C++ half of its form, so that a
// component is declared in one place only. For "object PingIt: TPingIt" it
// writes a class template TPingItDesign<TForm> holding every component as a
// member, the description as code (LoadDesign: the same steps the reader
// takes, without reading text at start-up; each property one call, so that the
// code stays small), and the binding table for loading the text itself; the form class derives from it with itself as the argument
// and declares and defines its handlers. A handler the description names but
// the form lacks is a compile error, as a missing member would be.
//
//   formgen <description.dfm> <output.h>
#include <climits>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/vcl/dfmreader.h"

namespace {

struct Collected {
    std::vector<std::pair<std::string, std::string>> components; // name, class, in file order
    std::vector<std::string> handlers;                           // first mention order, no repeats
};

void Collect(const vcl::DfmObject& obj, Collected& out, std::set<std::string>& seenHandlers) {
    for (const auto& [name, value] : obj.properties) {
        if (name.rfind("On", 0) == 0 && value.kind == vcl::DfmValue::Kind::Ident &&
            seenHandlers.insert(value.text).second)
            out.handlers.push_back(value.text);
    }
    for (const vcl::DfmObject& child : obj.children) {
        out.components.emplace_back(child.name, child.className);
        Collect(child, out, seenHandlers);
    }
}

// A C++ string literal of 8-bit text: octal escapes (never more than three
// digits, so a following digit cannot join them) for everything but plain
// printable ASCII.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '\0') throw vcl::Exception("a text holds a character 0");
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127 && c != '?') {
            out += static_cast<char>(c);
        } else {
            const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7)), 0};
            out += digits;
        }
    }
    return out + "\"";
}

std::string Strings(const std::vector<std::string>& items) {
    std::string out = "{";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Literal(items[i]);
    return out + "}";
}

std::string Value(const vcl::DfmValue& v);

std::string Item(const vcl::DfmObject& item) {
    std::string out = "Item({";
    for (std::size_t i = 0; i < item.properties.size(); ++i)
        out += std::string(i ? ", " : "") + "{" + Literal(item.properties[i].first) + ", " +
               Value(item.properties[i].second) + "}";
    return out + "})";
}

std::string Value(const vcl::DfmValue& v) {
    using Kind = vcl::DfmValue::Kind;
    switch (v.kind) {
    case Kind::Integer: return "Int(" + std::to_string(v.integer) + (v.integer > 2147483647 || v.integer < -2147483647 ? "LL)" : ")");
    case Kind::String: return "Str(" + Literal(v.text) + ")";
    case Kind::Ident: return "Ident(" + Literal(v.text) + ")";
    case Kind::Set: return "Set(" + Strings(v.items) + ")";
    case Kind::List: return "List(" + Strings(v.items) + ")";
    case Kind::Collection: {
        std::string out = "Collection({";
        for (std::size_t i = 0; i < v.collection.size(); ++i) out += (i ? ", " : "") + Item(v.collection[i]);
        return out + "})";
    }
    }
    return {};
}

// The statements that set up one object: made inside its parent (the form
// itself has nothing to make), then given its properties and handlers.
void EmitSetUp(std::ostringstream& h, const vcl::DfmObject& obj, const std::string& self, const std::string& parent) {
    if (!parent.empty())
        h << "        " << self << " = DesignComponent<vcl::" << obj.className << ">(" << parent << ", "
          << Literal(obj.name) << ");\n";
    else
        h << "        Name = " << Literal(obj.name) << ";\n";
    for (const auto& [name, value] : obj.properties) {
        if (name.rfind("On", 0) == 0 && value.kind == vcl::DfmValue::Kind::Ident)
            h << "        DesignEvent(" << self << ", " << Literal(name) << ", vcl::EventHandler(form, &TOwnerForm::"
              << value.text << "));\n";
        else if (value.kind == vcl::DfmValue::Kind::Integer && value.integer >= INT_MIN && value.integer <= INT_MAX)
            h << "        DesignInt(" << self << ", " << Literal(name) << ", " << value.integer << ");\n";
        else if (value.kind == vcl::DfmValue::Kind::String)
            h << "        DesignStr(" << self << ", " << Literal(name) << ", " << Literal(value.text) << ");\n";
        else if (value.kind == vcl::DfmValue::Kind::Ident)
            h << "        DesignIdent(" << self << ", " << Literal(name) << ", " << Literal(value.text) << ");\n";
        else
            h << "        " << self << "->SetProperty(" << Literal(name) << ", " << Value(value) << ");\n";
    }
}

// Each component is set up by a function of its own, called in the order the
// reader would reach the components: one long function would be slow to
// compile and too large for the compiler's debug-information tracking.
void CollectSetUps(const vcl::DfmObject& obj, const std::string& parent,
                   std::vector<std::pair<const vcl::DfmObject*, std::string>>& out) {
    for (const vcl::DfmObject& child : obj.children) {
        out.emplace_back(&child, parent);
        CollectSetUps(child, child.name, out);
    }
}

std::string Generate(const vcl::DfmObject& root, const std::string& file) {
    Collected c;
    std::set<std::string> seenHandlers;
    Collect(root, c, seenHandlers);
    const std::string design = root.className + "Design";

    std::ostringstream h;
    h << "#pragma once\n"
      << "// Generated by formgen from " << file << "; edit the description, not this file.\n"
      << "#include \"platform/vcl/formclasses.h\"\n\n"
      << "template <class TOwnerForm>\n"
      << "class " << design << " : public vcl::TForm {\n"
      << "public:\n"
      << "    static constexpr const char* kDescription = \"" << file << "\";\n\n";
    for (const auto& [name, klass] : c.components) h << "    vcl::" << klass << "* " << name << " = nullptr;\n";
    std::vector<std::pair<const vcl::DfmObject*, std::string>> setUps;
    CollectSetUps(root, "this", setUps);
    h << "\n    bool LoadDesign() override {\n"
      << "        using namespace vcl::dfm;\n"
      << "        [[maybe_unused]] auto* form = static_cast<TOwnerForm*>(this);\n";
    EmitSetUp(h, root, "this", "");
    for (const auto& [obj, parent] : setUps) h << "        DesignOf_" << obj->name << "(form);\n";
    h << "        DesignLoaded();\n"
      << "        return true;\n"
      << "    }\n";
    // Not virtual: a program that builds its forms from LoadDesign never
    // instantiates it, and only what loads the text itself calls it.
    h << "\n    void BindDesign(vcl::FormBinding& b) {\n";
    for (const auto& [name, klass] : c.components) h << "        b.Component(\"" << name << "\", " << name << ");\n";
    if (!c.handlers.empty()) h << "        auto* form = static_cast<TOwnerForm*>(this);\n";
    for (const std::string& handler : c.handlers)
        h << "        b.Handler(\"" << handler << "\", form, &TOwnerForm::" << handler << ");\n";
    h << "    }\n";
    if (!setUps.empty()) h << "\nprivate:\n";
    for (const auto& [obj, parent] : setUps) {
        h << "    void DesignOf_" << obj->name << "([[maybe_unused]] TOwnerForm* form) {\n"
          << "        using namespace vcl::dfm;\n";
        EmitSetUp(h, *obj, obj->name, parent);
        h << "    }\n";
    }
    h << "};\n";
    return h.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: formgen <description.dfm> <output.h>\n";
        return 2;
    }
    const std::string input = argv[1];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "formgen: cannot read " << input << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = input.substr(input.find_last_of('/') + 1);
    std::string header;
    try {
        header = Generate(vcl::ParseDfm(text.str()), file);
    } catch (const vcl::Exception& e) {
        std::cerr << input << ": " << e.what() << "\n";
        return 1;
    }
    // Rewritten only when it changes, so that a description saved without a
    // change rebuilds nothing.
    std::ifstream old(argv[2], std::ios::binary);
    std::stringstream current;
    if (old) current << old.rdbuf();
    if (old && current.str() == header) return 0;
    old.close();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << header;
    return out.flush() ? 0 : 1;
}
