#pragma once
// Builds the latest-files list into Form8 from a directory page: WebBrowser3's (after each of its
// loads of the page) or the page the start of a process parsed. One build at a time: a build
// asked for while one waits for its page runs once that one is done. A build reads its page from
// the end, link by link, only until it has the files it lists.
#include <functional>
#include <memory>

#include "app/state/process_state.h"
#include "platform/forms/command_button.h"
#include "platform/web/browser_control.h"
#include "retrieval/logic/dir_page_document.h"
#include "retrieval/windows/form8_latest_files.h"

namespace retrieval {

struct LatestFilesControls {
  platform::BrowserControl& dirPageBrowser;  // WebBrowser3
  platform::Form& owner;                     // Form1, owner of the messages
  platform::CommandButton& rebuild;          // Command5: the list built again
};

class LatestFilesBuilder {
 public:
  LatestFilesBuilder(LatestFilesControls controls, Form8& form8, const app::ProcessState& process);
  // Unwires what Wire() wired: Command5 and Form8 outlive the builder.
  ~LatestFilesBuilder();
  LatestFilesBuilder(const LatestFilesBuilder&) = delete;
  LatestFilesBuilder& operator=(const LatestFilesBuilder&) = delete;

  // Rebuilds from WebBrowser3's page, waiting for it to complete (up to about 10.5 s).
  void BuildFromBrowser();
  // Rebuilds from a page that is loaded already (the start's parse).
  void BuildFromPage(const DirPageDocument& page);
  // A new site or set: the list emptied.
  void Clear();
  // Form1's "Files" button: shows Form8, loading the page first while its list is empty.
  void Command5_Click();
  // Gives Command5 and Form8's reload of the directory page their handlers (once).
  void Wire();
  // WebBrowser3 sent to the directory page (Form8's reload and Command5): a failure of the build
  // that follows is always shown, since the user asked for it.
  void NavigateDirPage(const QString& url);

  int builds() const { return builds_; }

 private:
  void Build(const DirPageDocument& page);
  bool WaitForBrowserPage();
  void Failed();

  LatestFilesControls c_;
  Form8& form8_;
  const app::ProcessState& p_;
  bool building_ = false;
  bool pending_ = false;
  int builds_ = 0;
  // Failed builds in a row. The list is rebuilt after every refresh, so only the first failure of
  // a run opens a message; the others are logged until a build succeeds or the user asks.
  int failures_ = 0;
  bool userAsked_ = false;
};

}  // namespace retrieval
