/*
 * Looks up a site id in the radar-site table and answers its caption or a placeholder.
 */
#include "retrieval/logic/get_site_name.h"

#include "retrieval/logic/site_table.h"

namespace retrieval {

QString GetSiteName(const QString& innStt) {
  if (innStt.isEmpty()) return QString();
  if (const RadarSite* site = FindRadarSite(innStt)) return site->caption;
  return QStringLiteral("(Unknown Site)");
}

}  // namespace retrieval
