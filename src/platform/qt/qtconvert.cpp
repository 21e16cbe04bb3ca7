#include "platform/qt/qtconvert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

#include "platform/vcl/pictures.h"

namespace vcl::qt {

namespace {

// The families a font name stands for, best first. The layouts were measured
// with these fonts; faces with the same metrics (Debian's fonts-liberation2)
// come first so that texts fit their controls.
QStringList Candidates(const std::string& name) {
    if (name == "Default" || name == "MS Sans Serif")
        return {"Liberation Sans", "Arimo", "Arial", QApplication::font().family()};
    if (name == "Times New Roman") return {"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman"};
    return {ToQ(name)};
}

// The one installed family for a font name, or its whole list when none of
// them is installed. Handing Qt a list makes it match every family of the
// list, some through fontconfig's substitutions, each time a font resolves;
// one family that is known to be there costs a single lookup.
const QStringList& Families(const std::string& name) {
    static std::map<std::string, QStringList> resolved;
    auto it = resolved.find(name);
    if (it != resolved.end()) return it->second;
    const QStringList candidates = Candidates(name);
    QStringList families = candidates;
    if (candidates.size() > 1) {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : candidates) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                families = {family};
                break;
            }
        }
    }
    return resolved.emplace(name, families).first->second;
}

// Each picture made once, when something first shows it, from the pixel data
// the build made of it: an 8-bit image read over that data where it lies,
// converted once into the pixmap. No picture text is parsed and Qt's image
// reader, which would look for and load image-format plugins, is never asked.
// The pixmaps go with the application object.
const QPixmap& Picture(const std::string& name) {
    static std::map<std::string, QPixmap> pictures;
    static const bool cleanup = (qAddPostRoutine([] { pictures.clear(); }), true);
    (void)cleanup;
    auto it = pictures.find(name);
    if (it != pictures.end()) return it->second;
    QPixmap pixmap; // a picture the program does not have shows as none
    if (const PictureData* data = FindPicture(name)) {
        if (data->argb) {
            pixmap = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(data->argb), data->width, data->height,
                                               data->BytesPerLine(), QImage::Format_ARGB32));
        } else {
            QImage image(data->pixels, data->width, data->height, data->BytesPerLine(), QImage::Format_Indexed8);
            image.setColorTable(QList<QRgb>(data->colours, data->colours + data->colourCount));
            pixmap = QPixmap::fromImage(image);
        }
    }
    return pictures.emplace(name, pixmap).first->second;
}

// A picture of an icon, kept as unpremultiplied ARGB: a window's icon and
// a StatusNotifierItem host's pixmaps are made of these pixels as they are,
// each window's at its creation, so no conversion is made for them there
// (and the half-transparent edges of the larger pictures stay exact).
const QPixmap& IconPicture(const PictureData& data) {
    static std::map<const PictureData*, QPixmap> pictures;
    static const bool cleanup = (qAddPostRoutine([] { pictures.clear(); }), true);
    (void)cleanup;
    auto it = pictures.find(&data);
    if (it != pictures.end()) return it->second;
    QImage image;
    if (data.argb) {
        image = QImage(reinterpret_cast<const uchar*>(data.argb), data.width, data.height, data.BytesPerLine(),
                       QImage::Format_ARGB32);
    } else {
        QImage indexed(data.pixels, data.width, data.height, data.BytesPerLine(), QImage::Format_Indexed8);
        indexed.setColorTable(QList<QRgb>(data.colours, data.colours + data.colourCount));
        image = indexed.convertToFormat(QImage::Format_ARGB32);
    }
    return pictures.emplace(&data, QPixmap::fromImage(image, Qt::NoFormatConversion)).first->second;
}

// Whether the desktop's icon theme (hicolor, which every theme falls back to)
// holds an icon of that name in one of the XDG data folders, where panels
// look for it: the program was installed.
bool InTheme(const char* name) {
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home)
        folders.emplace_back(home);
    else if (const char* h = std::getenv("HOME"); h && *h)
        folders.push_back(std::string(h) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& folder : folders)
        for (const char* place : {"scalable/apps/%s.svg", "48x48/apps/%s.png", "32x32/apps/%s.png", "22x22/apps/%s.png",
                                  "16x16/apps/%s.png"}) {
            char file[256];
            std::snprintf(file, sizeof file, place, name);
            if (access((folder + "/icons/hicolor/" + file).c_str(), R_OK) == 0) return true;
        }
    return false;
}

// An icon of several drawn sizes, each picture decoded when a size first asks
// for it (a window's icon names every size to the window manager; a tray
// paints one; a StatusNotifierItem host is sent each up to 64 pixels).
class PictureIcon final : public QIconEngine {
public:
    PictureIcon(std::vector<const PictureData*> pictures, const char* themeName)
        : pictures_(std::move(pictures)), themeName_(themeName) {}

    QIconEngine* clone() const override { return new PictureIcon(*this); }
    QString key() const override { return QStringLiteral("tolvane-pictures"); }
    bool isNull() override { return pictures_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const PictureData* p : pictures_) sizes.append(QSize(p->width, p->height));
        return sizes;
    }

    // The size pixmap() gives for a slot: the picture's own, or the slot's
    // side when the slot is smaller than every picture.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const PictureData* p = Best(size);
        if (!p) return {};
        const int side = std::min(Side(size), p->width);
        return {side, side};
    }

    // The picture as drawn, pixel for pixel: the artist drew each size for
    // its slot, and a smoothed picture blurs the one-pixel outlines and mixes
    // its few colours into many. Only a slot smaller than the smallest
    // picture gets a scaled one, and then by dropping pixels (not blending
    // them) from the smallest, whose shapes are the simplest and survive it
    // best, so that every pixel keeps a colour the artist chose.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const PictureData* p = Best(size);
        if (!p) return {};
        QPixmap pixmap = IconPicture(*p);
        const int side = Side(size);
        if (pixmap.width() > side) pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (mode != QIcon::Normal) {
            // Disabled and selected looks as the style makes them of any picture.
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    // At the device's pixels, centred in the rect and never stretched over
    // it: a tray of 22 pixels at a scale factor of 2 has 44 device pixels and
    // shows the 32-pixel picture with 6 pixels around it, not the 22 enlarged.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        const QSize slot = (QSizeF(rect.size()) * ratio).toSize();
        QPixmap pixmap = this->pixmap(slot, mode, state);
        if (pixmap.isNull()) return;
        pixmap.setDevicePixelRatio(ratio);
        // Whole device pixels around it, so that no picture pixel straddles two.
        const QPointF offset((slot.width() - pixmap.width()) / 2, (slot.height() - pixmap.height()) / 2);
        painter->drawPixmap(QPointF(rect.topLeft()) + offset / ratio, pixmap);
    }

    QString iconName() override {
        if (!themeName_) return {};
        static std::map<std::string, bool> installed; // asked once per run: an install does not come and go
        auto it = installed.find(themeName_);
        if (it == installed.end()) it = installed.emplace(themeName_, InTheme(themeName_)).first;
        return it->second ? QString::fromLatin1(themeName_) : QString();
    }

private:
    static int Side(const QSize& size) { return std::max(0, std::min(size.width(), size.height())); }

    // The largest picture that fits the smaller side asked for, else (a slot
    // smaller than every picture) the smallest.
    const PictureData* Best(const QSize& size) const {
        const int side = Side(size);
        const PictureData* best = nullptr;
        const PictureData* smallest = nullptr;
        for (const PictureData* p : pictures_) {
            if (!smallest || p->width < smallest->width) smallest = p;
            if (p->width <= side && (!best || p->width > best->width)) best = p;
        }
        return best ? best : smallest;
    }

    std::vector<const PictureData*> pictures_;
    const char* themeName_;
};

} // namespace

QFont ToQFont(const TFont& font) {
    QFont f = QApplication::font();
    const QStringList& families = Families(font.Name);
    if (families.size() == 1)
        f.setFamily(families.front());
    else
        f.setFamilies(families);
    if (font.Name == "Times New Roman") f.setStyleHint(QFont::Serif);
    if (font.Height < 0)
        f.setPixelSize(-font.Height);
    else if (font.Height > 0)
        f.setPixelSize(font.Height * 3 / 4 + 1);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

QSize GlyphSize(const TGlyph& glyph) {
    const QPixmap& all = Picture(glyph.Resource);
    return {all.width() / glyph.NumGlyphs, all.height()};
}

QPixmap ToQPixmap(const std::string& pictureName) { return Picture(pictureName); }

QIcon ToQIcon(const TGlyph& glyph) {
    QIcon out;
    const QPixmap& all = Picture(glyph.Resource);
    if (all.isNull()) return out;
    int w = all.width() / glyph.NumGlyphs;
    out.addPixmap(all.copy(0, 0, w, all.height()), QIcon::Normal);
    if (glyph.NumGlyphs >= 2) out.addPixmap(all.copy(w, 0, w, all.height()), QIcon::Disabled);
    return out;
}

QIcon ToQIcon(const TIcon& icon, const char* themeName) {
    std::vector<const PictureData*> pictures;
    for (const std::string& name : icon.Resources())
        if (const PictureData* p = FindPicture(name)) pictures.push_back(p);
    if (pictures.empty()) return {};
    return QIcon(new PictureIcon(std::move(pictures), themeName));
}

} // namespace vcl::qt
