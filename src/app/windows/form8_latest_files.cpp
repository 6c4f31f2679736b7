/*
 * Places the latest-files window from the settings when it loads and stores its rectangle back
 * when it unloads.
 */
#include "app/windows/form8_latest_files.h"

namespace app {

Form8::Form8(Settings& settings) : settings_(settings) {
  setCaption(QStringLiteral("Latest Files"));
}

void Form8::Form_Load() {
  const Settings& s = settings_;
  Move(s.FilesLeft, s.FilesTop, s.FilesWidth, s.FilesHeight);
}

void Form8::Form_Unload(Integer& /*Cancel*/) {
  // In any window state other than 0 the stored rectangle is left as it was.
  if (WindowState() != 0) return;
  Settings& s = settings_;
  s.FilesLeft = Left();
  s.FilesTop = Top();
  s.FilesWidth = Width();
  s.FilesHeight = Height();
}

}  // namespace app
