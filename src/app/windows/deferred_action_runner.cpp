#include "app/windows/deferred_action_runner.h"

#include "app/logic/deferred_actions.h"
#include "platform/timing/clock.h"

namespace app {

void DeferredActionRunner::Arm(Integer code, Long intervalMs) {
  form1_.DeferredAction = code;
  c_.timer.setInterval(intervalMs);
  c_.timer.setEnabled(true);
}

void DeferredActionRunner::armBox(Integer Button, platform::TextBox& box, Integer code) {
  if (Button != 2) return;
  form1_.DeferredAction = code;
  box.setEnabled(false);
  // The timer comes back for the first action due, which may be one armed before this.
  const std::optional<Long> next =
      NextDueInMs(form1_.DeferredAction.pending(), platform::clock().tickMs());
  c_.timer.setInterval(next.value_or(DeferredDelayMs(code)));
  c_.timer.setEnabled(true);
}

void DeferredActionRunner::Text2_MouseDown(Integer Button) {
  armBox(Button, c_.countDown, static_cast<Integer>(DeferredCode::EnableText2));
}
void DeferredActionRunner::Text11_MouseDown(Integer Button) {
  armBox(Button, c_.loopDelay, static_cast<Integer>(DeferredCode::EnableText11));
}
void DeferredActionRunner::Text12_MouseDown(Integer Button) {
  armBox(Button, c_.zoomFactor, static_cast<Integer>(DeferredCode::EnableText12));
}

void DeferredActionRunner::Text5_Click() { c_.note.setVisible(false); }

void DeferredActionRunner::Timer6_Timer() {
  c_.timer.setEnabled(false);
  const qint64 now = platform::clock().tickMs();
  const DueSplit split = SplitDue(form1_.DeferredAction.takeAll(), now);
  // Those not yet due go back first, so that an action armed while one runs finds them.
  for (const DeferredActions::Armed& a : split.waiting) form1_.DeferredAction.putBack(a);
  for (const DeferredActions::Armed& a : split.due) run(a.code);
  const std::optional<Long> next =
      NextDueInMs(form1_.DeferredAction.pending(), platform::clock().tickMs());
  if (next) {
    c_.timer.setInterval(*next);
    c_.timer.setEnabled(true);
  }
}

void DeferredActionRunner::run(Integer code) {
  switch (static_cast<DeferredCode>(code)) {
    case DeferredCode::EnableText1:
      c_.distance.setEnabled(true);
      break;
    case DeferredCode::EnableText2:
      c_.countDown.setEnabled(true);
      break;
    case DeferredCode::EnableText3:
      c_.stamp.setEnabled(true);
      break;
    case DeferredCode::EnableText7:
      c_.latLon.setEnabled(true);
      c_.latLon.setText(QStringLiteral("Cleared"));
      break;
    case DeferredCode::EnableText11:
      c_.loopDelay.setEnabled(true);
      break;
    case DeferredCode::EnableText12:
      c_.zoomFactor.setEnabled(true);
      break;
    case DeferredCode::OpenSet:
    case DeferredCode::ReloadSet:
    case DeferredCode::RebuildLayers:
      c_.note.setText(QStringLiteral("Loading"));
      c_.note.setVisible(true);
      if (static_cast<DeferredCode>(code) == DeferredCode::OpenSet) {
        // Copies: the set action may change the shared values while it works.
        const QString path = sets_.CurrSetPath;
        const QString file = sets_.CurrSetFile;
        if (hooks_.OpenSavedSet) hooks_.OpenSavedSet(path, file);
      } else if (static_cast<DeferredCode>(code) == DeferredCode::ReloadSet) {
        if (hooks_.ReloadImageSet) hooks_.ReloadImageSet();
      } else if (hooks_.RebuildLayers) {
        hooks_.RebuildLayers();
      }
      c_.note.setVisible(false);
      break;
    case DeferredCode::FirstMapLoad:
      if (hooks_.LoadSiteMap) hooks_.LoadSiteMap();
      break;
    case DeferredCode::None:
      break;
  }
}

}  // namespace app
