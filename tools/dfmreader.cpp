/*
 * Parses the text form of nested object descriptions, "object Name: Class", then "Name = value"
 * lines, then "end". A recursive-descent Parser reports each object's start, each property and
 * each end to a DfmVisitor, in document order. Values come in six kinds: strings, integers, sets,
 * string lists, item collections and plain names. DfmValue's As methods check the kind and throw
 * rtl::Exception naming the property when it differs. ParseDfm plugs a TreeBuilder into ReadDfm to
 * build a DfmObject tree, and syntax errors throw EDfmSyntax with the line reached.
 */
#include "dfmreader.h"

#include <cctype>
#include <stdexcept>

#include "platform/rtl/exception.h"

namespace dfm {

namespace {

// pos_ indexes s_ and line_ counts newlines passed; every reading method skips space and comments
// first, so callers never have to.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // Exactly one top-level object is allowed: anything but space or comments after its end fails.
    void ReadRoot(DfmVisitor& visitor) {
        SkipSpace();
        ReadObject(visitor);
        SkipSpace();
        if (pos_ < s_.size()) Fail("text after the last 'end'");
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;

    // line_ is wherever skipping stopped, so the error names the line of the offending token.
    [[noreturn]] void Fail(const std::string& what) const { throw EDfmSyntax(line_, what); }

    // A // comment is consumed up to, not including, its newline, so the newline branch still
    // counts that line.
    void SkipSpace() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // Digits are allowed at the start and '.' anywhere, so "a.b" or "2x" reads as one name.
    static bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

    std::string Ident() {
        SkipSpace();
        std::size_t start = pos_;
        while (pos_ < s_.size() && IdentChar(s_[pos_])) ++pos_;
        if (start == pos_) Fail("name expected");
        return std::string(s_.substr(start, pos_ - start));
    }

    void Expect(char c) {
        SkipSpace();
        if (pos_ >= s_.size() || s_[pos_] != c) Fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    bool Peek(char c) {
        SkipSpace();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    // Callers have already skipped space, so line_ here is the line of the "object" word itself.
    void ReadObject(DfmVisitor& visitor) {
        const int line = line_;
        if (Ident() != "object") Fail("'object' expected");
        const std::string name = Ident();
        Expect(':');
        visitor.BeginObject(name, Ident(), line);
        for (;;) {
            SkipSpace();
            if (pos_ >= s_.size()) Fail("'end' missing for " + name);
            // Position and line are saved so a nested "object" word can be unread and re-read by
            // the recursive call, which then records its own line.
            std::size_t save = pos_;
            int saveLine = line_;
            std::string word = Ident();
            if (word == "end") {
                visitor.EndObject();
                return;
            }
            if (word == "object") {
                pos_ = save;
                line_ = saveLine;
                ReadObject(visitor);
                continue;
            }
            // Any other word is a property name, so "end" and "object" can never be property
            // names.
            Expect('=');
            visitor.Property(word, ParseValue());
        }
    }

    // One "item Name = value ... end" of a collection.
    DfmObject ParseItem() {
        DfmObject item;
        SkipSpace();
        // Recorded after skipping space, so the item's line is that of its "item" word.
        item.line = line_;
        if (Ident() != "item") Fail("'item' expected");
        for (;;) {
            SkipSpace();
            if (pos_ >= s_.size()) Fail("'end' missing for item");
            std::string word = Ident();
            if (word == "end") return item;
            Expect('=');
            item.properties.emplace_back(word, ParseValue());
        }
    }

    // 'text' pieces and #nn character codes, joined when they touch or by '+'
    // (which may stand at a line end); pieces apart are separate list strings.
    std::string StringValue() {
        // For example 'a'#65 + 'b' gives "aAb", and a doubled quote inside gives one quote; 'a''b'
        // is therefore "a'b", not two pieces.
        std::string out;
        SkipSpace();
        for (;;) {
            if (pos_ < s_.size() && s_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // A string may not run past its line.
                    if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("unterminated string");
                    char c = s_[pos_++];
                    if (c == '\'') {
                        if (pos_ < s_.size() && s_[pos_] == '\'') {
                            out += '\'';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    out += c;
                }
            } else if (pos_ < s_.size() && s_[pos_] == '#') {
                ++pos_;
                std::size_t start = pos_;
                while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
                if (start == pos_) Fail("character code expected after '#'");
                // Leading zeros aside, more than three digits is above 255
                // and would overflow a conversion.
                std::string_view digits = s_.substr(start, pos_ - start);
                while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
                // For example #0065 trims to "65" and gives 'A', #000 trims to "0", and #1234 has
                // four digits, becomes 256 and fails.
                const int code = digits.size() > 3 ? 256 : std::stoi(std::string(digits));
                if (code > 255) Fail("character code above 255");
                out += static_cast<char>(code);
            } else {
                // Neither quote nor '#': look past space for '+'. Without one, position and line
                // are restored so the caller skips that space again without counting its newlines
                // twice.
                std::size_t save = pos_;
                int saveLine = line_;
                SkipSpace();
                if (pos_ < s_.size() && s_[pos_] == '+') {
                    ++pos_;
                    SkipSpace();
                    continue;
                }
                pos_ = save;
                line_ = saveLine;
                return out;
            }
        }
    }

    DfmValue ParseValue() {
        SkipSpace();
        if (pos_ >= s_.size()) Fail("value expected");
        DfmValue v;
        v.line = line_;
        char c = s_[pos_];
        if (c == '\'' || c == '#') {
            v.kind = DfmValue::Kind::String;
            v.text = StringValue();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = DfmValue::Kind::Integer;
            std::size_t start = pos_++;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            std::string digits(s_.substr(start, pos_ - start));
            if (digits == "-") Fail("number expected");
            try {
                v.integer = std::stoll(digits);
            } catch (const std::out_of_range&) {
                Fail("number " + digits + " out of range");
            }
        } else if (c == '[') {
            ++pos_;
            v.kind = DfmValue::Kind::Set;
            while (!Peek(']')) {
                v.items.push_back(Ident());
                if (!Peek(']')) Expect(',');
            }
            Expect(']');
        } else if (c == '(') {
            ++pos_;
            v.kind = DfmValue::Kind::List;
            while (!Peek(')')) {
                SkipSpace();
                if (pos_ >= s_.size() || (s_[pos_] != '\'' && s_[pos_] != '#')) Fail("string expected in list");
                v.items.push_back(StringValue());
            }
            Expect(')');
        } else if (c == '<') {
            ++pos_;
            v.kind = DfmValue::Kind::Collection;
            while (!Peek('>')) v.collection.push_back(ParseItem());
            Expect('>');
        } else {
            // Anything else must be a name, such as True; a character that cannot start one fails
            // with "name expected".
            v.kind = DfmValue::Kind::Ident;
            v.text = Ident();
        }
        return v;
    }
};

// This is a plain rtl::Exception without a line, since it is raised after parsing, when a value is
// read as the wrong kind.
[[noreturn]] void WrongKind(std::string_view prop, const char* wanted) {
    throw rtl::Exception("Property " + std::string(prop) + ": " + wanted + " expected");
}

} // namespace

DfmValue::DfmValue() = default;
DfmValue::DfmValue(const DfmValue&) = default;
DfmValue::DfmValue(DfmValue&&) noexcept = default;
DfmValue& DfmValue::operator=(const DfmValue&) = default;
DfmValue& DfmValue::operator=(DfmValue&&) noexcept = default;
DfmValue::~DfmValue() = default;

long long DfmValue::AsInteger(std::string_view prop) const {
    if (kind != Kind::Integer) WrongKind(prop, "number");
    return integer;
}

// The ±1000000 bound keeps the int cast exact; 2000000 throws even though it fits a long long.
int DfmValue::AsInt(std::string_view prop) const {
    long long n = AsInteger(prop);
    if (n < -1000000 || n > 1000000) throw rtl::Exception("Property " + std::string(prop) + ": number out of range");
    return static_cast<int>(n);
}

const std::string& DfmValue::AsString(std::string_view prop) const {
    if (kind != Kind::String) WrongKind(prop, "string");
    return text;
}

const std::string& DfmValue::AsIdent(std::string_view prop) const {
    if (kind != Kind::Ident) WrongKind(prop, "name");
    return text;
}

// Only the exact names True and False are accepted: true, 1 or the string 'True' throw.
bool DfmValue::AsBool(std::string_view prop) const {
    if (kind == Kind::Ident && std::string_view(text) == "True") return true;
    if (kind == Kind::Ident && std::string_view(text) == "False") return false;
    WrongKind(prop, "True or False");
}

const std::vector<std::string>& DfmValue::AsSet(std::string_view prop) const {
    if (kind != Kind::Set) WrongKind(prop, "set");
    return items;
}

const std::vector<std::string>& DfmValue::AsList(std::string_view prop) const {
    if (kind != Kind::List) WrongKind(prop, "list of strings");
    return items;
}

const std::vector<DfmObject>& DfmValue::AsCollection(std::string_view prop) const {
    if (kind != Kind::Collection) WrongKind(prop, "collection");
    return collection;
}

// Each call gets a fresh Parser, so no position or line count carries over between texts.
void ReadDfm(std::string_view text, DfmVisitor& visitor) { Parser(text).ReadRoot(visitor); }

namespace {
// The first BeginObject fills root; each later one appends a child to the innermost open object.
class TreeBuilder : public DfmVisitor {
public:
    DfmObject root;

    void BeginObject(const std::string& name, const std::string& className, int line) override {
        DfmObject* obj = open_.empty() ? &root : &open_.back()->children.emplace_back();
        obj->name = name;
        obj->className = className;
        obj->line = line;
        open_.push_back(obj);
    }
    void Property(const std::string& name, DfmValue&& value) override {
        open_.back()->properties.emplace_back(name, std::move(value));
    }
    // ReadObject pairs every BeginObject with one EndObject, so open_ is never empty here.
    void EndObject() override { open_.pop_back(); }

private:
    // The objects being read, outermost first. A parent's children vector
    // grows only while no child of it is open, so these pointers stay valid.
    std::vector<DfmObject*> open_;
};
} // namespace

// On a syntax error the exception propagates and no partial tree is returned.
DfmObject ParseDfm(std::string_view text) {
    TreeBuilder builder;
    ReadDfm(text, builder);
    return std::move(builder.root);
}

} // namespace dfm
