#pragma once
// Small shared procedures of the program's standard module.
#include <QString>

namespace app {

// The text before its first NUL character; the whole text when it has none.
QString StripNulls(const QString& text);

}  // namespace app
