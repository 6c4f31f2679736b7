/*
 * Connects Form1's stamp controls to the shared settings and process state. Wire routes the mouse
 * events of Text3 and Command30/31 to the handlers. A right press on Text3 advances the stamp
 * format and defers re-enabling the box through Timer6. A press on Command30/31 starts a hold
 * whose action shifts the time of the frame captured at press. The set record is written once per
 * hold: by release() on a release, and by the hold's onEnd callback on any other ending.
 * LodTimStmpImg fills the Picture8 strips from the legend files, and LocTimeStmpImgTxtBox lays out
 * the stamp row computed by PlaceStampRow.
 */
#include "display/windows/stamp_display.h"

#include "app/logic/working_store.h"
#include "display/logic/display_log.h"
#include "display/logic/hold_timings.h"
#include "display/logic/stamp_row.h"
#include "display/logic/stamp_strip.h"
#include "display/logic/stamp_text.h"

namespace display {

// The same path is used for each used tab when LodTimStmpImg loads every strip.
QString LegendFilePath(const app::Paths& paths, int n) {
  return app::WorkingStoreFile(paths, 7, n);
}

// The tab shown now, from Label1; 0 when it holds no tab number.
int StampDisplay::shownTab() const {
  bool ok = false;
  // toInt clears ok on a caption that is not a number, and the range check also maps out-of-range
  // numbers to 0, so callers test for 0 alone.
  const int n = c_.tabNumber.Caption().toInt(&ok);
  return ok && n >= 1 && n <= app::MaxFrames ? n : 0;
}

StampDisplay::StampDisplay(const StampControls& controls, const StampState& state, StampHooks hooks)
    : c_(controls), st_(state), hooks_(std::move(hooks)) {
  // A hold that ends without its release (focus lost, a message, the close) still stores the
  // times it changed; a release stores them itself.
  hold_.onEnd = [this](platform::HoldEnd why) {
    if (why != platform::HoldEnd::Release) writeSetRecord();
  };
}

StampDisplay::~StampDisplay() {
  // The callback is cleared first, so ending the hold at close does not write the set record
  // through it.
  hold_.onEnd = nullptr;
  hold_.End(platform::HoldEnd::WindowClosed);
}

void StampDisplay::Wire() {
  // The pointer coordinates are dropped, and Text3 does not use Shift.
  c_.stampBox.MouseDown = [this](Integer b, Integer, Single, Single) { Text3_MouseDown(b); };
  c_.timeBack.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command30_MouseDown(b, s);
  };
  c_.timeForward.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command31_MouseDown(b, s);
  };
  c_.timeBack.MouseUp = [this](Integer, Integer, Single, Single) { Command30_MouseUp(); };
  c_.timeForward.MouseUp = [this](Integer, Integer, Single, Single) { Command31_MouseUp(); };
}

void StampDisplay::LocTimeStmpImgTxtBox() {
  // The three box widths and the hidden setting go to PlaceStampRow, which returns the lefts and
  // the common height. Each box keeps its top and width.
  StampRowInput in;
  in.frameWidth = c_.mainPane.Width();
  in.text3Width = c_.stampBox.Width();
  in.text7Width = c_.latLonBox.Width();
  in.text1Width = c_.distanceBox.Width();
  in.stampBoxHidden = st_.settings.StampBoxHidden;
  const StampRow row = PlaceStampRow(in);
  const Single top = c_.stampBox.Top();
  c_.stampBox.Move(row.text3Left, top, c_.stampBox.Width(), row.height);
  c_.latLonBox.Move(row.text7Left, top, c_.latLonBox.Width(), row.height);
  c_.distanceBox.Move(row.text1Left, top, c_.distanceBox.Width(), row.height);
  // The strip box is moved only when the row gives a left; without a width it keeps its own. Its
  // visibility changes only when the row decides it.
  if (row.stripLeft) {
    c_.stripBox.Move(*row.stripLeft, c_.stripBox.Top(),
                     row.stripWidth.value_or(c_.stripBox.Width()), c_.stripBox.Height());
  }
  if (row.stripVisible) c_.stripBox.setVisible(*row.stripVisible);
}

bool StampDisplay::fillStrip(int n, const QString& file) {
  // An empty file name clears the strip and counts as success. A strip that cannot be cut is
  // logged and also cleared, so a stale picture never stays.
  if (file.isEmpty()) {
    c_.stampStrips(n).setPicture(QImage());
    return true;
  }
  const platform::Result<QImage> strip = CutStampStrip(file);
  if (!strip) qCWarning(lcDisplay) << "stamp strip of frame" << n << "emptied:" << strip.error();
  c_.stampStrips(n).setPicture(strip.valueOr(QImage()));
  return strip.ok();
}

void StampDisplay::LodTimStmpImg(const QString& ImmgFi, Integer Imiix, Integer Lodall) {
  // Lodall 0 touches one strip only, and an index outside 1..MaxFrames is ignored without a
  // message. Any other Lodall reloads every strip.
  if (Lodall == 0) {
    if (Imiix >= 1 && Imiix <= app::MaxFrames) fillStrip(Imiix, ImmgFi);
    return;
  }
  const app::ProcessState& process = st_.process;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    // Only tabs with TabUsed equal to 1 get their legend; all others are cleared.
    fillStrip(n, process.TabUsed[n] == 1 ? LegendFilePath(st_.paths, n) : QString());
  }
  const int selected = c_.tabs.SelectedIndex();
  // Only the selected tab's strip is visible; a selection outside the range hides all of them.
  for (int n = 1; n <= app::MaxFrames; ++n) c_.stampStrips(n).setVisible(n == selected);
}

void StampDisplay::Text3_MouseDown(Integer Button) {
  // Only the right button (2) acts.
  if (Button != 2) return;
  const int n = shownTab();
  // t is 0 when no tab is shown or the tab has no time; the box is then emptied and the format is
  // left unchanged.
  const Date t = n != 0 ? st_.process.TabTime[n] : 0;
  if (t == 0) {
    c_.stampBox.setText(QString());
  } else {
    // The format is advanced before the text is built, so the first right click already shows the
    // next format.
    st_.settings.StampFormat = NextStampFormat(st_.settings.StampFormat);
    c_.stampBox.setText(StampText(t, st_.settings.StampFormat));
  }
  // The box goes back to height 210 and stays disabled until Timer6 runs the EnableText3 action.
  c_.stampBox.setHeight(210);
  c_.stampBox.setEnabled(false);
  c_.deferred.Defer(app::DeferredCode::EnableText3);
}

void StampDisplay::press(bool forward, Integer button, Integer shift) {
  // Only the left button (1) acts, and the step depends only on direction and Shift.
  if (button != 1) return;
  // n and minutes are captured now, so a tab change during the hold cannot move the shift to
  // another frame.
  const int n = shownTab();
  const int minutes = StampShiftMinutes(forward, shift);
  hold_.Press(
      [this, n, minutes]() -> Long {
        // These checks are re-run on every call of the hold's action, and each exit returns 0. An
        // unset LoopRunning hook counts as a stopped loop.
        if (n == 0 || (hooks_.LoopRunning && hooks_.LoopRunning())) return 0;
        bool anyUsed = false;
        for (int k = 1; k <= app::MaxFrames; ++k) anyUsed |= st_.process.TabUsed[k] == 1;
        Date& t = st_.process.TabTime[n];
        // Nothing changes when no tab is in use or the frame has no time.
        if (!anyUsed || t == 0) return 0;
        const auto shifted = ShiftMinutes(t, minutes);
        // When ShiftMinutes gives no result, the time is kept as it was.
        if (!shifted) return 0;
        // The new time is written through the reference into the shared process state.
        t = *shifted;
        // The stamp box shows the selected tab: write it only while that is still frame n.
        if (shownTab() == n) {
          c_.stampBox.setText(StampText(t, st_.settings.StampFormat));
          c_.stampBox.setHeight(210);
        }
        return 0;
      },
      kFrameTimeHold);
}

void StampDisplay::release() {
  // Ending with Release makes onEnd skip its write, so the write below happens once. It also runs
  // when no hold was active.
  if (hold_.Held()) hold_.End(platform::HoldEnd::Release);
  writeSetRecord();
}

void StampDisplay::writeSetRecord() {
  if (hooks_.WriteSetRecord) hooks_.WriteSetRecord();
}

}  // namespace display
