#include "retrieval/logic/site_table.h"

#include "retrieval/logic/site_table_rows.h"

namespace retrieval {

namespace {

// Site ids are ASCII; lower-casing only ASCII letters keeps a look-alike character (such as
// the Kelvin sign, which Unicode lower-cases to "k") from matching an id.
QString AsciiLower(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return out;
}

}  // namespace

const std::vector<RadarSite>& RadarSiteTable() {
  static const std::vector<RadarSite> table = [] {
    std::vector<RadarSite> rows;
    rows.reserve(static_cast<std::size_t>(detail::kSiteTableRowCount));
    for (int i = 0; i < detail::kSiteTableRowCount; ++i) {
      const detail::SiteTableRow& row = detail::kSiteTableRows[i];
      rows.push_back(
          {QString::fromUtf16(row.id), QString::fromUtf16(row.caption), row.lat, row.lon});
    }
    return rows;
  }();
  return table;
}

const RadarSite* FindRadarSite(const QString& id) {
  if (id.size() != 3) return nullptr;
  const QString key = AsciiLower(id);
  for (const RadarSite& site : RadarSiteTable())
    if (site.id == key) return &site;
  return nullptr;
}

}  // namespace retrieval
