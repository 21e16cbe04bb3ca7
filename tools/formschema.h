#pragma once
// What formgen knows of each class a form description may name: its base,
// its properties with the kind of value each takes, and the typed statement
// that sets each one, so that the generated code calls the component's own
// setters and a wrong name or type there fails to compile.
#include <string>
#include <vector>

namespace formschema {

enum class Kind {
    Int,    // a number between min and max
    Bool,   // True or False
    String, // 'text' (no character 0: the code passes C strings)
    Enum,   // one of the names in idents
    Set,    // [names from idents]
    List,   // ('text' 'text' ...)
    Ref,    // the name of another component of the form, of class refClass
    Event,  // the name of a handler of the form
    Nodes,  // <item Text = '...' ImageIndex = n ... end>: tree nodes
};

// A name a description may write and the C++ it stands for.
struct Ident {
    const char* name;
    const char* code;
};

// Properties set together, in one statement made when the last of them has
// been read: a control's bounds, its font, its glyph, the form's client size.
struct Group {
    const char* code; // the statement; $ is the component, % the parts joined by ", "
    const char* type; // what the statement takes, for a designated group
    // Each member property's part: designated parts (".Field = %") stand only
    // for properties the description sets; positional ones ("$->Left()") stand
    // for the current value of a property it leaves out.
    bool designated;
    std::vector<std::pair<const char*, const char*>> parts; // property name, part
};

struct Property {
    const char* name;
    Kind kind;
    // The statement that sets it; $ stands for the component, % for the value
    // as C++. Empty: the value is checked and nothing depends on it (the peer
    // does the same whatever it says).
    const char* code = "";
    std::vector<Ident> idents = {};
    long long min = -1000000, max = 1000000;
    const char* refClass = nullptr;
    const Group* group = nullptr;
    // Set: rendered as "{a, b}" (List), "a, b" (Join, for a group's part) or
    // whether it is non-empty (NonEmpty).
    enum class SetAs { List, Join, NonEmpty } setAs = SetAs::List;
    bool childOnly = false; // Ref: the component must sit inside this one
};

struct Class {
    const char* name;
    const char* base; // nullptr for TComponent
    std::vector<Property> properties;
    // Whether a description may place a component of the class (the form
    // and the bases of the controls are no components of their own).
    bool placeable = true;
};

// The template with $ replaced by `self` and % by `value`.
std::string Fill(const std::string& code, const std::string& self, const std::string& value);

// The class of that name, or nullptr.
const Class* FindClass(const std::string& name);
// Every class the schema knows, in name order.
std::vector<std::string> ClassNames();
// The property of that name of the class or one of its bases, or nullptr.
const Property* FindProperty(const Class& cls, const std::string& name);
// Whether `cls` is `base` or derives from it.
bool DerivesFrom(const Class& cls, const std::string& base);
// The properties of a tree node (an item of TTreeView.Items).
const std::vector<Property>& NodeProperties();

} // namespace formschema
