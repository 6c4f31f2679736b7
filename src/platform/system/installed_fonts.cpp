/*
 * Trims the family name, then looks for it among the font database's families by case-insensitive
 * comparison; a blank name is never reported as installed.
 */
#include "platform/system/installed_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

bool FontFamilyInstalled(const QString& family) {
  const QString wanted = family.trimmed();
  if (wanted.isEmpty()) return false;
  const QStringList families = QFontDatabase::families();
  for (const QString& name : families) {
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace platform
