/*
 * Turns a navigation of the national-map browser into a decision and, once the user agrees, into
 * the arguments of a refresh process. OwnPagesFromState gathers the program's own page addresses
 * from the shared paths and process state, and IsOwnPage matches a URL against them without regard
 * to case. ClassifyMapNavigation tests for an own page first and only then reads a site id from
 * the clicked element's text. SiteStartFor rewrites the clicked link for the chosen product and
 * site and takes its server root; it gives nothing when the link is not an http server link.
 */
#include "retrieval/logic/site_pick.h"

#include "retrieval/logic/product_table.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/logic/site_table.h"

namespace retrieval {
namespace {

const QString kHttp = QStringLiteral("http://");

}  // namespace

OwnPages OwnPagesFromState(const app::AppState& state) {
  return OwnPagesFromState(state.paths, state.process);
}

OwnPages OwnPagesFromState(const app::Paths& paths, const app::ProcessState& process) {
  OwnPages pages;
  pages.SiteMapPath = paths.SiteMapPath;
  pages.SiteMapUrl = paths.SiteMapUrl;
  pages.WorldFileUrl = process.WorldFileUrl;
  pages.WorldFileUrlLower = process.WorldFileUrlLower;
  pages.StartBlankUrl = paths.StartBlankUrl;
  pages.StartBlankPath = paths.StartBlankPath;
  pages.AppCloseUrl = paths.AppCloseUrl;
  pages.AppClosePath = paths.AppClosePath;
  // Only a running process has a directory page; its parts are empty before the first one.
  if (!process.SiteId.isEmpty() && !process.RadarImgBase.isEmpty()) {
    pages.DirPageUrl = DirPageUrl(process);
  }
  return pages;
}

bool IsOwnPage(const QString& url, const OwnPages& pages) {
  if (url.compare(QLatin1String("http:///"), Qt::CaseInsensitive) == 0) return true;
  const QString* own[] = {&pages.SiteMapPath,       &pages.SiteMapUrl,    &pages.WorldFileUrl,
                          &pages.WorldFileUrlLower, &pages.StartBlankUrl, &pages.StartBlankPath,
                          &pages.AppCloseUrl,       &pages.AppClosePath,  &pages.DirPageUrl};
  for (const QString* page : own) {
    // Empty entries are skipped because an empty url would otherwise equal an unset page, such as
    // DirPageUrl before any process has run.
    if (!page->isEmpty() && url.compare(*page, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

MapNavigationDecision ClassifyMapNavigation(const QString& url, const QString& alt,
                                            const OwnPages& pages) {
  MapNavigationDecision d;
  if (IsOwnPage(url, pages)) return d;
  d.target = alt.trimmed();
  // left(3) on a shorter text gives the whole text, so "AT" stays "AT"; the size check below then
  // refuses it.
  d.site = d.target.left(3);
  d.action = MapNavigation::Refuse;
  // The https test comes first, so a secure link is refused as SecureLink even when its text names
  // a known site.
  if (url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    d.reason = RefuseReason::SecureLink;
  } else if (d.target.isEmpty()) {
    d.reason = RefuseReason::NoSiteText;
  } else if (d.site.size() < 3 || !FindRadarSite(d.site)) {
    d.reason = RefuseReason::UnknownSite;
  } else {
    d.action = MapNavigation::Ask;
  }
  return d;
}

QString RewriteSiteLink(const QString& url, const QString& productCode, const QString& site) {
  QString link = url;
  // Example: product "N0V" and site "ATX" turn "...N0R...atx=..." into "...N0V...ATX=...". A
  // mixed-case "Atx=" is left unchanged.
  link.replace(QLatin1String("N0R"), productCode, Qt::CaseSensitive);
  if (!site.isEmpty()) {
    link.replace(site.toLower() + QLatin1Char('='), site + QLatin1Char('='), Qt::CaseSensitive);
  }
  return link;
}

std::optional<QString> ServerRootOf(const QString& link) {
  // Only a link that is itself on a server: "http://" further on (in a query) names no root.
  if (!link.startsWith(kHttp, Qt::CaseInsensitive)) return std::nullopt;
  const qsizetype slash = link.indexOf(QLatin1Char('/'), kHttp.size());
  if (slash <= kHttp.size()) return std::nullopt;  // no "/" after the host, or no host
  return link.left(slash + 1);
}

std::optional<SiteStart> SiteStartFor(const QString& url, const QString& site,
                                      Integer productIndex) {
  QString code = ProductCodeForIndex(productIndex);
  // An index outside the product table gives an empty code, so the code of index 0 is used
  // instead.
  if (code.isEmpty()) code = ProductCodeForIndex(0);
  const QString link = RewriteSiteLink(url, code, site);
  const auto root = ServerRootOf(link);
  if (!root) return std::nullopt;
  return SiteStart{*root, link, code, site};
}

}  // namespace retrieval
