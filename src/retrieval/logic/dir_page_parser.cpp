#include "retrieval/logic/dir_page_parser.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/system/dates.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/dir_page_files.h"

namespace retrieval {

namespace {

bool WaitForComplete(const DirPageDocument& document) {
  for (int reading = 1; reading <= ReadyStateReadings; ++reading) {
    if (document.IsComplete()) return true;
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
                                       const BuildLatestFilesHook& buildLatestFiles,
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

  // The files of the page newest first, by the rule the latest-files list keeps too. Only the
  // files chosen are held: a page of any size is read link by link.
  DirPageFiles files(document, notAfter);
  const auto passedOver = [&] {
    if (ignoredAhead) *ignoredAhead = files.PassedOverAhead();
  };
  std::vector<RadarFile> chosen;  // parallel to DirStamps 1..count
  if (auto newest = files.Previous()) {
    chosen.push_back(std::move(*newest));
  } else {
    passedOver();
    return fail(QStringLiteral("the directory page lists no radar file"));
  }
  const RadarFile newest = chosen.front();

  if (mode == ParseStart && buildLatestFiles) buildLatestFiles(document);

  process.DirStamps = QStringList{QStringLiteral("1"), newest.fileStamp};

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
    // Each search goes on from the file before the one chosen last, so the walk is one pass
    // back through the page.
    while (true) {
      const auto count = static_cast<Long>(chosen.size());
      if (targetStop && count >= target) break;
      if (mode == ParseFillIn && count >= freeFrames) break;

      const std::int64_t threshold = chosen.back().minute - spacing;
      std::optional<RadarFile> candidate;
      do {
        candidate = files.Previous();
      } while (candidate && candidate->minute >= threshold);
      if (!candidate) break;
      if (mode == ParseFillIn && !IsNewer(*candidate, process.NewestImageTime)) break;

      process.DirStamps.append(candidate->fileStamp);
      chosen.push_back(std::move(*candidate));
      process.DirStamps[0] = QString::number(chosen.size());
    }
    process.ToFetch = static_cast<Long>(chosen.size());
  }
  passedOver();

  QString result;
  const Date oldest = chosen.back().time;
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
