// picgen: turns the program's pictures (XPM, and the PNG pictures of the
// program icon drawn for the desktop) into pixel data at build time, so that
// the program decodes no picture at start-up. It writes one C++ source
// defining vcl::FindPicture (src/platform/vcl/pictures.h) with, per picture,
// its palette and one index byte per pixel, or, for a picture of more than
// 256 colours (the smoothed edges of the larger icons), one ARGB word per
// pixel. A picture it cannot read fails the build, naming the file and what
// is wrong.
//
//   picgen <output.cpp> <picture.xpm|picture.png>...
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <map>

#include "platform/rtl/exception.h"
#include "platform/vcl/xpm.h"
#include "writewhole.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::Exception("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Numbers, sixteen to a line, so that the generated file stays readable.
template <class T>
void WriteArray(std::ostream& out, const char* decl, const std::string& name, const std::vector<T>& values, bool hex) {
    out << decl << ' ' << name << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ");
        if (hex) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "0x%08Xu", static_cast<unsigned>(values[i]));
            out << buffer;
        } else {
            out << static_cast<unsigned>(values[i]);
        }
        out << ',';
    }
    out << "\n};\n";
}

// A picture as the program carries it: a palette and indexes (argb empty), or
// one ARGB word per pixel.
struct Picture {
    vcl::XpmPicture indexed;
    std::vector<std::uint32_t> argb;
};

// A PNG picture, read with Qt's own reader (no plug-in needed for PNG). Its
// colours are kept exactly: as a palette when there are at most 256 of them.
Picture ReadPng(const std::filesystem::path& file) {
    QImage image(QString::fromStdString(file.string()), "PNG");
    if (image.isNull()) throw rtl::Exception("cannot be read as a PNG picture");
    image = image.convertToFormat(QImage::Format_ARGB32);
    Picture picture;
    picture.indexed.width = image.width();
    picture.indexed.height = image.height();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // Fully transparent pixels are one colour, whatever their RGB.
        for (int x = 0; x < image.width(); ++x) picture.argb.push_back((row[x] >> 24) == 0 ? 0 : row[x]);
    }
    std::map<std::uint32_t, std::size_t> index; // colour -> its place in the palette, in order of appearance
    for (std::uint32_t colour : picture.argb)
        if (index.emplace(colour, index.size()).second) picture.indexed.palette.push_back(colour);
    if (index.size() > 256) {
        picture.indexed.palette.clear();
        return picture;
    }
    for (std::uint32_t colour : picture.argb)
        picture.indexed.pixels.push_back(static_cast<std::uint8_t>(index[colour]));
    picture.argb.clear();
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: picgen <output.cpp> <picture.xpm|picture.png>...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::ostringstream body, table;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path file = argv[i];
        Picture read;
        try {
            // The name goes into the program as a string literal, as it is.
            for (char c : file.filename().string())
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                    throw rtl::Exception("a picture's name may hold only letters, digits, '.', '-' and '_'");
            if (file.extension() == ".png")
                read = ReadPng(file);
            else
                read.indexed = vcl::DecodeXpm(ReadFile(file));
        } catch (const rtl::Exception& e) {
            std::cerr << "picgen: " << file.string() << ": " << e.what() << '\n';
            std::filesystem::remove(output);
            return 1;
        }
        const vcl::XpmPicture& picture = read.indexed;
        const std::string n = std::to_string(i - 2);
        body << "// " << file.filename().string() << ", " << picture.width << "x" << picture.height << "\n";
        table << "    {\"" << file.filename().string() << "\", " << picture.width << ", " << picture.height << ", ";
        if (!read.argb.empty()) {
            WriteArray(body, "const std::uint32_t", "argb" + n, read.argb, true);
            table << "0, nullptr, nullptr, argb" << n << "},\n";
            continue;
        }
        // Rows padded to four bytes: an 8-bit image is read over this data as it is.
        const std::size_t width = static_cast<std::size_t>(picture.width);
        const std::size_t stride = (width + 3) / 4 * 4;
        std::vector<std::uint8_t> padded(stride * static_cast<std::size_t>(picture.height), 0);
        for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y)
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                        padded.begin() + static_cast<std::ptrdiff_t>(y * stride));
        WriteArray(body, "const std::uint32_t", "colours" + n, picture.palette, true);
        WriteArray(body, "alignas(4) const std::uint8_t", "pixels" + n, padded, false);
        table << picture.palette.size() << ", colours" << n << ", pixels" << n << ", nullptr},\n";
    }
    std::ostringstream out;
    out << "// Generated by picgen from the program's pictures: do not edit.\n"
           "#include \"platform/vcl/pictures.h\"\n\n"
           "namespace {\n\n"
        << body.str() << "\nconst vcl::PictureData kPictures[] = {\n"
        << table.str()
        << "};\n\n"
           "} // namespace\n\n"
           "const vcl::PictureData* vcl::FindPicture(std::string_view name) {\n"
           "    for (const PictureData& picture : kPictures)\n"
           "        if (name == picture.name) return &picture;\n"
           "    return nullptr;\n"
           "}\n";
    if (!gen::WriteWhole(output, out.str())) {
        std::cerr << "picgen: " << output.string() << ": cannot be written\n";
        std::filesystem::remove(output);
        return 1;
    }
    return 0;
}
