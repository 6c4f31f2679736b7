/*
 * Fetches a start's overlays and its world file beside the working files, then commits or drops
 * all of them together. Fetch fills LayerText and the counts. From OverlayFetch the caller decides
 * whether Commit(keep) renames every fresh file over its target or deletes every one.
 */
#include "retrieval/windows/overlay_pass.h"

#include <QFile>

#include <utility>
#include <vector>

#include "retrieval/logic/download_step.h"

namespace retrieval {

OverlayFetch OverlayPass::Fetch(int tab, const Downloader& download) {
  app::ProcessState& p = p_;
  OverlayFetch fetched;
  p.LayerText.clear();
  for (int k = OverlayFirst; k <= OverlayLast; ++k) {
    const bool ok = FetchLayerFile(download, p.ImageUrls[static_cast<size_t>(k)],
                                   LayerTargetPath(paths_, k, tab) + PassNewSuffix(), k);
    // The world file is fetched once, alongside the first overlay. It is judged only by the
    // downloader's result, not as a picture. When missing, it is named in LayerText and does not
    // count toward got, whatever the disregard settings.
    if (k == OverlayFirst) {
      const QString world = paths_.CurrWorldPath + PassNewSuffix();
      QFile::remove(world);
      fetched.worldOk = download(p.WorldFileUrl, world) == 0;
      if (fetched.worldOk) ++fetched.got;
      ForgetCachedCopy(p.WorldFileUrl);
      if (!fetched.worldOk)
        p.LayerText += QString::fromLatin1(WorldFileName) + QStringLiteral("\r\n");
    }
    fetched.got += CountLayerFile(p, settings_, k, ok);
  }
  return fetched;
}

void OverlayPass::Commit(bool keep) {
  std::vector<std::pair<QString, QString>> files;
  for (int k = OverlayFirst; k <= OverlayLast; ++k) {
    const QString target = LayerTargetPath(paths_, k, 0);
    files.emplace_back(target + PassNewSuffix(), target);
  }
  // The world file joins the list, so keeping or dropping treats it exactly like the overlays.
  files.emplace_back(paths_.CurrWorldPath + PassNewSuffix(), paths_.CurrWorldPath);
  for (const auto& [fresh, target] : files) {
    if (keep) {
      TakeOver(fresh, target);
    } else {
      QFile::remove(fresh);
    }
  }
}

}  // namespace retrieval
