#include "platform/qt/qtconvert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <map>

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
        QImage image(data->pixels, data->width, data->height, data->BytesPerLine(), QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(data->colours, data->colours + data->colourCount));
        pixmap = QPixmap::fromImage(image);
    }
    return pictures.emplace(name, pixmap).first->second;
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont f = QApplication::font();
    const QStringList& families = Families(font.Name);
    if (families.size() == 1) f.setFamily(families.front());
    else f.setFamilies(families);
    if (font.Name == "Times New Roman") f.setStyleHint(QFont::Serif);
    if (font.Height < 0) f.setPixelSize(-font.Height);
    else if (font.Height > 0) f.setPixelSize(font.Height * 3 / 4 + 1);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

QSize GlyphSize(const TGlyph& glyph) {
    const QPixmap& all = Picture(glyph.Resource);
    return {all.width() / glyph.NumGlyphs, all.height()};
}

QIcon ToQIcon(const TGlyph& glyph) {
    QIcon out;
    const QPixmap& all = Picture(glyph.Resource);
    if (all.isNull()) return out;
    int w = all.width() / glyph.NumGlyphs;
    out.addPixmap(all.copy(0, 0, w, all.height()), QIcon::Normal);
    if (glyph.NumGlyphs >= 2) out.addPixmap(all.copy(w, 0, w, all.height()), QIcon::Disabled);
    return out;
}

QIcon ToQIcon(const TIcon& icon) {
    QIcon out;
    for (const std::string& name : icon.Resources()) {
        const QPixmap& pixmap = Picture(name);
        if (!pixmap.isNull()) out.addPixmap(pixmap);
    }
    return out;
}

} // namespace vcl::qt
