#pragma once
// The rows of the site table as compiled in; generated at build time from data/sites.tsv.
// Use RadarSiteTable() (site_table.h) rather than these.

namespace retrieval::detail {

struct SiteTableRow {
  const char16_t* id;
  const char16_t* caption;
  double lat;
  double lon;
};

extern const SiteTableRow kSiteTableRows[];
extern const int kSiteTableRowCount;

}  // namespace retrieval::detail
