#include "app/windows/form9_result_list.h"

#include "app/state/app_state.h"

namespace app {

Form9::Form9() { setCaption(QStringLiteral("ETA List")); }

void Form9::Form_Load() {
  const Settings& s = State().settings;
  Move(s.ListLeft, s.ListTop, s.ListWidth, s.ListHeight);
}

void Form9::Form_Unload(Integer& /*Cancel*/) {
  if (WindowState() != 0) return;
  Settings& s = State().settings;
  s.ListLeft = Left();
  s.ListTop = Top();
  s.ListWidth = Width();
  s.ListHeight = Height();
}

}  // namespace app
