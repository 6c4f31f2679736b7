#include "platform/forms/control_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <QStringList>

namespace platform {

namespace {

struct FontFamilyGroup {
  QStringList names;     // Windows names, lower case
  QStringList standIns;  // installed families to fall back to, best first
  QFont::StyleHint hint;
  QStringList narrow;  // the narrow faces of the family, best first (none: no narrow face)
};

// No text is drawn smaller than this: below it letters run together.
constexpr double kSmallestPoints = 8.0;

// A name that is in no list falls to the sans-serif group.
const FontFamilyGroup& GroupFor(const QString& family) {
  static const FontFamilyGroup kSans{{"ms sans serif", "microsoft sans serif", "arial", "tahoma",
                                      "verdana", "lucida sans unicode", "segoe ui"},
                                     {"Liberation Sans", "DejaVu Sans"},
                                     QFont::SansSerif,
                                     {"Liberation Sans Narrow", "Nimbus Sans Narrow"}};
  static const FontFamilyGroup kMono{
      {"courier new", "courier", "lucida console", "consolas", "fixedsys"},
      {"Liberation Mono", "DejaVu Sans Mono"},
      QFont::Monospace,
      {}};
  static const FontFamilyGroup kSerif{{"times new roman", "times", "georgia", "ms serif"},
                                      {"Liberation Serif", "DejaVu Serif"},
                                      QFont::Serif,
                                      {}};
  // Trimmed and lowered, so " Courier New" and "COURIER NEW" both match the mono group.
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
  // A size of 0 or below gives 8, a size of 6 gives 8, and 10.5 stays 10.5.
  font.setPointSizeF(pointSize > 0 ? std::max(pointSize, kSmallestPoints) : 8.0);
  font.setBold(bold);
  return font;
}

QFont NarrowFace(const QFont& font) {
  // Falls back to family() when the font has no family list set.
  const QStringList families =
      font.families().isEmpty() ? QStringList{font.family()} : font.families();
  const FontFamilyGroup& group = GroupFor(families.front());
  QStringList narrow;
  for (const QString& face : group.narrow) {
    if (QFontDatabase::hasFamily(face)) narrow << face;
  }
  if (narrow.isEmpty()) return font;
  QFont f = font;
  f.setFamilies(narrow + families);
  return f;
}

QFont FitFontToWidth(QFont font, const QString& text, double room) {
  if (font.pointSizeF() <= 0) return font;
  const auto fits = [&](const QFont& f) {
    return QFontMetricsF(f).horizontalAdvance(text) <= room;
  };
  if (fits(font)) return font;
  // The family's narrow face first, then smaller sizes of it, never below the smallest.
  font = NarrowFace(font);
  // From 10 points, a text that is too wide tries 9.5, 9 and so on, stopping at 8 even if it still
  // does not fit; a font below 8.5 is not shrunk at all.
  while (font.pointSizeF() - 0.5 >= kSmallestPoints && !fits(font)) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  return font;
}

}  // namespace platform
