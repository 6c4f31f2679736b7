#include "app/logic/utilities.h"

namespace app {

QString StripNulls(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

}  // namespace app
