#pragma once
// Fonts by the names the program asks for. The Windows font names have no files here; each
// name is tried first and then the metric-compatible or nearest installed family, so that a
// missing font never falls to an unreadable default.
#include <QFont>
#include <QString>

namespace platform {

// A font for `family` at `pointSize`, with the installed stand-ins as fall-back families.
QFont MakeFont(const QString& family, double pointSize, bool bold);

// `font` made smaller in half points until `text` fits `room` pixels, but never below 5 points
// (below that a text is left cut rather than made unreadable). The stand-in fonts are wider
// than the ones the program's captions and boxes were sized for.
QFont FitFontToWidth(QFont font, const QString& text, double room);

}  // namespace platform
