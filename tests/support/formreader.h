#pragma once
// Building a form from its description's text at run time, for the tests: a
// test writes a small description beside its checks, and the comparison of
// each window's generated code with its description reads the text. Each
// property is set through the same typed setter the generated code calls
// (the class table is generated from formgen's schema), so a form read here
// is the form the program builds. The program itself reads no description.
#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dfmreader.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/forms.h"

namespace formreader {

// What a form class declares about itself: its components and its handlers.
class FormBinding {
public:
    template <class T>
    void Component(const std::string& name, T*& member) {
        members_[name] = [&member, name](vcl::TComponent* c) {
            member = dynamic_cast<T*>(c);
            if (!member) throw rtl::Exception("Component " + name + " has the wrong class");
        };
    }
    // A handler takes the sender and whatever else its event passes; it is
    // held as a std::function of its own parameters, so that one of other
    // parameters than its event's is refused when it is bound.
    template <class F, class... Args>
    void Handler(const std::string& name, F* form, void (F::*method)(vcl::TObject*, Args...)) {
        handlers_[name] = std::function<void(vcl::TObject*, Args...)>(
            [form, method](vcl::TObject* sender, Args... args) { (form->*method)(sender, args...); });
    }

private:
    friend class Reader;
    friend void Load(vcl::TForm&, std::string_view, const std::function<void(FormBinding&)>&);
    std::map<std::string, std::function<void(vcl::TComponent*)>> members_;
    std::map<std::string, std::any> handlers_; // std::function of each event's type
};

// Builds `form` from the description: components, properties, members,
// events, as the form's generated code does. An unknown class, property,
// component or handler, a value of the wrong kind or out of range, a member
// the description leaves out: each throws rtl::Exception.
void Load(vcl::TForm& form, std::string_view description, const std::function<void(FormBinding&)>& bind);

// A form a test reads from text, listing its members and handlers in Bind.
class TReadForm : public vcl::TForm {
public:
    void LoadFromDescription(std::string_view description) {
        Load(*this, description, [this](FormBinding& b) { Bind(b); });
    }

protected:
    virtual void Bind(FormBinding&) {}
};

// What the generated class table calls: each value checked and converted,
// references and handlers bound once every component exists.
class Reader {
public:
    Reader(vcl::TForm& form, const FormBinding& binding) : form_(form), binding_(binding) {}

    int Int(const dfm::DfmValue& v, const char* name, long long min, long long max);
    bool Bool(const dfm::DfmValue& v, const char* name);
    const std::string& String(const dfm::DfmValue& v, const char* name);
    const std::string& Ident(const dfm::DfmValue& v, const char* name);
    // The members, each one of `known`.
    const std::vector<std::string>& Set(const dfm::DfmValue& v, const char* name,
                                        std::initializer_list<const char*> known);
    std::vector<std::string> List(const dfm::DfmValue& v, const char* name);
    // The strings as one text, each followed by a line end.
    std::string Lines(const dfm::DfmValue& v, const char* name);
    const std::vector<dfm::DfmObject>& Items(const dfm::DfmValue& v, const char* name);
    std::string NodeText(const dfm::DfmObject& item);
    [[noreturn]] void Unknown(const dfm::DfmValue& v, const char* name, std::initializer_list<const char*> known);
    [[noreturn]] void UnknownItemProperty(const std::string& prop, const char* name);

    // The value of a group of properties set together (a font, a glyph), one
    // per component, filled as its properties are read.
    template <class T>
    T& Group(const vcl::TComponent* c, const char* key) {
        std::any& slot = groups_[{c, key}];
        if (!slot.has_value()) slot = T{};
        return std::any_cast<T&>(slot);
    }

    // The component the value names, of class T; inside `parent` unless null.
    template <class T>
    T* Ref(const dfm::DfmValue& v, const char* name, const vcl::TWinControl* parent) {
        vcl::TComponent* c = Named(v, name);
        T* typed = dynamic_cast<T*>(c);
        if (!typed) throw rtl::Exception(std::string(name) + ": " + v.text + " has the wrong class");
        if (parent) {
            const auto* control = dynamic_cast<const vcl::TControl*>(c);
            if (!control || control->Parent() != parent)
                throw rtl::Exception(std::string(name) + ": " + v.text + " is not inside " + parent->Name);
        }
        return typed;
    }

    // Binds the named handler to `slot` once every component exists.
    template <class Event>
    void Handler(Event& slot, const dfm::DfmValue& v, const char* name) {
        const std::string& handler = Ident(v, name);
        Later([this, &slot, &handler, name] {
            auto it = binding_.handlers_.find(handler);
            if (it == binding_.handlers_.end()) throw rtl::Exception("Unknown handler " + handler);
            const Event* typed = std::any_cast<Event>(&it->second);
            if (!typed) throw rtl::Exception("Handler " + handler + " has the wrong parameters for " + name);
            slot = *typed;
        });
    }

    void Later(std::function<void()> step) { later_.push_back(std::move(step)); }
    void RunLater();

private:
    vcl::TComponent* Named(const dfm::DfmValue& v, const char* name);

    vcl::TForm& form_;
    const FormBinding& binding_;
    std::map<std::pair<const vcl::TComponent*, std::string>, std::any> groups_;
    std::vector<std::function<void()>> later_;
};

// A component of the kind of that name (null for a name of no kind).
std::unique_ptr<vcl::TComponent> CreateComponent(const std::string& className, vcl::TComponent* owner);
// Generated from the schema (readergen): whether a class of that name has the
// property (set when it has).
bool ApplyProperty(const std::string& className, vcl::TComponent* c, const std::string& name, const dfm::DfmValue& v,
                   Reader& r);

} // namespace formreader
