#include "retrieval/windows/pass_files.h"

#include <QFile>

#include "platform/graphics/load_picture.h"
#include "platform/inet/url_cache.h"
#include "platform/system/atomic_file.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/retrieval_log.h"

namespace retrieval {

QString PassNewSuffix() { return QStringLiteral(".new"); }

bool Disregarded(const app::Settings& settings, int fileNo) {
  const int entry = DisregardEntry(fileNo);
  return entry >= 0 && settings.DisregardMissing[static_cast<size_t>(entry)] == 1;
}

void ForgetCachedCopy(const QString& url) {
  platform::UnlockUrlCacheEntryFile(url, 0);
  platform::DeleteUrlCacheEntry(url);
}

namespace {

// Whether the picture reader that composes the frames and shows the legends takes the file: one
// it refuses (a picture declaring more pixels than any picture read, one that does not decode)
// is no better than none.
bool Readable(const QString& path) {
  const platform::LoadedPicture picture = platform::LoadPictureFile(path, 0);
  if (!picture.ok())
    qCInfo(lcRetrieval).noquote() << "a downloaded picture is unreadable:" << picture.error;
  return picture.ok();
}

}  // namespace

bool FetchLayerFile(const Downloader& download, const QString& url, const QString& fresh,
                    int fileNo) {
  QFile::remove(fresh);
  const bool ok = download(url, fresh) == 0 && IsLayerPicture(fresh, fileNo) && Readable(fresh);
  if (!ok) QFile::remove(fresh);
  return ok;
}

int CountLayerFile(app::ProcessState& p, const app::Settings& settings, int fileNo, bool ok) {
  ForgetCachedCopy(p.ImageUrls[static_cast<size_t>(fileNo)]);
  if (ok) return 1;
  p.LayerText += LayerFileName(fileNo) + QStringLiteral("\r\n");
  return Disregarded(settings, fileNo) ? 1 : 0;
}

void TakeOver(const QString& fresh, const QString& target) {
  if (!QFile::exists(fresh)) {
    QFile::remove(target);
    return;
  }
  const platform::Result<> moved = platform::RenameOver(fresh, target);
  if (!moved) {
    qCWarning(lcRetrieval) << moved.error();
    QFile::remove(fresh);
    QFile::remove(target);
  }
}

}  // namespace retrieval
