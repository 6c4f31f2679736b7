/*
 * Places the result list window from the settings when it loads and stores its rectangle back when
 * it unloads.
 */
#include "app/windows/form9_result_list.h"

namespace app {

Form9::Form9(Settings& settings) : settings_(settings) { setCaption(QStringLiteral("ETA List")); }

void Form9::Form_Load() {
  const Settings& s = settings_;
  Move(s.ListLeft, s.ListTop, s.ListWidth, s.ListHeight);
}

void Form9::Form_Unload(Integer& /*Cancel*/) {
  // A window state other than 0 keeps the stored rectangle unchanged.
  if (WindowState() != 0) return;
  Settings& s = settings_;
  s.ListLeft = Left();
  s.ListTop = Top();
  s.ListWidth = Width();
  s.ListHeight = Height();
}

}  // namespace app
