// Loading a form from its description's text, read at run time. A file of its
// own, so that a program whose forms are all built from generated code links
// neither this nor the reader.
#include <set>
#include <string>
#include <vector>

#include "platform/vcl/forms.h"

namespace vcl {

void TForm::LoadFromDescription(std::string_view description) {
    LoadFromDescription(description, [this](FormBinding& binding) { Bind(binding); });
}

void TForm::LoadFromDescription(std::string_view description, const std::function<void(FormBinding&)>& bind) {
    // Components are made, named, placed and set up as the reader reaches
    // them, each before the objects inside it.
    class Loader : public DfmVisitor {
    public:
        Loader(TForm& form, FormBinding& binding) : form_(form), binding_(binding) {}

        void BeginObject(const std::string& name, const std::string& className, int) override {
            if (open_.empty()) {
                form_.Name = name;
                open_.push_back({&form_, name});
                return;
            }
            TComponent* c = CreateComponentByClass(className, &form_).release(); // owned by the form
            c->Name = name;
            open_.back().component->AddChild(c);
            auto member = binding_.members_.find(name);
            if (member == binding_.members_.end()) throw Exception("Unknown component " + name);
            if (!seen.insert(name).second) throw Exception("Duplicate component " + name);
            member->second(c);
            open_.push_back({c, name});
        }

        void Property(const std::string& name, DfmValue&& value) override {
            const Open& target = open_.back();
            if (name.rfind("On", 0) == 0 && value.kind == DfmValue::Kind::Ident) {
                auto it = binding_.handlers_.find(value.text);
                const std::any handler = it == binding_.handlers_.end() ? std::any() : it->second;
                if (!target.component->AssignEvent(name, handler))
                    throw Exception("Unknown event " + name + " of " + target.name);
                if (!handler.has_value()) throw Exception("Unknown handler " + value.text);
            } else {
                target.component->SetProperty(name, value);
            }
        }

        void EndObject() override { open_.pop_back(); }

        std::set<std::string> seen;

    private:
        struct Open {
            TComponent* component;
            std::string name;
        };
        TForm& form_;
        FormBinding& binding_;
        std::vector<Open> open_;
    };

    FormBinding binding;
    bind(binding);
    Loader loader(*this, binding);
    ReadDfm(description, loader);
    for (const auto& [name, member] : binding.members_)
        if (!loader.seen.count(name)) throw Exception("Component " + name + " missing from the description of " + Name);
    DesignLoaded();
}

} // namespace vcl
