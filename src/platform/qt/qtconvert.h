#pragma once
// Conversions at the peer boundary: model texts are 8-bit locale text.
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string>

#include <QSize>

#include "platform/vcl/buttons.h"
#include "platform/vcl/graphics.h"

namespace vcl::qt {

inline QString ToQ(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toLocal8Bit().toStdString(); }

QFont ToQFont(const TFont& font);
// The icon's pictures, made from the pixel data compiled into the program,
// each when a size first asks for it: any size shows the largest picture that
// fits it as drawn, centred; only a size below the smallest picture shrinks
// that one. themeName: the name the icon has in the desktop's icon theme,
// which the icon gives (to a StatusNotifierItem host) only while a theme
// holds it.
QIcon ToQIcon(const TIcon& icon, const char* themeName = nullptr);
// A picture of the program (a TImage's bitmap) as drawn, at its own size;
// none for a name the program does not have.
QPixmap ToQPixmap(const std::string& pictureName);
// A button glyph: its first image for the normal state, its second (when it
// has one) for the disabled state.
QIcon ToQIcon(const TGlyph& glyph);
// The size of one image of the glyph.
QSize GlyphSize(const TGlyph& glyph);

} // namespace vcl::qt
