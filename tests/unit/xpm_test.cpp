// Pictures kept as XPM text: the rows handed to the decoder, and that every
// picture compiled into the program is a well-formed XPM.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/xpm.h"

using vcl::XpmRows;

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
    for (const Case& c : cases) EXPECT_EQ(XpmRows(c.text), c.rows) << c.text;
}

TEST(XpmRows, RefusesTextThatIsNotAPicture) {
    for (const char* text : {"", "static char* p[] = {};", "\"ab", "\"a\nb\"", "\"a\" /* open"})
        EXPECT_THROW(XpmRows(text), vcl::Exception) << text;
}

// Every .xpm resource: the header's width, height, colours and characters
// per pixel agree with the rows that follow, which the decoder relies on.
TEST(XpmRows, EveryPictureOfTheProgramIsWellFormed) {
    int pictures = 0;
    for (const vcl::EmbeddedResource* r = vcl::kEmbeddedResources; r->name; ++r) {
        std::string name = r->name;
        if (!name.ends_with(".xpm")) continue;
        ++pictures;
        auto rows = XpmRows(vcl::FindResource(name));
        int width = 0, height = 0, colours = 0, perPixel = 0;
        std::istringstream(rows[0]) >> width >> height >> colours >> perPixel;
        ASSERT_GT(width * height * colours * perPixel, 0) << name;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(1 + colours + height)) << name;
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(rows[1 + colours + y].size(), static_cast<std::size_t>(width * perPixel)) << name << " row " << y;
    }
    EXPECT_GT(pictures, 0);
}
