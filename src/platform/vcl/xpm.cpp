#include "platform/vcl/xpm.h"

#include "platform/rtl/exception.h"

namespace vcl {

std::vector<std::string> XpmRows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) throw Exception("XPM picture: comment does not end");
            i = end + 2;
        } else if (text[i] == '"') {
            std::string row;
            ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                row += text[i++];
            }
            if (i >= text.size() || text[i] != '"') throw Exception("XPM picture: string does not end");
            ++i;
            rows.push_back(std::move(row));
        } else {
            ++i;
        }
    }
    if (rows.empty()) throw Exception("XPM picture: no rows");
    return rows;
}

} // namespace vcl
