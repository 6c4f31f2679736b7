#include "platform/forms/control_fonts.h"

#include <QFontMetricsF>
#include <QStringList>

namespace platform {

namespace {

struct FontFamilyGroup {
  QStringList names;     // Windows names, lower case
  QStringList standIns;  // installed families to fall back to, best first
  QFont::StyleHint hint;
};

const FontFamilyGroup& GroupFor(const QString& family) {
  static const FontFamilyGroup kSans{{"ms sans serif", "microsoft sans serif", "arial", "tahoma",
                                      "verdana", "lucida sans unicode", "segoe ui"},
                                     {"Liberation Sans", "DejaVu Sans"},
                                     QFont::SansSerif};
  static const FontFamilyGroup kMono{
      {"courier new", "courier", "lucida console", "consolas", "fixedsys"},
      {"Liberation Mono", "DejaVu Sans Mono"},
      QFont::Monospace};
  static const FontFamilyGroup kSerif{{"times new roman", "times", "georgia", "ms serif"},
                                      {"Liberation Serif", "DejaVu Serif"},
                                      QFont::Serif};
  const QString key = family.trimmed().toLower();
  if (kMono.names.contains(key)) return kMono;
  if (kSerif.names.contains(key)) return kSerif;
  return kSans;
}

}  // namespace

QFont MakeFont(const QString& family, double pointSize, bool bold) {
  const FontFamilyGroup& group = GroupFor(family);
  QStringList families{family};
  for (const QString& standIn : group.standIns) {
    if (standIn.compare(family, Qt::CaseInsensitive) != 0) families << standIn;
  }
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(group.hint);
  font.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
  font.setBold(bold);
  return font;
}

QFont FitFontToWidth(QFont font, const QString& text, double room) {
  constexpr double kSmallestPoints = 5.0;
  if (font.pointSizeF() <= 0) return font;
  while (font.pointSizeF() - 0.5 >= kSmallestPoints &&
         QFontMetricsF(font).horizontalAdvance(text) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  return font;
}

}  // namespace platform
