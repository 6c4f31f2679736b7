#include "display/windows/loop_player.h"

#include "app/state/app_state.h"
#include "display/logic/hold_timings.h"
#include "app/windows/show_msg_wind.h"
#include "display/logic/stamp_text.h"

namespace display {

LoopPlayer::LoopPlayer(app::Form1Controls& form) : form_(form), engine_(*this) {}

LoopPlayer::~LoopPlayer() {
  delayHold_.End(platform::HoldEnd::WindowClosed);
  stepHold_.End(platform::HoldEnd::WindowClosed);
}

void LoopPlayer::Wire() {
  form_.Command18.MouseDown = [this](Integer, Integer, Single, Single) { Command18_MouseDown(); };
  form_.Command19.MouseDown = [this](Integer, Integer, Single, Single) { Command19_MouseDown(); };
  for (int n = 1; n <= kTabCount; ++n) {
    form_.Check4(n).Click = [this, n] { Check4_Click(n); };
  }
  form_.mnuChekAll.Click = [this] { mnuChekAll_Click(); };
  form_.mnuUnChekAll.Click = [this] { mnuUnChekAll_Click(); };
  form_.Command40.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command40_MouseDown(b, s);
  };
  form_.Command41.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command41_MouseDown(b, s);
  };
  form_.Command40.MouseUp = [this](Integer, Integer, Single, Single) { Command40_MouseUp(); };
  form_.Command41.MouseUp = [this](Integer, Integer, Single, Single) { Command41_MouseUp(); };
  form_.Command60.MouseDown = [this](Integer b, Integer, Single, Single) {
    Command60_MouseDown(b);
  };
  form_.Command61.MouseDown = [this](Integer b, Integer, Single, Single) {
    Command61_MouseDown(b);
  };
  form_.Command60.MouseUp = [this](Integer, Integer, Single, Single) { Command60_MouseUp(); };
  form_.Command61.MouseUp = [this](Integer, Integer, Single, Single) { Command61_MouseUp(); };
}

void LoopPlayer::TabStrip1_Click() {
  const app::AppState& st = app::State();
  const int n = form_.TabStrip1.SelectedIndex();
  if (n < 1 || n > kTabCount) return;
  // Hide first, then show: the viewport never paints two frames, and repaints once.
  for (int m = 1; m <= kTabCount; ++m) {
    if (m == n) continue;
    if (form_.Image1(m).Visible()) form_.Image1(m).setVisible(false);
    if (form_.Picture8(m).Visible()) form_.Picture8(m).setVisible(false);
  }
  form_.Image1(n).setVisible(true);
  form_.Picture8(n).setVisible(true);
  if (st.process.TabUsed[static_cast<size_t>(n)] == 0) {
    for (int k = 1; k <= 3; ++k) form_.Image2(k).setVisible(false);
    form_.Line1.setVisible(false);
  }
  const Date t = st.process.TabTime[static_cast<size_t>(n)];
  form_.Text3.setText(t == 0 ? QString() : StampText(t, st.settings.StampFormat));
  form_.Text3.setHeight(210);
  form_.Label1.setCaption(QString::number(n));
}

void LoopPlayer::delayPress(bool increase, Integer button, Integer shift) {
  if (button != 1) return;
  delayHold_.Press(
      [this, increase, shift]() -> Long {
        engine_.DelayStep(increase, shift);
        return 0;
      },
      kDelayHold);
}

void LoopPlayer::stepPress(bool forward, Integer button) {
  stepHold_.Press([this, forward, button]() -> Long { return engine_.FrameStep(forward, button); },
                  kFrameStepHold);
}

Integer LoopPlayer::SkipValue(int n) const { return form_.Check4(n).Value(); }
void LoopPlayer::SetSkipValue(int n, Integer value) { form_.Check4(n).setValue(value); }
bool LoopPlayer::SkipEnabled(int n) const { return form_.Check4(n).Enabled(); }
void LoopPlayer::SetSkipEnabled(int n, bool enabled) { form_.Check4(n).setEnabled(enabled); }
int LoopPlayer::SelectedTab() const { return form_.TabStrip1.SelectedIndex(); }
void LoopPlayer::SelectTab(int n) { form_.TabStrip1.setSelectedIndex(n); }
void LoopPlayer::SetTimerInterval(Long ms) { form_.Timer4.setInterval(ms); }
void LoopPlayer::SetTimerEnabled(bool enabled) { form_.Timer4.setEnabled(enabled); }
QString LoopPlayer::RunCaption() const { return form_.Command18.Caption(); }
void LoopPlayer::SetRunCaption(const QString& caption) { form_.Command18.setCaption(caption); }
QString LoopPlayer::ModeCaption() const { return form_.Command19.Caption(); }
void LoopPlayer::SetModeCaption(const QString& caption) { form_.Command19.setCaption(caption); }
void LoopPlayer::SetModeEnabled(bool enabled) { form_.Command19.setEnabled(enabled); }

void LoopPlayer::SetStepEnabled(bool enabled) {
  form_.Command60.setEnabled(enabled);
  form_.Command61.setEnabled(enabled);
  // A disabled button gets no release: a hold running now ends here.
  if (!enabled) stepHold_.End(platform::HoldEnd::FocusLost);
}

void LoopPlayer::SetDelayText(const QString& text) { form_.Text11.setText(text); }

void LoopPlayer::ReportUnknownError() {
  app::ShowMsgWind(app::MsgOkay, QStringLiteral("\r\n\r\n\r\nAn Unknown Error Occurred."), 0,
                   &form_);
}

}  // namespace display
