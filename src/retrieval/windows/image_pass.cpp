/*
 * Runs a frame's image pass over files ImageFirst to ImageLast. Fetch downloads each file beside
 * the frame's own under PassNewSuffix and counts it. The caller then calls either Commit, which
 * renames the files into place, or Drop, which deletes them, for the same tab.
 */
#include "retrieval/windows/image_pass.h"

#include <QFile>

#include "retrieval/logic/download_step.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {

ImageFetch ImagePass::Fetch(int tab, const Downloader& download) {
  app::ProcessState& p = p_;
  ImageFetch fetched;
  p.LayerText.clear();
  for (int k = ImageFirst; k <= ImageLast; ++k) {
    const bool ok = FetchLayerFile(download, p.ImageUrls[static_cast<size_t>(k)],
                                   LayerTargetPath(paths_, k, tab) + PassNewSuffix(), k);
    // Only the radar file's outcome is reported on its own; every file, radar included, adds to
    // got.
    if (k == FileRadar) fetched.radarOk = ok;
    fetched.got += CountLayerFile(p, settings_, k, ok);
  }
  return fetched;
}

void ImagePass::Commit(int tab) {
  for (int k = ImageFirst; k <= ImageLast; ++k) {
    const QString target = LayerTargetPath(paths_, k, tab);
    TakeOver(target + PassNewSuffix(), target);
  }
}

void ImagePass::Drop(int tab) {
  for (int k = ImageFirst; k <= ImageLast; ++k)
    QFile::remove(LayerTargetPath(paths_, k, tab) + PassNewSuffix());
}

}  // namespace retrieval
