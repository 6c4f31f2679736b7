/*
 * Runs the main window's deferred actions when Timer6 ticks. TakeDue hands back the due codes in
 * the order they were armed, and run dispatches each one either to a box it enables again or to a
 * hook. Rearm then restarts the timer for what still waits. The right-click handlers disable their
 * box and arm the code that enables it again.
 */
#include "app/windows/deferred_action_runner.h"

namespace app {

void DeferredActionRunner::armBox(Integer Button, platform::TextBox& box, DeferredCode code) {
  // Only the right button arms, and the box stays disabled until its code runs on a later tick.
  if (Button != 2) return;
  box.setEnabled(false);
  deferred_.Defer(code);
}

void DeferredActionRunner::Text2_MouseDown(Integer Button) {
  armBox(Button, c_.countDown, DeferredCode::EnableText2);
}
void DeferredActionRunner::Text11_MouseDown(Integer Button) {
  armBox(Button, c_.loopDelay, DeferredCode::EnableText11);
}
void DeferredActionRunner::Text12_MouseDown(Integer Button) {
  armBox(Button, c_.zoomFactor, DeferredCode::EnableText12);
}

void DeferredActionRunner::Text5_Click() { c_.note.setVisible(false); }

void DeferredActionRunner::Timer6_Timer() {
  for (const DeferredQueue::Armed& a : deferred_.TakeDue()) run(a.code);
  // Rearm runs after every due action, so the interval is taken from the queue as those actions
  // left it.
  deferred_.Rearm();
}

void DeferredActionRunner::run(DeferredCode code) {
  switch (code) {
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
      // A hook that is not set is skipped, and the note is hidden again either way.
      if (code == DeferredCode::OpenSet) {
        // Copies: the set action may change the shared values while it works.
        const QString path = sets_.CurrSetPath;
        const QString file = sets_.CurrSetFile;
        if (hooks_.OpenSavedSet) hooks_.OpenSavedSet(path, file);
      } else if (code == DeferredCode::ReloadSet) {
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
