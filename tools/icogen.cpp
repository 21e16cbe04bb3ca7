// icogen: puts the program icon's PNG pictures, one per drawn size, into one
// Windows icon file (.ico) at build time, each picture kept as PNG (Windows
// reads PNG icon images since Vista), so the exe carries every size.
//
//   icogen <output.ico> <picture.png>...
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "writewhole.h"

namespace {

struct Picture {
    std::string bytes;
    std::uint32_t width = 0, height = 0;
};

std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icogen <output.ico> <picture.png>...\n";
        return 2;
    }
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        Picture p;
        p.bytes.assign(std::istreambuf_iterator<char>(in), {});
        // The signature, then the IHDR chunk first: its width and height.
        if (p.bytes.size() < 24 || p.bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
            p.bytes.compare(12, 4, "IHDR") != 0) {
            std::cerr << argv[i] << ": not a PNG picture\n";
            return 1;
        }
        p.width = BigEndian32(p.bytes, 16);
        p.height = BigEndian32(p.bytes, 20);
        if (p.width == 0 || p.width > 256 || p.height == 0 || p.height > 256) {
            std::cerr << argv[i] << ": an icon picture is 1 to 256 pixels wide and high\n";
            return 1;
        }
        pictures.push_back(std::move(p));
    }
    std::string out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon
    Put16(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (const Picture& p : pictures) {
        out += static_cast<char>(p.width == 256 ? 0 : p.width); // 0 stands for 256
        out += static_cast<char>(p.height == 256 ? 0 : p.height);
        out += '\0'; // no palette
        out += '\0';
        Put16(out, 1);  // planes
        Put16(out, 32); // bits per pixel
        Put32(out, static_cast<std::uint32_t>(p.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(p.bytes.size());
    }
    for (const Picture& p : pictures) out += p.bytes;
    if (!gen::WriteWhole(argv[1], out)) {
        std::cerr << argv[1] << ": cannot write\n";
        return 1;
    }
    return 0;
}
