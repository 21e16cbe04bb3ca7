// The program icon in a slot of any size: the largest drawn picture that fits,
// pixel for pixel and centred; a slot below every picture gets the smallest
// one shrunk without mixing its colours.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/qtconvert.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/pictures.h"

// Sizes in failures as sizes, not as bytes.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace {

// The pictures the program icon is drawn in, as the Qt backend names them.
const std::vector<std::string> kPictures = {"tolvane16.xpm", "tolvane-22.png", "tolvane-24.png",
                                            "tolvane32.xpm", "tolvane-48.png", "tolvane-64.png"};

const char* PictureOfSide(int side) {
    for (const std::string& name : kPictures)
        if (vcl::FindPicture(name)->width == side) return vcl::FindPicture(name)->name;
    return nullptr;
}

// A drawn picture straight from its pixel data, premultiplied as painted
// pixels are, so that the two compare word for word.
QImage Drawn(int side) {
    const vcl::PictureData* p = vcl::FindPicture(PictureOfSide(side));
    QImage image;
    if (p->argb) {
        image = QImage(reinterpret_cast<const uchar*>(p->argb), p->width, p->height, p->BytesPerLine(),
                       QImage::Format_ARGB32)
                    .copy();
    } else {
        image = QImage(p->pixels, p->width, p->height, p->BytesPerLine(), QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(p->colours, p->colours + p->colourCount));
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSet<QRgb> Colours(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) colours.insert(argb.pixel(x, y));
    return colours;
}

// The icon painted into a transparent slot as a tray paints it, copying its
// pixels rather than blending them, so that what is left of the slot stays
// transparent and the picture's pixels come out as they are.
QImage Painted(const QIcon& icon, QSize slot, qreal ratio = 1) {
    QImage image((QSizeF(slot) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    icon.paint(&painter, QRect(QPoint(0, 0), slot));
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

// Whether the image holds the picture at (left, top) and nothing anywhere else.
::testing::AssertionResult HoldsAt(const QImage& image, const QImage& picture, int left, int top) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= left && y >= top && x < left + picture.width() && y < top + picture.height();
            const QRgb want = inside ? picture.pixel(x - left, y - top) : 0;
            if (image.pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y) << ", not " << want;
        }
    return ::testing::AssertionSuccess();
}

struct Slot {
    QSize size;
    int picture; // the side of the drawn picture that shows
    int shown;   // the side it shows at
};

const Slot kSlots[] = {
    {{12, 12}, 16, 12}, // below every picture: the smallest, shrunk
    {{16, 16}, 16, 16}, {{18, 18}, 16, 16}, {{20, 20}, 16, 16}, {{22, 22}, 22, 22}, {{23, 23}, 22, 22},
    {{24, 24}, 24, 24}, {{30, 30}, 24, 24}, {{32, 32}, 32, 32}, {{40, 40}, 32, 32}, {{48, 48}, 48, 48},
    {{64, 64}, 64, 64}, {{96, 96}, 64, 64}, // above every picture: the largest, not enlarged
    {{22, 24}, 22, 22}, {{26, 18}, 16, 16}, // the smaller side decides
};

std::string Name(const Slot& s) { return std::to_string(s.size.width()) + "x" + std::to_string(s.size.height()); }

TEST(ProgramIcon, EachSlotShowsTheLargestPictureThatFitsCentredAsDrawn) {
    vcl::TIcon program(kPictures);
    const QIcon icon = vcl::qt::ToQIcon(program);
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(Name(s));
        const QSize shown(s.shown, s.shown);
        EXPECT_EQ(icon.actualSize(s.size), shown);
        const QPixmap pixmap = icon.pixmap(s.size, 1.0);
        EXPECT_EQ(pixmap.size(), shown);
        const QImage drawn = Drawn(s.picture);
        const QSet<QRgb> palette = Colours(drawn);
        // No colour made by mixing the drawn ones: the picture was not smoothed.
        int mixed = 0;
        for (QRgb c : Colours(pixmap.toImage())) mixed += !palette.contains(c);
        EXPECT_EQ(mixed, 0) << "colours the drawn picture does not have";

        const QImage painted = Painted(icon, s.size);
        const int left = (s.size.width() - s.shown) / 2, top = (s.size.height() - s.shown) / 2;
        if (s.shown == s.picture)
            EXPECT_TRUE(HoldsAt(painted, drawn, left, top));
        else
            EXPECT_TRUE(
                HoldsAt(painted, pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), left, top));
    }
}

// At a scale factor the slot is measured in device pixels: 22 at 2 is 44,
// where the 32-pixel picture fits with 6 pixels on each side.
TEST(ProgramIcon, AScaledSlotShowsThePictureThatFitsItsDevicePixels) {
    vcl::TIcon program(kPictures);
    const QIcon icon = vcl::qt::ToQIcon(program);
    struct Case {
        int slot;
        qreal ratio;
        int picture;
    } cases[] = {{22, 2, 32}, {18, 2, 32}, {24, 2, 48}, {16, 1.5, 24}, {22, 1.5, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " at " + std::to_string(c.ratio));
        const QImage painted = Painted(icon, QSize(c.slot, c.slot), c.ratio);
        const int device = painted.width();
        const int margin = (device - c.picture) / 2;
        EXPECT_TRUE(HoldsAt(painted, Drawn(c.picture), margin, margin));
    }
}

} // namespace
