#pragma once
// Fonts by the names the program asks for. The Windows font names have no files here; each
// name is tried first and then the metric-compatible or nearest installed family, so that a
// missing font never falls to an unreadable default.
#include <QFont>
#include <QString>

namespace platform {

// A font for `family` at `pointSize`, with the installed stand-ins as fall-back families. No
// font is smaller than 8 points: a smaller size asked for gives 8.
QFont MakeFont(const QString& family, double pointSize, bool bold);

// The narrow face of the font's family (Liberation Sans Narrow, Nimbus Sans Narrow for the
// sans-serif family) at the same size; the font itself when its family has none installed.
QFont NarrowFace(const QFont& font);

// A font in which `text` fits `room` pixels: `font` itself when it fits, else the family's
// narrow face, made smaller in half points as far as 8 points (below that a text is left cut
// rather than made unreadable). The stand-in fonts are wider than the ones the program's
// captions and boxes were sized for.
QFont FitFontToWidth(QFont font, const QString& text, double room);

}  // namespace platform
