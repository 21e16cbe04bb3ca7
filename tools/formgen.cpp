// formgen: turns a form description into the C++ half of its form, so that a
// component is declared in one place only. For "object PingIt: TPingIt" it
// writes a class template TPingItDesign<TForm> holding every component as a
// member, the description as code (LoadDesign: each property one call of the
// component's own typed setter, references and handlers bound once every
// component exists) and the binding table for the tests that read the text itself; the
// form class derives from it with itself as the argument and declares and
// defines its handlers.
//
// The description is checked first: an unknown class, property or component,
// a value of the wrong kind or out of range and a name used twice are each
// reported as "file:line: message", and nothing is written. What only the
// compiler can tell (a handler the form lacks, or one of other parameters)
// fails in the generated code, which names the description's line (#line).
//
//   formgen <description.dfm> <output.h>
//   formgen --kinds <output.cpp>   the model's list of kinds checked against the schema
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dfmreader.h"
#include "formschema.h"
#include "platform/rtl/exception.h"
#include "writewhole.h"

namespace {

using formschema::Kind;
using formschema::Property;

// A C++ string literal of 8-bit text: octal escapes (never more than three
// digits, so a following digit cannot join them) for everything but plain
// printable ASCII. The text holds no character 0 (checked before).
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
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

bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

struct Component {
    const dfm::DfmObject* obj;
    const formschema::Class* cls;
    std::string parent; // the member it sits in; empty for the form
};

// One statement of the generated code and the description line it comes from.
struct Statement {
    int line;
    std::string code;
};

class Generator {
public:
    Generator(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {}

    // Checks the whole description; false (with the messages written to
    // `errors`) when anything in it is wrong.
    bool Check(const dfm::DfmObject& root, std::ostream& errors) {
        Collect(root, "");
        for (const Component& c : order_) CheckObject(c);
        for (const std::string& e : errors_) errors << e << "\n";
        return errors_.empty();
    }

    std::string Header(const dfm::DfmObject& root) const;

private:
    std::string path_; // as given, for the messages and #line
    std::string file_; // the file name alone
    std::vector<std::string> errors_;
    std::map<std::string, const Component*> byName_;
    std::vector<Component> order_; // the form first, then each component in file order
    std::map<const dfm::DfmObject*, std::vector<Statement>> setUp_;
    std::vector<Statement> late_;       // references and handlers
    std::vector<std::string> handlers_; // first mention order, no repeats
    // The components whose events each handler runs, in file order.
    std::map<std::string, std::vector<std::string>> senders_;

    void Error(int line, const std::string& message) {
        errors_.push_back(path_ + ":" + std::to_string(line) + ": " + message);
    }

    void Collect(const dfm::DfmObject& obj, const std::string& parent) {
        const bool root = order_.empty();
        const formschema::Class* cls = formschema::FindClass(root ? "TForm" : obj.className);
        if (!IsIdentifier(obj.name)) Error(obj.line, "'" + obj.name + "' is no name a member can have");
        if (!IsIdentifier(obj.className))
            Error(obj.line, "'" + obj.className + "' is no class name");
        else if (!cls)
            Error(obj.line, "unknown class " + obj.className);
        else if (!root && !cls->placeable)
            Error(obj.line, obj.className + " is no component a form can hold");
        order_.push_back({&obj, cls, parent});
        for (const dfm::DfmObject& child : obj.children) Collect(child, root ? "this" : obj.name);
    }

    void CheckObject(const Component& c) {
        const dfm::DfmObject& obj = *c.obj;
        if (auto [it, fresh] = byName_.emplace(obj.name, &c); !fresh)
            Error(obj.line,
                  "duplicate name " + obj.name + " (first at line " + std::to_string(it->second->obj->line) + ")");
        if (!c.cls) return;
        const std::string self = c.parent.empty() ? "this" : obj.name;
        std::map<std::string, int> seen;
        // A group's statement is made where its last property stands.
        std::map<const formschema::Group*, std::map<std::string, std::string>> groups;
        std::map<const formschema::Group*, std::string> lastOfGroup;
        for (const auto& [name, value] : obj.properties) {
            if (auto [it, fresh] = seen.emplace(name, value.line); !fresh)
                Error(value.line, "duplicate property " + name + " (first at line " + std::to_string(it->second) + ")");
            const Property* p = formschema::FindProperty(*c.cls, name);
            if (!p) {
                Error(value.line, "unknown property " + name + " of " + obj.name + " (" + obj.className + ")");
                continue;
            }
            if (p->group) lastOfGroup[p->group] = name;
        }
        for (const auto& [name, value] : obj.properties) {
            const Property* p = formschema::FindProperty(*c.cls, name);
            if (!p) continue;
            std::string rendered;
            if (!Render(*p, value, c, rendered)) continue;
            std::vector<Statement>& out = setUp_[&obj];
            if (p->kind == Kind::Event) {
                late_.push_back(
                    {value.line, self + "->" + name + " = vcl::Handler(form, &TOwnerForm::" + rendered + ")"});
                if (std::find(handlers_.begin(), handlers_.end(), rendered) == handlers_.end())
                    handlers_.push_back(rendered);
                std::vector<std::string>& senders = senders_[rendered];
                if (!c.parent.empty() && std::find(senders.begin(), senders.end(), obj.name) == senders.end())
                    senders.push_back(obj.name);
            } else if (p->kind == Kind::Ref) {
                late_.push_back({value.line, formschema::Fill(p->code, self, rendered)});
            } else if (p->kind == Kind::Nodes) {
                out.push_back({value.line, rendered});
            } else if (p->group) {
                groups[p->group][name] = rendered;
                if (lastOfGroup[p->group] == name)
                    out.push_back({value.line, GroupStatement(*p->group, groups[p->group], self)});
            } else if (*p->code) {
                out.push_back({value.line, formschema::Fill(p->code, self, rendered)});
            }
        }
    }

    static std::string GroupStatement(const formschema::Group& g, const std::map<std::string, std::string>& values,
                                      const std::string& self) {
        std::string parts;
        for (const auto& [name, part] : g.parts) {
            auto it = values.find(name);
            std::string piece;
            if (it != values.end())
                piece = g.designated ? formschema::Fill(part, self, it->second) : it->second;
            else if (!g.designated)
                piece = formschema::Fill(part, self, "");
            if (piece.empty()) continue;
            parts += (parts.empty() ? "" : ", ") + piece;
        }
        return formschema::Fill(g.code, self, parts);
    }

    bool Text(const std::string& name, const dfm::DfmValue& v, const std::string& text) {
        if (text.find('\0') == std::string::npos) return true;
        Error(v.line, name + ": a text holds a character 0");
        return false;
    }

    bool WrongKind(const std::string& name, const dfm::DfmValue& v, const char* wanted) {
        Error(v.line, name + ": " + wanted + " expected");
        return false;
    }

    // The value as C++ for the property's statement; false (reported) when it
    // does not fit the property.
    bool Render(const Property& p, const dfm::DfmValue& v, const Component& c, std::string& out) {
        using VKind = dfm::DfmValue::Kind;
        const std::string name = p.name;
        switch (p.kind) {
        case Kind::Int:
            if (v.kind != VKind::Integer) return WrongKind(name, v, "number");
            if (v.integer < p.min || v.integer > p.max) {
                Error(v.line, name + ": " + std::to_string(v.integer) + " out of range (" + std::to_string(p.min) +
                                  " to " + std::to_string(p.max) + ")");
                return false;
            }
            out = std::to_string(v.integer);
            return true;
        case Kind::Bool:
            if (v.kind != VKind::Ident || (v.text != "True" && v.text != "False"))
                return WrongKind(name, v, "True or False");
            out = v.text == "True" ? "true" : "false";
            return true;
        case Kind::String:
            if (v.kind != VKind::String) return WrongKind(name, v, "string");
            if (!Text(name, v, v.text)) return false;
            out = Literal(v.text);
            return true;
        case Kind::Enum: {
            if (v.kind != VKind::Ident) return WrongKind(name, v, "name");
            for (const formschema::Ident& i : p.idents)
                if (v.text == i.name) {
                    out = i.code;
                    return true;
                }
            Error(v.line, name + ": unknown value " + v.text + Allowed(p));
            return false;
        }
        case Kind::Set: {
            if (v.kind != VKind::Set) return WrongKind(name, v, "set");
            bool ok = true;
            for (const std::string& item : v.items) {
                bool known = false;
                for (const formschema::Ident& i : p.idents) known = known || item == i.name;
                if (!known) {
                    Error(v.line, name + ": unknown member " + item + Allowed(p));
                    ok = false;
                }
            }
            if (!ok) return false;
            // In the order the schema lists them, as designated parts need.
            std::string joined;
            for (const formschema::Ident& i : p.idents)
                for (const std::string& item : v.items)
                    if (item == i.name) {
                        joined += (joined.empty() ? "" : ", ") + std::string(i.code);
                        break;
                    }
            if (p.setAs == Property::SetAs::NonEmpty)
                out = v.items.empty() ? "false" : "true";
            else if (p.setAs == Property::SetAs::Join)
                out = joined;
            else
                out = "{" + joined + "}";
            return true;
        }
        case Kind::List: {
            if (v.kind != VKind::List) return WrongKind(name, v, "list of strings");
            std::string list, lines;
            for (const std::string& item : v.items) {
                if (!Text(name, v, item)) return false;
                list += (list.empty() ? "" : ", ") + Literal(item);
                lines += item + "\n";
            }
            out = p.setAs == Property::SetAs::Join ? Literal(lines) : "{" + list + "}";
            return true;
        }
        case Kind::Ref: {
            if (v.kind != VKind::Ident) return WrongKind(name, v, "component name");
            auto it = std::find_if(order_.begin() + 1, order_.end(),
                                   [&](const Component& other) { return other.obj->name == v.text; });
            if (it == order_.end()) {
                Error(v.line, name + ": unknown component " + v.text);
                return false;
            }
            if (it->cls && !formschema::DerivesFrom(*it->cls, p.refClass)) {
                Error(v.line, name + ": " + v.text + " is a " + it->obj->className + ", not a " + p.refClass);
                return false;
            }
            if (p.childOnly && it->parent != c.obj->name) {
                Error(v.line, name + ": " + v.text + " is not inside " + c.obj->name);
                return false;
            }
            out = v.text;
            return true;
        }
        case Kind::Event:
            if (v.kind != VKind::Ident || !IsIdentifier(v.text)) return WrongKind(name, v, "handler name");
            out = v.text;
            return true;
        case Kind::Nodes: {
            if (v.kind != VKind::Collection) return WrongKind(name, v, "collection of items");
            bool ok = true;
            std::string code;
            for (const dfm::DfmObject& item : v.collection) {
                std::string text = "\"\"", rest;
                for (const auto& [prop, value] : item.properties) {
                    const Property* np = nullptr;
                    for (const Property& candidate : formschema::NodeProperties())
                        if (prop == candidate.name) np = &candidate;
                    if (!np) {
                        Error(value.line, "unknown property " + prop + " of an item of " + name);
                        ok = false;
                        continue;
                    }
                    std::string r;
                    if (!Render(*np, value, c, r)) {
                        ok = false;
                        continue;
                    }
                    if (prop == "Text")
                        text = r;
                    else
                        rest += " " + formschema::Fill(np->code, "", r) + ";";
                }
                const std::string self = c.parent.empty() ? "this" : c.obj->name;
                code += std::string(code.empty() ? "" : " ") + "{ [[maybe_unused]] vcl::TTreeNode* n = " + self +
                        "->Add(" + text + ");" + rest + " }";
            }
            out = code;
            return ok;
        }
        }
        return false;
    }

    static std::string Allowed(const Property& p) {
        std::string names;
        for (const formschema::Ident& i : p.idents) names += (names.empty() ? "" : ", ") + std::string(i.name);
        return " (one of " + names + ")";
    }

    void Emit(std::ostringstream& h, const Statement& s, bool block) const {
        h << "#line " << s.line << " \"" << path_ << "\"\n        " << s.code << (block ? "\n" : ";\n");
    }
};

std::string Generator::Header(const dfm::DfmObject& root) const {
    const std::string design = root.className + "Design";
    std::ostringstream h;
    h << "#pragma once\n"
      << "// Generated by formgen from " << file_ << "; edit the description, not this file.\n"
      << "#include <tuple>\n"
      << "#include <type_traits>\n\n"
      << "#include \"platform/vcl/formclasses.h\"\n\n"
      // The form's variable, named as the description names the form, so
      // that the program's creation list cannot name it otherwise.
      << "class " << root.className << ";\n"
      << "#line " << root.line << " \"" << path_ << "\"\n"
      << "inline " << root.className << "* " << root.name << " = nullptr;\n\n"
      << "template <class TOwnerForm>\n"
      << "class " << design << " : public vcl::TForm {\n"
      << "#line " << root.line << " \"" << path_ << "\"\n"
      << "    static_assert(std::is_same_v<TOwnerForm, ::" << root.className << ">, \"the form class deriving from "
      << design << " must be the class the description names, " << root.className << "\");\n\n"
      << "public:\n"
      << "    static constexpr const char* kDescription = \"" << file_ << "\";\n"
      << "    static constexpr const char* kFormName = " << Literal(root.name) << ";\n\n";
    for (std::size_t i = 1; i < order_.size(); ++i)
        h << "#line " << order_[i].obj->line << " \"" << path_ << "\"\n    vcl::" << order_[i].obj->className << "* "
          << order_[i].obj->name << " = nullptr;\n";
    auto statements = [&](const dfm::DfmObject* obj) -> const std::vector<Statement>& {
        static const std::vector<Statement> none;
        auto it = setUp_.find(obj);
        return it == setUp_.end() ? none : it->second;
    };
    auto isBlock = [](const Statement& s) { return !s.code.empty() && s.code.back() == '}'; };
    h << "\n    bool LoadDesign() override {\n"
      << "        [[maybe_unused]] auto* form = static_cast<TOwnerForm*>(this);\n"
      << "        Name = " << Literal(root.name) << ";\n";
    for (const Statement& s : statements(&root)) Emit(h, s, isBlock(s));
    // Each component is set up by a function of its own: one long function
    // would be slow to compile and too large for the compiler's
    // debug-information tracking.
    for (std::size_t i = 1; i < order_.size(); ++i) h << "        DesignOf_" << order_[i].obj->name << "();\n";
    // References and handlers once every component exists, so that no
    // handler runs while the form is being set up.
    if (!late_.empty()) h << "        DesignBindings(form);\n";
    h << "        DesignLoaded();\n"
      << "        return true;\n"
      << "    }\n";
    // A template: the program builds its forms from LoadDesign and never
    // instantiates it; only what reads the text itself (the tests) binds by name.
    h << "\n    template <class Binding>\n    void BindDesign(Binding& b) {\n";
    for (std::size_t i = 1; i < order_.size(); ++i)
        h << "        b.Component(\"" << order_[i].obj->name << "\", " << order_[i].obj->name << ");\n";
    if (!handlers_.empty()) h << "        auto* form = static_cast<TOwnerForm*>(this);\n";
    for (const std::string& handler : handlers_)
        h << "        b.Handler(\"" << handler << "\", form, &TOwnerForm::" << handler << ");\n";
    h << "    }\n";
    // For tables keyed by components: checked against these lists when the
    // program is built, a row for a component the description does not bind
    // to the handler, or a component without its row, does not compile.
    for (const std::string& handler : handlers_) {
        const std::vector<std::string>& senders = senders_.at(handler);
        if (senders.empty()) continue;
        h << "\n    // The components whose events run " << handler << ".\n"
          << "    static constexpr std::tuple DesignSendersOf_" << handler << "{";
        for (std::size_t i = 0; i < senders.size(); ++i) h << (i ? ", " : "") << "&" << design << "::" << senders[i];
        h << "};\n";
    }
    if (order_.size() > 1 || !late_.empty()) h << "\nprivate:\n";
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const dfm::DfmObject& obj = *order_[i].obj;
        h << "    void DesignOf_" << obj.name << "() {\n"
          << "#line " << obj.line << " \"" << path_ << "\"\n"
          << "        " << obj.name << " = DesignComponent<vcl::" << obj.className << ">(" << order_[i].parent << ", "
          << Literal(obj.name) << ");\n";
        for (const Statement& s : statements(&obj)) Emit(h, s, isBlock(s));
        h << "    }\n";
    }
    if (!late_.empty()) {
        h << "    void DesignBindings([[maybe_unused]] TOwnerForm* form) {\n";
        for (const Statement& s : late_) Emit(h, s, false);
        h << "    }\n";
    }
    h << "};\n";
    return h.str();
}

// The model's list of kinds (VCL_CONTROL_KINDS and VCL_COMPONENT_KINDS in
// platform/vcl/formclasses.h) checked against the schema when the build
// compiles it: a class a description may place that the model does not list
// would have no peer, a listed kind the schema lacks could never be placed.
std::string KindsCheck() {
    std::ostringstream c;
    c << "// Generated by formgen --kinds from tools/formschema.cpp; edit the schema or the list, not this file.\n"
      << "#include \"platform/vcl/formclasses.h\"\n\n"
      << "namespace {\n\n"
      << "template <class T>\nconstexpr bool kListed = false;\n"
      << "#define VCL_LISTED(T) template <> constexpr bool kListed<vcl::T> = true;\n"
      << "VCL_CONTROL_KINDS(VCL_LISTED)\nVCL_COMPONENT_KINDS(VCL_LISTED)\n#undef VCL_LISTED\n\n"
      << "template <class T>\nconstexpr bool kInSchema = false;\n";
    std::vector<std::string> names = formschema::ClassNames();
    for (const std::string& name : names)
        if (formschema::FindClass(name)->placeable)
            c << "template <> constexpr bool kInSchema<vcl::" << name << "> = true;\n";
    c << "\n";
    for (const std::string& name : names) {
        if (formschema::FindClass(name)->placeable)
            c << "static_assert(kListed<vcl::" << name << ">, \"" << name
              << " is placeable in tools/formschema.cpp but missing from VCL_CONTROL_KINDS or VCL_COMPONENT_KINDS in "
                 "platform/vcl/formclasses.h\");\n";
        else
            c << "static_assert(!kListed<vcl::" << name << ">, \"" << name
              << " is no class a description places (tools/formschema.cpp) but is listed as a kind in "
                 "platform/vcl/formclasses.h\");\n";
    }
    c << "\n#define VCL_IN_SCHEMA(T) static_assert(kInSchema<vcl::T>, #T \" is listed as a kind in "
         "platform/vcl/formclasses.h but tools/formschema.cpp has no placeable entry for it\");\n"
      << "VCL_CONTROL_KINDS(VCL_IN_SCHEMA)\nVCL_COMPONENT_KINDS(VCL_IN_SCHEMA)\n#undef VCL_IN_SCHEMA\n\n"
      << "} // namespace\n";
    return c.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--kinds") {
        if (gen::WriteWholeIfChanged(argv[2], KindsCheck())) return 0;
        std::cerr << "formgen: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    if (argc != 3) {
        std::cerr << "usage: formgen <description.dfm> <output.h>\n"
                  << "       formgen --kinds <output.cpp>\n";
        return 2;
    }
    const std::string input = argv[1];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot read the description\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    dfm::DfmObject root;
    try {
        root = dfm::ParseDfm(text.str());
    } catch (const dfm::EDfmSyntax& e) {
        std::cerr << input << ":" << e.Line << ": " << e.What << "\n";
        return 1;
    }
    Generator generator(input, input.substr(input.find_last_of('/') + 1));
    if (!generator.Check(root, std::cerr)) return 1;
    const std::string header = generator.Header(root);
    if (gen::WriteWholeIfChanged(argv[2], header)) return 0;
    std::cerr << "formgen: " << argv[2] << ": cannot be written\n";
    return 1;
}
