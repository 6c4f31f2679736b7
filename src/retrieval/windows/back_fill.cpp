/*
 * Steps the back-fill one image older on each Timer9 tick. Arm shows "Loading" and starts the
 * timer. Each tick then takes the stamp at ToFetch - 1, sets the pending image time, builds the
 * image URLs and arms the download step.
 */
#include "retrieval/windows/back_fill.h"

#include "retrieval/logic/radar_file_name.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {

void BackFill::Arm() {
  c_.statusNote.setText(QStringLiteral("Loading"));
  c_.statusNote.setVisible(true);
  c_.backFill.setInterval(100);
  c_.backFill.setEnabled(true);
}

void BackFill::Timer9_Timer() {
  // The timer is one-shot: it is switched off at once, so each Arm gives exactly one tick.
  c_.backFill.setEnabled(false);
  app::ProcessState& p = p_;
  if (p.NavActive != app::NavChain::Live || form1_.Closing) return;
  const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
  // The count in element 0 is never read as a stamp.
  if (p.ToFetch < 2 || p.ToFetch - 1 > count || p.ToFetch - 1 >= p.DirStamps.size()) {
    p.ToFetch = 1;
    c_.statusNote.setVisible(false);
    return;
  }
  // Example: with ToFetch 3 and a count of 5, ToFetch becomes 2 and DirStamps[2] is fetched.
  p.ToFetch -= 1;
  const QString s = p.DirStamps.at(p.ToFetch);
  const auto file = RadarFileFromLink(p.SiteId + QLatin1Char('_') + s + QLatin1Char('_') +
                                      p.ProductCode + QStringLiteral(".gif"));
  // A stamp that yields no valid radar file name ends the back-fill, the same way as running out
  // of stamps.
  if (!file) {
    p.ToFetch = 1;
    c_.statusNote.setVisible(false);
    return;
  }
  p.PendingImageTime = file->time;
  BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, s);
  c_.downloadStep.setInterval(100);
  c_.downloadStep.setEnabled(true);
}

}  // namespace retrieval
