/*
 * Builds the addresses of the help, updates and weather-service pages and hands each one to the
 * page opener given at construction.
 */
#include "app/windows/help_pages.h"

#include "app/windows/show_msg_wind.h"

namespace app {

void HelpPages::open(const QString& url) {
  // With no opener given, a click opens nothing.
  if (openPage_) openPage_(url);
}

void HelpPages::mnuHelp_Click() {
  open(paths_.AppDir + QLatin1Char('/') + AppTitle() + QStringLiteral("Help.htm"));
}

void HelpPages::mnuHelpUpdates_Click() {
  open(QLatin1String(UpdatesBaseUrl) + AppTitle() + QStringLiteral("-Updates.htm"));
}

// An index other than 1 or 2 opens nothing.
void HelpPages::nImage1_Click(int Index) {
  if (Index == 1) open(QLatin1String(NoaaHomeUrl));
  if (Index == 2) open(QLatin1String(NwsHomeUrl));
}

void HelpPages::nImage3_Click() { open(QLatin1String(NwsPortalUrl)); }

}  // namespace app
