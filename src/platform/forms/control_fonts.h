#pragma once
// Fonts by the names the program asks for. The Windows font names have no files here; each
// name is tried first and then the metric-compatible or nearest installed family, so that a
// missing font never falls to an unreadable default.
#include <QFont>
#include <QString>

namespace platform {

// A font for `family` at `pointSize`, with the installed stand-ins as fall-back families.
QFont MakeFont(const QString& family, double pointSize, bool bold);

}  // namespace platform
