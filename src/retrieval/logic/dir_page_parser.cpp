#include "retrieval/logic/dir_page_parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QUrl>

#include "platform/system/dates.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/radar_file_name.h"

namespace retrieval {

namespace {

bool WaitForComplete(const DirPageDocument& document) {
  for (int reading = 1; reading <= ReadyStateReadings; ++reading) {
    if (document.ReadyState().toLower() == QLatin1String("complete")) return true;
    platform::PauseMs(ReadyStatePauseMs);
  }
  return false;
}

// Whether an image time lies after NewestImageTime, compared to the second so that the same
// time read twice compares equal.
bool IsNewer(const RadarFile& file, Date newestImageTime) {
  const auto seconds = platform::DateToSeconds(newestImageTime);
  if (!seconds) return file.time > newestImageTime;
  return file.minute * 60 > *seconds;
}

int FreeFrames(const app::ProcessState& process) {
  int used = 0;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (process.TabUsed[n] == 1) ++used;
  }
  return app::MaxFrames - used;
}

}  // namespace

QString IgnoredAheadText(const QString& fileName) {
  return QStringLiteral("Passed over %1: it is dated ahead of this computer's clock").arg(fileName);
}

platform::Result<QString> ParseDirPage(Integer mode, DirPageDocument& document,
                                       app::ProcessState& process, const app::Settings& settings,
                                       const LatestFilesBuilder& buildLatestFiles,
                                       std::optional<Date> notAfter, QString* ignoredAhead) {
  if (ignoredAhead) ignoredAhead->clear();
  const auto fail = [mode](const QString& why) {
    return platform::Failure{mode == ParseStart ? QString::fromLatin1(DirPageErrorText) : why};
  };
  if (mode < ParseStart || mode > ParseFillIn) {
    return fail(QStringLiteral("unknown directory page mode %1").arg(mode));
  }

  if (!WaitForComplete(document)) {
    return fail(QStringLiteral("the directory page was not complete within the wait"));
  }

  // The radar files of the page, oldest first; column-sort, parent and other links drop out.
  std::vector<RadarFile> files;
  const QUrl page(document.LocationURL());
  const bool checkServer = !page.isEmpty() && !page.isRelative();
  for (const QString& link : AbsoluteLinks(document)) {
    if (checkServer) {
      const QUrl url(link);
      if (url.scheme().compare(page.scheme(), Qt::CaseInsensitive) != 0 ||
          url.host().compare(page.host(), Qt::CaseInsensitive) != 0 ||
          url.port(-1) != page.port(-1))
        continue;
    }
    auto file = RadarFileFromLink(link);
    if (!file) continue;
    if (notAfter && file->time > *notAfter) {
      if (ignoredAhead) *ignoredAhead = file->fileName;
      continue;
    }
    files.push_back(std::move(*file));
  }
  if (files.empty()) return fail(QStringLiteral("the directory page lists no radar file"));
  const RadarFile& newest = files.back();

  if (mode == ParseStart && buildLatestFiles) buildLatestFiles(document);

  process.DirStamps = QStringList{QStringLiteral("1"), newest.fileStamp};
  std::vector<const RadarFile*> chosen{&newest};  // parallel to DirStamps 1..count

  const Integer restartOption = settings.RestartOption;
  Long target = process.ToFetch;
  if (mode == ParseRefresh) {
    target = 1;
  } else if (mode == ParseFillIn && restartOption == 1) {
    target = process.ToFetch == 1 ? 1 : 2;
  }
  const bool targetStop = mode == ParseStart || restartOption != 1;
  const int freeFrames = FreeFrames(process);

  if (mode == ParseFillIn && !IsNewer(newest, process.NewestImageTime)) {
    process.ToFetch = 1;
  } else if (target > 1) {
    // Spacing in minutes; the subtraction is done wide so no setting can overflow it.
    const std::int64_t spacing =
        std::max<std::int64_t>(std::int64_t{settings.RefreshInterval} - 2, 2);
    auto k = static_cast<std::ptrdiff_t>(files.size()) - 1;
    while (true) {
      const auto count = static_cast<Long>(chosen.size());
      if (targetStop && count >= target) break;
      if (--k < 0) break;
      if (mode == ParseFillIn && count >= freeFrames) break;

      const std::int64_t threshold = chosen.back()->minute - spacing;
      std::ptrdiff_t j = k;
      while (j >= 0 && files[j].minute >= threshold) --j;
      if (j < 0) break;
      if (mode == ParseFillIn && !IsNewer(files[j], process.NewestImageTime)) break;

      chosen.push_back(&files[j]);
      process.DirStamps.append(files[j].fileStamp);
      process.DirStamps[0] = QString::number(chosen.size());
      k = j;
    }
    process.ToFetch = static_cast<Long>(chosen.size());
  }

  QString result;
  const Date oldest = chosen.back()->time;
  const bool newer = IsNewer(newest, process.NewestImageTime);
  switch (mode) {
    case ParseStart:
      process.PendingImageTime = oldest;
      result = newest.fileStamp;
      break;
    case ParseRefresh:
      if (newer) {
        process.PendingImageTime = newest.time;
        result = newest.fileStamp;
      }
      break;
    default:  // ParseFillIn
      if (newer) {
        process.PendingImageTime = oldest;
        result = newest.fileStamp;
      }
      break;
  }
  return result;
}

}  // namespace retrieval
