// readergen: writes the class table of the tests' run-time description
// reader from the same schema formgen checks descriptions against: for each
// property of each class, the same typed setter call formgen writes, with the
// value converted (and checked) at run time. A form
// read by the tests is then set up exactly as its generated code sets it up,
// and the program itself carries no reader.
//
//   readergen <output.cpp>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formschema.h"
#include "writewhole.h"

namespace {

using formschema::Class;
using formschema::Group;
using formschema::Kind;
using formschema::Property;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Names(const std::vector<formschema::Ident>& idents) {
    std::string out;
    for (const formschema::Ident& i : idents) out += (out.empty() ? "" : ", ") + Quoted(i.name);
    return "{" + out + "}";
}

// The value of `v` as the property's setter takes it, checked at run time.
std::string ValueOf(const Property& p, const std::string& v = "v") {
    const std::string name = Quoted(p.name);
    switch (p.kind) {
    case Kind::Int:
        return "r.Int(" + v + ", " + name + ", " + std::to_string(p.min) + ", " + std::to_string(p.max) + ")";
    case Kind::Bool:
        return "r.Bool(" + v + ", " + name + ")";
    case Kind::String:
        return "r.String(" + v + ", " + name + ")";
    case Kind::List:
        return (p.setAs == Property::SetAs::Join ? "r.Lines(" : "r.List(") + v + ", " + name + ")";
    default:
        return "";
    }
}

// The statement that gives the property `value`. In a designated group it
// fills the part of the group's value `g`; in a positional one it passes the
// current values of the other parts.
std::string Setter(const Property& p, const std::string& value) {
    if (const Group* g = p.group) {
        std::string own;
        for (const auto& [name, part] : g->parts)
            if (p.name == std::string(name)) own = part;
        if (g->designated) return value.empty() ? "(void)0" : "g" + formschema::Fill(own, "self", value);
        std::string parts;
        for (const auto& [name, part] : g->parts)
            parts += (parts.empty() ? "" : ", ") +
                     (p.name == std::string(name) ? value : formschema::Fill(part, "self", ""));
        return formschema::Fill(g->code, "self", parts);
    }
    if (!*p.code) return value.empty() ? "(void)0" : "(void)(" + value + ")";
    return formschema::Fill(p.code, "self", value);
}

// For each member of the set, the statement it stands for.
std::string EachMember(const Property& p, const std::string& statementPrefix,
                       std::string (*statement)(const Property&, const formschema::Ident&)) {
    std::string out = "for (const std::string& m : r.Set(v, " + Quoted(p.name) + ", " + Names(p.idents) + ")) {";
    for (const formschema::Ident& i : p.idents)
        out += " if (m == " + Quoted(i.name) + ") " + statementPrefix + statement(p, i) + ";";
    return out + " }";
}

std::string Body(const Property& p) {
    const std::string name = Quoted(p.name);
    std::string body;
    switch (p.kind) {
    case Kind::Int:
    case Kind::Bool:
    case Kind::String:
    case Kind::List:
        body = Setter(p, ValueOf(p)) + ";";
        break;
    case Kind::Enum: {
        body = "{ const std::string& s = r.Ident(v, " + name + ");";
        for (const formschema::Ident& i : p.idents)
            body += " if (s == " + Quoted(i.name) + ") " + Setter(p, i.code) + "; else";
        body += " r.Unknown(v, " + name + ", " + Names(p.idents) + "); }";
        break;
    }
    case Kind::Set:
        if (p.setAs == Property::SetAs::NonEmpty) {
            body = Setter(p, "!r.Set(v, " + name + ", " + Names(p.idents) + ").empty()") + ";";
        } else if (p.setAs == Property::SetAs::Join) {
            body = EachMember(p, "", [](const Property& q, const formschema::Ident& i) { return Setter(q, i.code); });
        } else {
            body = "{ std::set<std::remove_cvref_t<decltype(" + std::string(p.idents.front().code) + ")>> s; " +
                   EachMember(
                       p, "s.insert",
                       [](const Property&, const formschema::Ident& i) { return "(" + std::string(i.code) + ")"; }) +
                   " " + Setter(p, "s") + "; }";
        }
        break;
    case Kind::Ref:
        // Once every component exists, as the generated code binds them.
        body = "r.Later([self, &v, &r] { " +
               Setter(p, "r.Ref<vcl::" + std::string(p.refClass) + ">(v, " + name + ", " +
                             (p.childOnly ? "self" : "nullptr") + ")") +
               "; });";
        break;
    case Kind::Event:
        body = "r.Handler(self->" + std::string(p.name) + ", v, " + name + ");";
        break;
    case Kind::Nodes: {
        body = "for (const dfm::DfmObject& item : r.Items(v, " + name +
               ")) { vcl::TTreeNode* n = self->Add(r.NodeText(item));"
               " for (const auto& [prop, nv] : item.properties) {";
        for (const Property& np : formschema::NodeProperties()) {
            if (!*np.code) continue; // the text: given to Add
            body += " if (prop == " + Quoted(np.name) + ") { " + formschema::Fill(np.code, "", ValueOf(np, "nv")) +
                    "; continue; }";
        }
        body += " if (prop != \"Text\") r.UnknownItemProperty(prop, " + name + "); } }";
        break;
    }
    }
    if (p.group && p.group->designated)
        body = "{ auto& g = r.Group<" + std::string(p.group->type) + ">(self, " + Quoted(p.group->code) + "); " + body +
               " " + formschema::Fill(p.group->code, "self", "g") + "; }";
    return body;
}

std::string Generate() {
    std::ostringstream out;
    out << "// Generated by readergen from the form schema; edit tools/formschema.cpp, not this file.\n"
        << "#include <set>\n#include <string>\n#include <type_traits>\n\n"
        << "#include \"platform/vcl/formclasses.h\"\n#include \"support/formreader.h\"\n\n"
        << "namespace formreader {\n\nnamespace {\n\n";
    std::vector<const Class*> classes;
    for (const std::string& name : formschema::ClassNames()) classes.push_back(formschema::FindClass(name));
    for (const Class* c : classes)
        out << "bool Set" << c->name << "(vcl::" << c->name
            << "* self, const std::string& name, const dfm::DfmValue& v, Reader& r);\n";
    for (const Class* c : classes) {
        out << "\nbool Set" << c->name << "([[maybe_unused]] vcl::" << c->name
            << "* self, [[maybe_unused]] const std::string& name, [[maybe_unused]] const dfm::DfmValue& v,"
            << " [[maybe_unused]] Reader& r) {\n";
        for (const Property& p : c->properties)
            out << "    if (name == " << Quoted(p.name) << ") {\n        " << Body(p)
                << "\n        return true;\n    }\n";
        out << "    return " << (c->base ? "Set" + std::string(c->base) + "(self, name, v, r)" : "false") << ";\n}\n";
    }
    out << "\n} // namespace\n\n"
        << "bool ApplyProperty(const std::string& className, vcl::TComponent* c, const std::string& name,"
        << " const dfm::DfmValue& v, Reader& r) {\n";
    for (const Class* c : classes)
        if (c->placeable || std::string(c->name) == "TForm")
            out << "    if (className == " << Quoted(c->name) << ") return Set" << c->name
                << "(static_cast<vcl::" << c->name << "*>(c), name, v, r);\n";
    out << "    return false;\n}\n\n} // namespace formreader\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: readergen <output.cpp>\n";
        return 2;
    }
    if (gen::WriteWholeIfChanged(argv[1], Generate())) return 0;
    std::cerr << "readergen: " << argv[1] << ": cannot be written\n";
    return 1;
}
