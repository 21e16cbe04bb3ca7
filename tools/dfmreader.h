#pragma once
// Reader for form descriptions: the nested "object Name: TClass ... end" text
// that fixes each window's layout, component settings and event wiring. formgen
// reads each description with it at build time; the tests read theirs with it
// at run time (tests/support/formreader.h). The program never does.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/exception.h"

namespace dfm {

// Bad syntax in a description, with the line it was found on.
class EDfmSyntax : public rtl::Exception {
public:
    EDfmSyntax(int line, const std::string& what)
        : rtl::Exception("Form description, line " + std::to_string(line) + ": " + what), Line(line), What(what) {}
    int Line;
    std::string What;
};

struct DfmObject;

struct DfmValue {
    enum class Kind { Integer, String, Ident, Set, List, Collection };
    Kind kind = Kind::Integer;
    long long integer = 0;
    int line = 0;                   // where the value starts in its description
    std::string text;               // String and Ident
    std::vector<std::string> items; // Set members or List strings
    // Collection: "< item ... end item ... end >", each item's properties as an object.
    std::vector<DfmObject> collection;

    // Defined where DfmObject is complete: a vector of an incomplete type may
    // be declared but not copied or destroyed.
    DfmValue();
    DfmValue(const DfmValue&);
    DfmValue(DfmValue&&) noexcept;
    DfmValue& operator=(const DfmValue&);
    DfmValue& operator=(DfmValue&&) noexcept;
    ~DfmValue();

    long long AsInteger(std::string_view prop) const;
    int AsInt(std::string_view prop) const;
    const std::string& AsString(std::string_view prop) const;
    const std::string& AsIdent(std::string_view prop) const;
    bool AsBool(std::string_view prop) const;
    const std::vector<std::string>& AsSet(std::string_view prop) const;
    const std::vector<std::string>& AsList(std::string_view prop) const;
    const std::vector<DfmObject>& AsCollection(std::string_view prop) const;
};

struct DfmObject {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, DfmValue>> properties; // in file order
    std::vector<DfmObject> children;
    int line = 0;
};

// What a reader finds in a description, in file order: each object opens,
// hands over its properties, its own objects open and close inside it, and it
// closes.
class DfmVisitor {
public:
    virtual ~DfmVisitor() = default;
    virtual void BeginObject(const std::string& name, const std::string& className, int line) = 0;
    virtual void Property(const std::string& name, DfmValue&& value) = 0;
    virtual void EndObject() = 0;
};

// Reads one description into `visitor`; throws EDfmSyntax naming the line
// on bad syntax (what was handed over before the fault stays handed over).
void ReadDfm(std::string_view text, DfmVisitor& visitor);

// Parses one description into a tree; throws as ReadDfm does.
DfmObject ParseDfm(std::string_view text);

} // namespace dfm
