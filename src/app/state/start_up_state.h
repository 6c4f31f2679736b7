#pragma once
// Values that start-up sets for the whole program besides the path variables: the user's
// settings file, the step under way, and the window captions of the process states.
#include <QString>

namespace app {

struct StartUpState {
  QString IniPath;   // "<UserAppDir>/Cumulor.ini", the user's settings file
  QString StepText;  // the start-up step under way; the body of the start-up error message
  QString CaptionNoSite = QStringLiteral("      (No Site Loaded)");
  QString CaptionCleared = QStringLiteral("  (Cleared For New Site)");
  QString CaptionLoadError = QStringLiteral("       (Error Loading)");
};

}  // namespace app
