#pragma once
// What a navigation of the national-map browser means: one of the program's own pages (let it
// go), a click on a radar site (ask, then start a process for it), or a click that can start
// nothing (cancel it). Pure decisions; the map's before-navigate handler acts on them.
//
// Order of a site pick:
//   1. ClassifyMapNavigation(url, alt of the active element, OwnPages...)
//        Follow  -> the navigation goes ahead untouched (the program's own pages)
//        Refuse  -> cancel the navigation, nothing else
//        Ask     -> open the navigate window with target (NavTarget) and site
//   2. after "Yes": SiteStartFor(url, site, ProductIndex as the window left it)
//        a SiteStart -> cancel the navigation and StartRefreshProcess(root, link, product, site)
//        nothing     -> the link is not a radar server link: let the navigation go ahead
#include <QString>

#include <optional>

#include "app/state/app_state.h"
#include "platform/system/types.h"

namespace retrieval {

// The pages the map browser is sent to by the program itself; navigations to them are never
// taken for a site pick. Compared with the navigation's URL without regard to case.
struct OwnPages {
  QString SiteMapPath;
  QString SiteMapUrl;
  QString WorldFileUrl;
  QString WorldFileUrlLower;
  QString StartBlankUrl;
  QString StartBlankPath;
  QString AppCloseUrl;
  QString AppClosePath;
  QString DirPageUrl;  // directory page of the running process
};

// The own pages as the shared variables hold them now.
OwnPages OwnPagesFromState(const app::Paths& paths, const app::ProcessState& process);
OwnPages OwnPagesFromState(const app::AppState& state);

// True for "http:///" and for any of the own pages (empty entries match nothing).
bool IsOwnPage(const QString& url, const OwnPages& pages);

enum class MapNavigation {
  Follow,  // an own page: not a site pick
  Refuse,  // cancel the navigation; no window, no process
  Ask,     // a radar site: confirm in the navigate window
};

enum class RefuseReason {
  None,
  SecureLink,   // an "https://" link: the map does not follow it
  NoSiteText,   // the clicked element has no alternative text
  UnknownSite,  // the text does not begin with a site id of the site table
};

struct MapNavigationDecision {
  MapNavigation action = MapNavigation::Follow;
  RefuseReason reason = RefuseReason::None;
  QString target;  // the alternative text, blanks trimmed (NavTarget)
  QString site;    // its first three characters, as written (e.g. "ATX")
};

// url: the navigation's URL; alt: the alternative text of the map document's active element
// (empty when it has none).
MapNavigationDecision ClassifyMapNavigation(const QString& url, const QString& alt,
                                            const OwnPages& pages);

// The link with every "N0R" replaced by productCode, then every lower-cased site followed by
// "=" replaced by the site as clicked followed by "=" (both case-sensitive).
QString RewriteSiteLink(const QString& url, const QString& productCode, const QString& site);

// "http://host/" of a link that begins with "http://" (any case) and has a host and a "/"
// after it; nothing otherwise.
std::optional<QString> ServerRootOf(const QString& link);

struct SiteStart {
  QString serverRoot;   // e.g. "http://127.0.0.1:8088/"
  QString link;         // the rewritten link
  QString productCode;  // e.g. "N0V"
  QString siteId;       // the site as clicked, e.g. "ATX"
};

// The arguments of StartRefreshProcess after the user said yes; nothing when the rewritten link
// has no server root. A product index outside the product table counts as 0 ("N0R").
std::optional<SiteStart> SiteStartFor(const QString& url, const QString& site,
                                      Integer productIndex);

}  // namespace retrieval
