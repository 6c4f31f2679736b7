#pragma once
// What the directory page benchmarks share: the page served by a child process, and what the
// start's parse of it is given, as the program gives it.
#include <QByteArray>
#include <QDateTime>

#include <memory>
#include <optional>
#include <utility>

#include "child_page_server.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/system/dates.h"
#include "retrieval/logic/dir_page_files.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/logic/latest_files.h"

namespace bench {

// A page served from a child; the benchmark's own copy is gone once Serve returns.
struct ServedPage {
  double megabytes = 0;
  std::unique_ptr<ChildPageServer> server;
};

inline ServedPage Serve(QByteArray page) {
  ServedPage served;
  served.megabytes = page.size() / 1048576.0;
  served.server = std::make_unique<ChildPageServer>(page);
  return served;
}

// The start's parse at nowUtc: twenty images wanted, a refresh every six minutes, and the
// latest-files list built from the page (its length in `listed`).
struct StartParse {
  explicit StartParse(const QDateTime& nowUtc)
      : now(platform::DateTimeToDate(nowUtc)), notAfter(retrieval::LatestStampAllowed(nowUtc)) {
    process.ToFetch = 20;
    settings.RefreshInterval = 6;
  }
  retrieval::BuildLatestFilesHook listing() {
    return [this](retrieval::DirPageDocument& d) {
      const auto list = retrieval::BuildLatestFilesList(d, now.value_or(0), notAfter);
      listed = list ? list->count : 0;
    };
  }

  app::ProcessState process;
  app::Settings settings;
  std::optional<Date> now;
  std::optional<Date> notAfter;
  int listed = 0;
};

}  // namespace bench
