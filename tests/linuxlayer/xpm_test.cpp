// Pictures kept as XPM text: the rows of the text, the picture decoded from
// them, and the build-time tool that fails on a picture it cannot read.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/vcl/xpm.h"

namespace fs = std::filesystem;
using vcl::DecodeXpm;
using vcl::XpmRows;

namespace {

// XPM text holding these rows as its strings.
std::string Xpm(const std::vector<std::string>& rows) {
    // Builds the header comment and array declaration that a C source picture has; the array name
    // is never looked at.
    std::string text = "/* XPM */\nstatic const char *p[] = {\n";
    // Rows are written between quotes without escaping, so a row passed here must not hold a quote
    // or a backslash.
    for (const std::string& row : rows) text += "\"" + row + "\",\n";
    // The comma after the last string is kept, so the readers must accept a trailing comma before
    // the closing brace.
    return text + "};\n";
}

} // namespace

// XpmRows works on the C text alone: it returns the contents of each string literal in order,
// unescaped, and skips the declaration and comments around them.
TEST(XpmRows, TakesTheStringsInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"/* XPM */\nstatic const char *p[] = {\n\"2 1 1 1\",\n\". c #000080\",\n\"..\"};\n",
         {"2 1 1 1", ". c #000080", ".."}},
        // Comments are skipped even when they hold quotes; strings may share a line.
        {"/* \"not\" a row */ \"a\", /* \"b\" */ \"c\"", {"a", "c"}},
        // In a string, a comment opener is text, and \" \\ are escapes.
        {"\"/* x */\" \"q\\\"q\" \"b\\\\s\" \"\"", {"/* x */", "q\"q", "b\\s", ""}},
    };
    // The whole vector is compared, so an extra or a missing row also fails.
    for (const Case& c : cases) EXPECT_EQ(XpmRows(c.text), c.rows) << c.text;
}

// The inputs are empty text, a declaration with no strings, an unterminated string, a string
// broken by a newline, and an unclosed comment. Each must throw rather than return a shorter list.
TEST(XpmRows, RefusesTextThatIsNotAPicture) {
    for (const char* text : {"", "static char* p[] = {};", "\"ab", "\"a\nb\"", "\"a\" /* open"})
        EXPECT_THROW(XpmRows(text), rtl::Exception) << text;
}

TEST(DecodeXpm, GivesThePaletteInListedOrderAndAnIndexPerPixel) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int width, height;
        std::vector<std::uint32_t> palette;
        std::vector<std::uint8_t> pixels;
    };
    // First case: the header "3 2 3 2 " means 3 wide, 2 high, 3 colours, 2 characters per pixel.
    // The keys "  ", ".a", "b." get indices 0, 1, 2. Row "  .ab." splits as "  ", ".a", "b."
    // giving 0, 1, 2, and "b..a  " gives 2, 1, 0. None decodes to all zero bits, and colours are
    // opaque with 0xFF in the top byte. Second case: two extra header numbers are allowed, #F0a
    // widens to FF00AA, the c entry is found among s, m and g4, and Cyan is matched regardless of
    // case.
    const Case cases[] = {
        {"two characters per pixel, one of them a space, and None transparent",
         {"3 2 3 2 ", "   c None", ".a c #000080", "b. c white", "  .ab.", "b..a  "},
         3,
         2,
         {0x00000000u, 0xFF000080u, 0xFFFFFFFFu},
         {0, 1, 2, 2, 1, 0}},
        {"#RGB, letter case, and the colour entry among other keys",
         {"2 1 2 1 0 0", ". s background m white c #F0a", "x c Cyan g4 gray", "x."},
         2,
         1,
         {0xFFFF00AAu, 0xFF00FFFFu},
         {1, 0}},
    };
    for (const Case& c : cases) {
        // Each case goes through the Xpm text wrapper, so decoding is tested from source text
        // rather than from ready rows.
        const vcl::XpmPicture picture = DecodeXpm(Xpm(c.rows));
        EXPECT_EQ(picture.width, c.width) << c.what;
        EXPECT_EQ(picture.height, c.height) << c.what;
        EXPECT_EQ(picture.palette, c.palette) << c.what;
        EXPECT_EQ(picture.pixels, c.pixels) << c.what;
    }
}

TEST(DecodeXpm, RefusesWhatItCannotReadAndSaysWhere) {
    // Builds 257 distinct three-digit keys, "000" to "256", which is one more than the 256 palette
    // entries the decoder accepts.
    std::vector<std::string> manyColours = {"1 1 257 3"};
    for (int n = 0; n < 257; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "%03d", n);
        manyColours.push_back(std::string(key) + " c #000000");
    }
    // One pixel row holding one 3-character pixel, so the colour count is the only fault in this
    // picture.
    manyColours.push_back("000");
    struct Case {
        std::vector<std::string> rows;
        const char* message;
    };
    // Each case has a single fault. For example, the second is 2 pixels wide at 2 characters each,
    // so a row needs 4 characters but has 3.
    const Case cases[] = {
        {{"2 2 1 1", ". c #000000", "..", "."}, "pixel row 2 is 1 characters long, not 2"},
        {{"2 1 1 2", ".. c #000000", "..."}, "pixel row 1 is 3 characters long, not 4"},
        {manyColours, "257 colours; at most 256"},
        {{"1 1 1 1", ". c green", "."}, "colour 1: unknown colour \"green\""},
        {{"1 1 1 1", ". c rgb:ff/00/00", "."}, "unknown colour \"rgb:ff/00/00\""},
        {{"1 1 1 1", ". c #12345", "."}, "\"#12345\" is not #RGB or #RRGGBB"},
        {{"1 1 1 1", ". c #12G", "."}, "\"#12G\" is not a hexadecimal colour"},
        {{"1 1 1 1", ". m white", "."}, "colour 1: no \"c\" colour entry"},
        {{"1 1 2 1", ". c None", ". c #000000", "."}, "colour 2: pixel characters \".\" listed twice"},
        {{"2 1 1 1", ". c None", ".x"}, "pixel row 1: pixel \"x\" has no colour"},
        {{"1 2 1 1", ". c None", "."}, "1 pixel rows, the header says 2"},
        {{"1 1 1 1", ". c None", ".", "."}, "2 pixel rows, the header says 1"},
        {{"1 1 3 1", ". c None", "x c None"}, "2 colour rows, the header says 3"},
        {{"16 16 x 1", ". c None"}, "is not \"width height colours characters-per-pixel\""},
        {{"0 1 1 1", ". c None"}, "is not \"width height colours characters-per-pixel\""},
    };
    // A successful decode counts as a failure. The message is matched with find, so text around
    // the fragment does not matter.
    for (const Case& c : cases) {
        try {
            DecodeXpm(Xpm(c.rows));
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The build runs picgen over every picture; one it cannot read must stop the
// build with the file and the fault named, leaving no half-written source.
TEST(Picgen, FailsOnAPictureItCannotReadAndNamesIt) {
    // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/tolvane-picgen-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    // Each ofstream is a temporary that is closed at the end of its statement, so the file is
    // complete before picgen reads it.
    std::ofstream(dir / "good.xpm") << Xpm({"2 1 2 1", ". c None", "x c #102030", ".x"});
    // The second pixel row here is one character short, which is the message expected from picgen
    // below.
    std::ofstream(dir / "bad.xpm") << Xpm({"2 2 1 1", ". c None", "..", "."});
    const fs::path out = dir / "pictures.cpp";

    // Runs picgen with the output path first and the inputs after it, with stderr merged into the
    // captured text. It returns the exit code, or -1 when the child did not exit normally, such as
    // when it was killed by a signal.
    auto run = [&](const std::vector<std::string>& files, std::string& output) {
        // Leak reports are turned off for the child, so a sanitizer build of picgen cannot change
        // its exit status.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TOLVANE_PICGEN) + " " + out.string();
        for (const std::string& f : files) command += " " + (dir / f).string();
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        char buffer[512];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    std::string output;
    EXPECT_EQ(run({"good.xpm"}, output), 0) << output;
    std::ifstream generated(out);
    const std::string source((std::istreambuf_iterator<char>(generated)), std::istreambuf_iterator<char>());
    // The generated entry starts with the file name, width 2, height 1 and then 2 colours.
    EXPECT_NE(source.find("{\"good.xpm\", 2, 1, 2, "), std::string::npos) << source;

    output.clear();
    // good.xpm comes first, so output already built for a readable picture must be dropped: the
    // exit code is 1 and pictures.cpp must not exist.
    EXPECT_EQ(run({"good.xpm", "bad.xpm"}, output), 1);
    EXPECT_NE(output.find("bad.xpm: XPM picture: pixel row 2 is 1 characters long, not 2"), std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(out));

    // The program icon's PNG pictures: a palette while they have at most 256
    // colours (the sharp small sizes), else one ARGB word per pixel (the
    // smoothed edges of the larger ones); a file that is no PNG stops the build.
    const fs::path icons = fs::path(TOLVANE_PICTURES_DIR) / "icons";
    // The icons are copied so that every input picgen reads is in the temporary directory.
    fs::copy_file(icons / "tolvane-22.png", dir / "tolvane-22.png");
    fs::copy_file(icons / "tolvane-48.png", dir / "tolvane-48.png");
    std::ofstream(dir / "text.png") << "not a picture";
    output.clear();
    EXPECT_EQ(run({"tolvane-22.png", "tolvane-48.png"}, output), 0) << output;
    std::ifstream icon(out);
    const std::string iconSource((std::istreambuf_iterator<char>(icon)), std::istreambuf_iterator<char>());
    // The array suffix follows each file's position in the list: the 22-pixel icon, first, gets
    // palette and index arrays and a null ARGB pointer, while the 48-pixel icon, second, gets only
    // argb1.
    EXPECT_NE(iconSource.find("{\"tolvane-22.png\", 22, 22, 8, colours0, pixels0, nullptr}"), std::string::npos);
    EXPECT_NE(iconSource.find("{\"tolvane-48.png\", 48, 48, 0, nullptr, nullptr, argb1}"), std::string::npos);
    output.clear();
    // text.png comes after a readable PNG, so this also checks that no partial output is left
    // behind.
    EXPECT_EQ(run({"tolvane-22.png", "text.png"}, output), 1);
    EXPECT_NE(output.find("text.png: cannot be read as a PNG picture"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}
