/*
 * Connects the loop engine to Form1's loop controls: the engine is given the player and reads and
 * sets the controls through its accessors. Button presses run through two repeating holds, one for
 * the delay and one for frame steps. During a Timer4 tick, enable changes to the mode button and
 * the skip boxes are held back and applied once the tick returns.
 */
#include "display/windows/loop_player.h"

#include "display/logic/hold_timings.h"
#include "app/windows/show_msg_wind.h"
#include "display/logic/stamp_text.h"

namespace display {

LoopPlayer::LoopPlayer(const LoopControls& controls, const app::ProcessState& process,
                       app::Settings& settings)
    : c_(controls), process_(process), settings_(settings), engine_(*this, process, settings) {}

LoopPlayer::~LoopPlayer() {
  // Both holds end before the player goes, so no pending press calls back into this object.
  delayHold_.End(platform::HoldEnd::WindowClosed);
  stepHold_.End(platform::HoldEnd::WindowClosed);
}

void LoopPlayer::Wire() {
  c_.tabs.Click = [this] { TabStrip1_Click(); };
  c_.runStop.MouseDown = [this](Integer, Integer, Single, Single) { Command18_MouseDown(); };
  c_.loopRock.MouseDown = [this](Integer, Integer, Single, Single) { Command19_MouseDown(); };
  // Skip boxes run from 1 to MaxFrames, each handler bound to its own frame number.
  for (int n = 1; n <= app::MaxFrames; ++n) {
    c_.skipBoxes(n).Click = [this, n] { Check4_Click(n); };
  }
  c_.checkAll.Click = [this] { mnuChekAll_Click(); };
  c_.uncheckAll.Click = [this] { mnuUnChekAll_Click(); };
  // Pointer position is dropped; the delay buttons pass button and shift, the step buttons only
  // the button.
  c_.delayDown.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command40_MouseDown(b, s);
  };
  c_.delayUp.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command41_MouseDown(b, s);
  };
  c_.delayDown.MouseUp = [this](Integer, Integer, Single, Single) { Command40_MouseUp(); };
  c_.delayUp.MouseUp = [this](Integer, Integer, Single, Single) { Command41_MouseUp(); };
  c_.stepBack.MouseDown = [this](Integer b, Integer, Single, Single) { Command60_MouseDown(b); };
  c_.stepForward.MouseDown = [this](Integer b, Integer, Single, Single) { Command61_MouseDown(b); };
  c_.stepBack.MouseUp = [this](Integer, Integer, Single, Single) { Command60_MouseUp(); };
  c_.stepForward.MouseUp = [this](Integer, Integer, Single, Single) { Command61_MouseUp(); };
}

void LoopPlayer::TabStrip1_Click() {
  const int n = c_.tabs.SelectedIndex();
  // A selection outside 1 to MaxFrames leaves the display as it is.
  if (n < 1 || n > app::MaxFrames) return;
  // Hide first, then show: the viewport never paints two frames, and repaints once.
  for (int m = 1; m <= app::MaxFrames; ++m) {
    if (m == n) continue;
    if (c_.tabImages(m).Visible()) c_.tabImages(m).setVisible(false);
    if (c_.stampStrips(m).Visible()) c_.stampStrips(m).setVisible(false);
  }
  c_.tabImages(n).setVisible(true);
  c_.stampStrips(n).setVisible(true);
  if (process_.TabUsed[n] == 0) {
    // Every marker and line of a measurement: none belongs to an empty tab.
    for (int k = c_.clickMarkers.LBound(); k <= c_.clickMarkers.UBound(); ++k) {
      c_.clickMarkers(k).setVisible(false);
    }
    c_.measureLine.setVisible(false);
    c_.ctrlLine.setVisible(false);
  }
  const Date t = process_.TabTime[n];
  // A TabTime of 0 marks a tab without a time and empties the box.
  c_.stampBox.setText(t == 0 ? QString() : StampText(t, settings_.StampFormat));
  c_.stampBox.setHeight(210);
  c_.tabNumber.setCaption(QString::number(n));
}

void LoopPlayer::Timer4_Timer() {
  // A nested tick runs the engine only; the outer call's Release applies what both held.
  if (holdEnabled_) {
    engine_.Timer4_Timer();
    return;
  }
  holdEnabled_ = true;
  // Release resets the flag and applies the held states when this call leaves, also when the
  // engine throws; only the last value set for a control during the tick reaches it.
  struct Release {
    LoopPlayer& player;
    ~Release() {
      player.holdEnabled_ = false;
      player.applyHeldEnabled();
    }
  } release{*this};
  engine_.Timer4_Timer();
}

// Applies and clears only the states set during the tick, so the next tick starts with none held.
void LoopPlayer::applyHeldEnabled() {
  if (heldModeEnabled_) c_.loopRock.setEnabled(*heldModeEnabled_);
  heldModeEnabled_.reset();
  for (int n = 1; n <= app::MaxFrames; ++n) {
    auto& held = heldSkipEnabled_[n];
    if (held) c_.skipBoxes(n).setEnabled(*held);
    held.reset();
  }
}

void LoopPlayer::delayPress(bool increase, Integer button, Integer shift) {
  // Only the left button (1) starts a delay hold; each repeat changes the delay by one step and
  // gives the hold 0.
  if (button != 1) return;
  delayHold_.Press(
      [this, increase, shift]() -> Long {
        engine_.DelayStep(increase, shift);
        return 0;
      },
      kDelayHold);
}

void LoopPlayer::stepPress(bool forward, Integer button) {
  // The button goes to the engine unchecked, and FrameStep's result is handed back to the hold.
  stepHold_.Press([this, forward, button]() -> Long { return engine_.FrameStep(forward, button); },
                  kFrameStepHold);
}

Integer LoopPlayer::SkipValue(int n) const { return c_.skipBoxes(n).Value(); }
void LoopPlayer::SetSkipValue(int n, Integer value) { c_.skipBoxes(n).setValue(value); }
bool LoopPlayer::SkipEnabled(int n) const {
  // Within a tick a held value wins, so the engine reads back what it set before the control shows
  // it.
  if (holdEnabled_ && n >= 1 && n <= app::MaxFrames) {
    if (const auto& held = heldSkipEnabled_[n]) return *held;
  }
  return c_.skipBoxes(n).Enabled();
}

void LoopPlayer::SetSkipEnabled(int n, bool enabled) {
  // Frame numbers outside 1 to MaxFrames are never held and go straight to the box.
  if (holdEnabled_ && n >= 1 && n <= app::MaxFrames) {
    heldSkipEnabled_[n] = enabled;
  } else {
    c_.skipBoxes(n).setEnabled(enabled);
  }
}
int LoopPlayer::SelectedTab() const { return c_.tabs.SelectedIndex(); }
void LoopPlayer::SelectTab(int n) { c_.tabs.setSelectedIndex(n); }
void LoopPlayer::SetTimerInterval(Long ms) { c_.loopTimer.setInterval(ms); }
void LoopPlayer::SetTimerEnabled(bool enabled) { c_.loopTimer.setEnabled(enabled); }
QString LoopPlayer::RunCaption() const { return c_.runStop.Caption(); }
void LoopPlayer::SetRunCaption(const QString& caption) { c_.runStop.setCaption(caption); }
QString LoopPlayer::ModeCaption() const { return c_.loopRock.Caption(); }
void LoopPlayer::SetModeCaption(const QString& caption) { c_.loopRock.setCaption(caption); }
void LoopPlayer::SetModeEnabled(bool enabled) {
  if (holdEnabled_) {
    heldModeEnabled_ = enabled;
  } else {
    c_.loopRock.setEnabled(enabled);
  }
}

void LoopPlayer::SetStepEnabled(bool enabled) {
  c_.stepBack.setEnabled(enabled);
  c_.stepForward.setEnabled(enabled);
  // A disabled button gets no release: a hold running now ends here.
  if (!enabled) stepHold_.End(platform::HoldEnd::FocusLost);
}

void LoopPlayer::SetDelayText(const QString& text) { c_.loopDelay.setText(text); }

void LoopPlayer::ReportUnknownError() {
  app::ShowMsgWind(app::MsgOkay, QStringLiteral("\r\n\r\n\r\nAn Unknown Error Occurred."), 0,
                   &c_.window);
}

}  // namespace display
