/*
 * Checks a set record field by field before a reload, gathering every fault as a line of its own
 * instead of stopping at the first. It also parses a site address into its server base and product
 * code. CheckSiteUrl runs ParseSiteUrl first, so a missing part gives its own message, and then
 * matches the whole link form.
 */
#include "sets/logic/reload_record.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace sets {

namespace {

// The form of a site link the program keeps: "http://", a host name of dot-separated labels (each
// letters, digits and inner hyphens) with a port of 1 to 65535 or none, a path and a query of
// plain URL characters that holds "product=" and a code.
platform::Result<> CheckSiteUrl(const QString& siteUrl) {
  if (const auto parsed = ParseSiteUrl(siteUrl); !parsed) return platform::Failure{parsed.error()};
  static const QRegularExpression form(
      QStringLiteral("^http://[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                     "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:(?<port>[0-9]{1,5}))?"
                     "/[A-Za-z0-9._~/%-]*\\?[A-Za-z0-9._~=&%-]*$"));
  // Searched anywhere in the link, not only in the query.
  static const QRegularExpression product(QStringLiteral("product=[A-Za-z0-9]{3}"));
  const QRegularExpressionMatch match = form.match(siteUrl);
  const QString port = match.captured(QStringLiteral("port"));
  // The pattern takes up to five digits, so the range is checked here: ":70000" and ":0" fit the
  // pattern but are refused.
  const bool portOk = port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
  if (!match.hasMatch() || !portOk || !product.match(siteUrl).hasMatch())
    return platform::Failure{
        QStringLiteral("The Site Address \"%1\" Is Not A Radar Server's Site Link.").arg(siteUrl)};
  return platform::Ok();
}

}  // namespace

platform::Result<> CheckReloadRecord(const SetRecord& r, const KnownSite& isKnownSite) {
  QStringList faults;
  int used = 0;
  int last = 0;
  bool gap = false;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    const Integer u = r.TabUsed[n];
    // A mark other than 0 or 1 is reported, and that frame is left out of the count, the gap test
    // and the time checks.
    if (u != 0 && u != 1) {
      faults << QStringLiteral("Frame %1 Is Marked %2 (0 Or 1 Expected).").arg(n).arg(u);
      continue;
    }
    if (u != 1) continue;
    // A used frame whose predecessor is not the last used frame marks a gap. Used frames 1, 2, 4
    // set it at frame 4, and a first used frame above 1 sets it too.
    if (last != n - 1) gap = true;
    ++used;
    last = n;
    // A time that is not finite, or not above 0, counts as missing; any other time must lie
    // between the earliest and latest image times.
    if (!std::isfinite(r.TabTimes[n]) || r.TabTimes[n] <= 0)
      faults << QStringLiteral("Frame %1 Has No Image Time.").arg(n);
    else if (r.TabTimes[n] < kEarliestImageTime || r.TabTimes[n] > kLatestImageTime)
      faults << QStringLiteral("Frame %1's Image Time Is Out Of Range.").arg(n);
  }
  if (used == 0) faults << QStringLiteral("The Record Holds No Images.");
  if (gap) faults << QStringLiteral("There Are Empty Frames Between The Images.");
  if (r.ImageCount != used)
    faults << QStringLiteral("The Image Count %1 Does Not Match The %2 Images Marked.")
                  .arg(r.ImageCount)
                  .arg(used);
  // With frames 1 to 5 used, stage 7 is refused as naming a frame without an image, while stage 21
  // is reported as out of range.
  if (r.ProcStage < 1 || r.ProcStage > app::MaxFrames)
    faults << QStringLiteral("The Process Stage %1 Is Out Of Range (1 To 20).").arg(r.ProcStage);
  else if (used > 0 && r.ProcStage > last)
    faults
        << QStringLiteral("The Process Stage %1 Names A Frame Without An Image.").arg(r.ProcStage);
  if (r.RefreshInterval < kMinRefreshInterval || r.RefreshInterval > kMaxRefreshInterval)
    faults << QStringLiteral("The Refresh Interval %1 Is Out Of Range (1 To 180 Minutes).")
                  .arg(r.RefreshInterval);
  // 0: no image yet; anything else is a frame time.
  if (r.NewestTime != 0 &&
      !(r.NewestTime >= kEarliestImageTime && r.NewestTime <= kLatestImageTime))
    faults << QStringLiteral("The Newest Image Time Is Out Of Range.");
  for (std::size_t k = 0; k < r.LayerOn.size(); ++k)
    if (r.LayerOn[k] != 0 && r.LayerOn[k] != 1)
      faults << QStringLiteral("Layer %1 Is Marked %2 (0 Or 1 Expected).").arg(k).arg(r.LayerOn[k]);
  static const QRegularExpression siteId(QStringLiteral("^[A-Za-z]{3}$"));
  // The id is trimmed before it is checked. Without an isKnownSite function, every well-formed id
  // is refused as not in the table.
  const QString site = r.SiteId.trimmed();
  // A blank id names no site: the loop would have no site to show or refresh.
  if (site.isEmpty())
    faults << QStringLiteral("The Site Id Is Blank: It Names No Site Of The Site Table.");
  else if (!siteId.match(site).hasMatch())
    faults << QStringLiteral("The Site Id \"%1\" Is Not A Radar Site's.").arg(site);
  else if (!(isKnownSite && isKnownSite(site)))
    faults << QStringLiteral("The Site Id \"%1\" Is Not A Site Of The Site Table.").arg(site);
  // The address is trimmed before its form is checked.
  if (const platform::Result<> address = CheckSiteUrl(r.SiteUrl.trimmed()); !address)
    faults << address.error();
  if (faults.isEmpty()) return platform::Ok();
  // The faults are joined with CR LF, one per line.
  return platform::Failure{faults.join(QStringLiteral("\r\n"))};
}

platform::Result<SiteAddress> ParseSiteUrl(const QString& siteUrl) {
  const int p = siteUrl.indexOf(QStringLiteral("http://"));
  if (p < 0) return platform::Failure{QStringLiteral("The Site Address Names No Web Server.")};
  const int q = siteUrl.indexOf(QLatin1Char('/'), p + 7);
  if (q < 0) return platform::Failure{QStringLiteral("The Site Address Names No Server.")};
  const int r = siteUrl.indexOf(QStringLiteral("product="));
  if (r < 0) return platform::Failure{QStringLiteral("The Site Address Names No Radar Product.")};
  SiteAddress a;
  a.serverBase = siteUrl.mid(p, q - p + 1);
  // The code is the next three characters, upper-cased, or fewer if the link ends sooner. The
  // scheme is found anywhere in the text, not only at its start.
  a.productCode = siteUrl.mid(r + 8, 3).toUpper();
  return a;
}

}  // namespace sets
