/*
 * Builds Form8's latest-files list from a directory page and reports failures. BuildFromPage and
 * BuildFromBrowser share building_ and pending_: a request that arrives during a build only sets
 * pending_, and it is served by one more read of WebBrowser3 after that build ends. Build hands
 * the parsed list to Form8, and Failed uses failures_ and userAsked_ to decide whether a message
 * opens. Command5 and Form8's reload reach the builder only after Wire; the destructor clears both
 * handlers.
 */
#include "retrieval/windows/latest_files_builder.h"

#include "app/windows/show_msg_wind.h"
#include "platform/system/dates.h"
#include "platform/timing/clock.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/dir_page_files.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/windows/browser_dir_page.h"

namespace retrieval {

namespace {

// 21 readings 500 ms apart give the wait its limit of about 10.5 s.
constexpr int Readings = 21;
constexpr Long ReadingPauseMs = 500;

QString Wb3ErrorText() {
  return QStringLiteral("\r\n\r\n\r\nAn Error Occurred Navigating\r\nTo The Directory Page. (WB3)");
}

}  // namespace

LatestFilesBuilder::LatestFilesBuilder(LatestFilesControls controls, Form8& form8,
                                       const app::ProcessState& process)
    : c_(controls), form8_(form8), p_(process) {}

LatestFilesBuilder::~LatestFilesBuilder() {
  c_.rebuild.Click = nullptr;
  form8_.hooks().NavigateDirPage = nullptr;
}

void LatestFilesBuilder::Clear() {
  failures_ = 0;
  form8_.ClearList(CaptionCleared);
}

void LatestFilesBuilder::BuildFromPage(const DirPageDocument& page) {
  if (building_) {
    pending_ = true;
    return;
  }
  building_ = true;
  Build(page);
  building_ = false;
  // A request that came in during this build is served by reading WebBrowser3 again, not by
  // reusing page.
  if (pending_) {
    pending_ = false;
    BuildFromBrowser();
  }
}

void LatestFilesBuilder::BuildFromBrowser() {
  if (building_) {
    // A load that completed during a build's wait: rebuilt once that build is done.
    pending_ = true;
    return;
  }
  building_ = true;
  // The loop repeats while requests keep arriving during a wait or build, so several arrivals cost
  // one more pass, not one pass each.
  do {
    pending_ = false;
    if (WaitForBrowserPage()) {
      const BrowserDirPage page(c_.dirPageBrowser.Document());
      Build(page);
    } else {
      Failed();
    }
  } while (pending_);
  building_ = false;
}

bool LatestFilesBuilder::WaitForBrowserPage() {
  for (int i = 0; i < Readings; ++i) {
    const BrowserDirPage page(c_.dirPageBrowser.Document());
    if (page.IsComplete()) return true;
    platform::PauseMs(ReadingPauseMs);
  }
  return false;
}

void LatestFilesBuilder::Build(const DirPageDocument& page) {
  ++builds_;
  const QDateTime nowUtc = platform::clock().nowUtc().toUTC();
  const auto now = platform::DateTimeToDate(nowUtc);
  // When the date conversion fails, now.value_or(0) passes 0.
  const auto list = BuildLatestFilesList(page, now.value_or(0), LatestStampAllowed(nowUtc));
  if (!list) {
    // A page with links that still gives no list also shows Form8's load error; a page with no
    // links goes straight to Failed.
    if (page.LinkCount() > 0) form8_.ShowLoadError();
    Failed();
    return;
  }
  failures_ = 0;
  userAsked_ = false;
  form8_.ShowList(*list, p_.SiteId, p_.ProductCode);
}

void LatestFilesBuilder::Failed() {
  qCWarning(lcRetrieval) << "latest-files list: the directory page gave no radar files";
  // Post-increment: the message opens when failures_ was 0 or the user asked. For example, on the
  // third automatic failure in a row failures_ goes from 2 to 3 and nothing opens.
  const bool show = failures_++ == 0 || userAsked_;
  userAsked_ = false;
  if (show) app::ShowMsgWind(app::MsgOkay, Wb3ErrorText(), 0, &c_.owner);
}

void LatestFilesBuilder::NavigateDirPage(const QString& url) {
  userAsked_ = true;
  c_.dirPageBrowser.Navigate(url);
}

void LatestFilesBuilder::Wire() {
  c_.rebuild.Click = [this] { Command5_Click(); };
  form8_.hooks().NavigateDirPage = [this](const QString& url) { NavigateDirPage(url); };
}

void LatestFilesBuilder::Command5_Click() {
  if (form8_.isVisible()) {
    form8_.activateWindow();
    return;
  }
  const QString url = LatestFilesDirPageUrl(p_);
  // The page is loaded only for an empty list, so an existing list is shown without a reload. The
  // build follows the browser's load.
  if (!url.isEmpty() && form8_.ListEmpty()) NavigateDirPage(url);
  form8_.Show();
}

}  // namespace retrieval
