#pragma once
// The pages the main window opens outside the program: the help page, the updates page and
// the weather-service home pages of the side pane's pictures.
#include <QString>
#include <functional>

#include "app/state/paths.h"

namespace app {

// The program's own web site, where its updates page lies.
inline constexpr char UpdatesBaseUrl[] = "https://cumulor.example.org/";
inline constexpr char NoaaHomeUrl[] = "https://www.noaa.gov/";
inline constexpr char NwsHomeUrl[] = "https://www.weather.gov/";
inline constexpr char NwsPortalUrl[] = "https://forecast.weather.gov/";

class HelpPages {
 public:
  // `openPage` hands a page to the link opener (Form5::OpenPage).
  HelpPages(const Paths& paths, std::function<void(const QString& url)> openPage)
      : paths_(paths), openPage_(std::move(openPage)) {}

  void mnuHelp_Click();
  void mnuHelpUpdates_Click();
  void nImage1_Click(int Index);
  void nImage3_Click();

 private:
  void open(const QString& url);
  const Paths& paths_;
  std::function<void(const QString& url)> openPage_;
};

}  // namespace app
