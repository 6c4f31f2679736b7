#include "retrieval/windows/dir_page_read.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

#include "platform/web/document_load.h"
#include "retrieval/logic/dir_page_files.h"
#include "retrieval/windows/browser_dir_page.h"

namespace retrieval {

namespace {

// How often the wait looks at the read and at dropped.
constexpr int kLookMs = 5;

// The page as the read's thread walks it: once stop reads true, no link may name a file, so
// that a walk under way drains at once.
class StoppablePage : public DirPageDocument {
 public:
  StoppablePage(const DirPageDocument& page, const std::atomic<bool>& stop)
      : page_(page), stop_(stop) {}
  QString ReadyState() const override { return page_.ReadyState(); }
  int LinkCount() const override { return page_.LinkCount(); }
  QString Link(int i) const override { return page_.Link(i); }
  bool MayNameFile(int i) const override { return !stop_ && page_.MayNameFile(i); }
  QString LocationURL() const override { return page_.LocationURL(); }

 private:
  const DirPageDocument& page_;
  const std::atomic<bool>& stop_;
};

// What the read's thread hands back; read by the caller once done is true.
struct Outcome {
  std::atomic<bool> stop = false;
  std::atomic<bool> done = false;
  app::ProcessState process;
  std::optional<platform::Result<QString>> result;
  QString ahead;
};

}  // namespace

std::optional<platform::Result<QString>> ReadDirPage(
    Integer mode, std::shared_ptr<platform::HtmlDocument> document, app::ProcessState& process,
    const app::Settings& settings, const BuildLatestFilesHook& buildLatestFiles,
    std::optional<Date> notAfter, QString* ignoredAhead, const std::function<bool()>& dropped) {
  BrowserDirPage page(document);
  // A page of the usual size is parsed in a few milliseconds, here and now.
  if (!page.IsComplete() || !document || document->source().size() < platform::ThreadedLoadBytes) {
    return ParseDirPage(mode, page, process, settings, buildLatestFiles, notAfter, ignoredAhead);
  }

  Outcome out;
  out.process = process;
  const app::Settings copied = settings;
  std::thread reader([&out, &page, &copied, mode, notAfter] {
    StoppablePage walked(page, out.stop);
    out.result = ParseDirPage(mode, walked, out.process, copied, {}, notAfter, &out.ahead);
    out.done = true;
  });

  QEventLoop loop;
  QTimer look;
  look.setTimerType(Qt::PreciseTimer);
  bool gaveUp = false;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (dropped && dropped()) gaveUp = true;
    if (gaveUp || out.done) loop.quit();
  });
  look.start(kLookMs);
  while (!gaveUp && !out.done) {
    // The loop does not run while the application quits: the read is of no use then.
    if (loop.exec() != 0) gaveUp = true;
  }
  look.stop();
  if (gaveUp) out.stop = true;
  reader.join();
  if (gaveUp || !out.result) return std::nullopt;

  // As ParseDirPage does: the list is built from the page once it is known to hold a file.
  // Its walk from the end stops at the files it lists.
  if (mode == ParseStart && buildLatestFiles && out.result->ok()) buildLatestFiles(page);
  process.DirStamps = out.process.DirStamps;
  process.ToFetch = out.process.ToFetch;
  process.PendingImageTime = out.process.PendingImageTime;
  if (ignoredAhead) *ignoredAhead = out.ahead;
  return out.result;
}

}  // namespace retrieval
