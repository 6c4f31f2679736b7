#include "sets/logic/reload_record.h"

#include <QStringList>

#include <cmath>

namespace sets {

platform::Result<> CheckReloadRecord(const SetRecord& r) {
  QStringList faults;
  int used = 0;
  int last = 0;
  bool gap = false;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    const Integer u = r.TabUsed[n];
    if (u != 0 && u != 1) {
      faults << QStringLiteral("Frame %1 Is Marked %2 (0 Or 1 Expected).").arg(n).arg(u);
      continue;
    }
    if (u != 1) continue;
    if (last != n - 1) gap = true;
    ++used;
    last = n;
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
  if (r.ProcStage < 1 || r.ProcStage > app::MaxFrames)
    faults << QStringLiteral("The Process Stage %1 Is Out Of Range (1 To 20).").arg(r.ProcStage);
  else if (used > 0 && r.ProcStage > last)
    faults
        << QStringLiteral("The Process Stage %1 Names A Frame Without An Image.").arg(r.ProcStage);
  if (r.RefreshInterval < kMinRefreshInterval || r.RefreshInterval > kMaxRefreshInterval)
    faults << QStringLiteral("The Refresh Interval %1 Is Out Of Range (1 To 180 Minutes).")
                  .arg(r.RefreshInterval);
  if (faults.isEmpty()) return platform::Ok();
  return platform::Failure{faults.join(QStringLiteral("\r\n"))};
}

platform::Result<SiteAddress> ParseSiteUrl(const QString& siteUrl) {
  const int p = siteUrl.indexOf(QStringLiteral("http://"));
  if (p < 0) return platform::Failure{QStringLiteral("The Site Address Lacks \"http://\".")};
  const int q = siteUrl.indexOf(QLatin1Char('/'), p + 7);
  if (q < 0) return platform::Failure{QStringLiteral("The Site Address Names No Server.")};
  const int r = siteUrl.indexOf(QStringLiteral("product="));
  if (r < 0) return platform::Failure{QStringLiteral("The Site Address Lacks \"product=\".")};
  SiteAddress a;
  a.serverBase = siteUrl.mid(p, q - p + 1);
  a.productCode = siteUrl.mid(r + 8, 3).toUpper();
  return a;
}

}  // namespace sets
