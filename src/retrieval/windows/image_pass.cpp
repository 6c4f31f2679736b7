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
    const QString fresh = LayerTargetPath(paths_, k, tab) + PassNewSuffix();
    QFile::remove(fresh);
    const bool ok =
        download(p.ImageUrls[static_cast<size_t>(k)], fresh) == 0 && IsLayerPicture(fresh, k);
    if (!ok) QFile::remove(fresh);
    ForgetCachedCopy(p.ImageUrls[static_cast<size_t>(k)]);
    if (k == FileRadar) fetched.radarOk = ok;
    if (ok) {
      ++fetched.got;
    } else {
      p.LayerText = LayerFileName(k) + QStringLiteral("\r\n");
      if (Disregarded(settings_, k)) ++fetched.got;
    }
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
