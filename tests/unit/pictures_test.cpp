// The pictures as the program carries them, made at build time from the XPM
// files: every picture a window or the tray names is there at the size it is
// shown at, and each holds what its file draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "unit/app_fixture.h"

#include "dock/Dock.h"
#include "launch/Searchthenet.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/imagelist.h"
#include "platform/vcl/pictures.h"
#include "platform/vcl/xpm.h"
#include "settings/Settingsform.h"
#include "windows/Creditspage.h"
#include "windows/Egg1.h"
#include "windows/Ping.h"

namespace {

using PicturesTest = AppFixture;

struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }

// The picture's size; a missing picture fails the test and counts as 0x0.
Size SizeOf(const std::string& name, const std::string& where) {
    const vcl::PictureData* picture = vcl::FindPicture(name);
    EXPECT_NE(picture, nullptr) << where << " names \"" << name << "\", which the program does not have";
    return picture ? Size{picture->width, picture->height} : Size{0, 0};
}

TEST_F(PicturesTest, EveryPictureTheWindowsAndTheTrayNameIsThereAtItsSize) {
    Start();
    ShowMainWindow();

    // The tray gets the main window's icon: the program icon in every size it
    // is drawn in, so that no tray or scale factor shows it enlarged or shrunk.
    ASSERT_EQ(backend->trayIcons.size(), 1u);
    const vcl::TIcon* trayIcon = vcl::TIcon::FromHandle(backend->trayIcons.begin()->second.icon);
    ASSERT_NE(trayIcon, nullptr);
    std::vector<Size> traySizes;
    for (const std::string& name : trayIcon->Resources()) traySizes.push_back(SizeOf(name, "the tray icon"));
    EXPECT_EQ(traySizes, (std::vector<Size>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));

    for (vcl::TForm* form :
         std::initializer_list<vcl::TForm*>{Form1, Settings, SearchNet, dockit, Credits, Egg, PingIt}) {
        int named = 0;
        for (vcl::TComponent* c : form->Components()) {
            const std::string where = form->Name + "." + c->Name;
            const vcl::TGlyph* glyph = nullptr;
            if (auto* b = dynamic_cast<vcl::TSpeedButton*>(c)) glyph = &b->Glyph();
            if (auto* b = dynamic_cast<vcl::TBitBtn*>(c)) glyph = &b->Glyph();
            if (glyph && !glyph->Resource.empty()) {
                // NumGlyphs square images side by side, each fitting the button.
                const Size size = SizeOf(glyph->Resource, where);
                EXPECT_EQ(size.width, glyph->NumGlyphs * size.height) << where << " " << size;
                EXPECT_LE(size.height, static_cast<vcl::TControl*>(c)->Height()) << where;
                ++named;
            }
            if (auto* image = dynamic_cast<vcl::TImage*>(c)) {
                // Square pictures, one of them the image's own size.
                bool fits = image->Icon().Empty();
                for (const std::string& name : image->Icon().Resources()) {
                    const Size size = SizeOf(name, where);
                    EXPECT_EQ(size.width, size.height) << where << " " << name;
                    fits = fits || size == Size{image->Width(), image->Height()};
                    ++named;
                }
                EXPECT_TRUE(fits) << where << ": no picture of its icon is the image's size";
                if (!image->Bitmap().empty()) {
                    EXPECT_EQ(SizeOf(image->Bitmap(), where), (Size{image->Width(), image->Height()})) << where;
                    ++named;
                }
            }
            if (auto* list = dynamic_cast<vcl::TImageList*>(c)) {
                for (int i = 0; i < list->Count(); ++i) {
                    EXPECT_EQ(SizeOf(list->Picture(i), where), (Size{list->Width, list->Height})) << where << " " << i;
                    ++named;
                }
            }
        }
        EXPECT_GT(named, 0) << form->Name << ": no picture found; the walk above missed its components";
    }
}

// Each picture the build made holds what its XPM file draws, row by row (the
// padding at each row's end aside), with the colours in the file's order.
TEST(Pictures, EachHoldsWhatItsFileDraws) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TOLVANE_PICTURES_DIR))) {
        if (entry.path().extension() != ".xpm") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const vcl::XpmPicture expected = vcl::DecodeXpm(text.str());
        const vcl::PictureData* built = vcl::FindPicture(name);
        ASSERT_NE(built, nullptr) << name;
        EXPECT_STREQ(built->name, name.c_str());
        ASSERT_EQ((Size{built->width, built->height}), (Size{expected.width, expected.height})) << name;
        EXPECT_EQ(std::vector<std::uint32_t>(built->colours, built->colours + built->colourCount), expected.palette)
            << name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(built->pixels) % 4, 0u) << name;
        for (int y = 0; y < built->height; ++y) {
            const std::uint8_t* row = built->pixels + y * built->BytesPerLine();
            const auto from = expected.pixels.begin() + y * expected.width;
            ASSERT_EQ(std::vector<std::uint8_t>(row, row + built->width),
                      std::vector<std::uint8_t>(from, from + expected.width))
                << name << " row " << y;
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(vcl::FindPicture("no-such-picture.xpm"), nullptr);
}

} // namespace
