#pragma once
// The latest-files window: the time the site's directory page was read, a header naming how
// many files of which site are listed, and up to 20 file date-times in groups of five. The right
// button cycles the time format, "Bold" switches the text weight, "Copy" puts the list on the
// clipboard, "Refresh" reloads the page, and a double-click on the top lines hands the directory
// page to the program's link opener. Closing it hides it.
#include <QString>

#include <array>
#include <functional>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "retrieval/logic/latest_files.h"

namespace retrieval {

struct Form8Hooks {
  // Loads the directory page into WebBrowser3 (its completion rebuilds the list).
  std::function<void(const QString& url)> NavigateDirPage;
  // Hands an http or https page to the program's link opener, which tells the user when no
  // browser shows it. Unset: the double-click does nothing.
  std::function<void(const QString& url)> OpenInBrowser;
};

class Form8 : public platform::Form {
  Q_OBJECT

 public:
  // Reads SiteId, ProductCode and RadarImgBase; keeps its rectangle, FilesBold and
  // FilesTimeFormat in the settings. Both must outlive it.
  Form8(app::Settings& settings, const app::ProcessState& process, Form8Hooks hooks = {});

  platform::PictureBox Picture1;
  platform::ControlArray<platform::Label> Label1;  // 0 read time, 1..20 files, 21 header
  platform::Label Label3;                          // "Copy"
  platform::Label Label8;                          // "Refresh"
  platform::Label Label2;                          // "Bold"

  // The list of a page that was read; the header and caption name the site and product.
  void ShowList(const LatestFilesList& list, const QString& siteId, const QString& productCode);
  // A build that failed after the page had links: the header says so, the lines stay.
  void ShowLoadError();
  // Empties the list and shows `header` (CaptionCleared, CaptionNoSite).
  void ClearList(const QString& header);
  // True while the header shows one of the three texts of an empty list.
  bool ListEmpty() const;
  Date LatestFileTimes(int i) const { return times_.at(static_cast<std::size_t>(i)); }

  void Label1_DblClick(int Index);
  void Label1_MouseDown(int Index, Integer Button);
  void Picture1_MouseDown(Integer Button);
  void Label2_Click();
  void Label3_Click();
  void Label8_Click();
  void CycleFilesTimeFormat();
  void F8ToolT();
  // The copy text as the clipboard gets it.
  QString CopyText() const;
  Form8Hooks& hooks() { return hooks_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void StoreRect();
  void ApplyBold();
  void FormatLines();

  app::Settings& settings_;
  const app::ProcessState& process_;
  Form8Hooks hooks_;
  std::array<Single, MaxLatestFiles + 2> labelTop_{};
  std::array<Date, MaxLatestFiles + 1> times_{};
  bool toolTipsSet_ = false;
};

// The directory page URL of the process ("" while no site is loaded).
QString LatestFilesDirPageUrl(const app::ProcessState& process);
// A UTC Date in local time, by the zone's rules at that date.
Date UtcDateToLocal(Date utc);

}  // namespace retrieval
