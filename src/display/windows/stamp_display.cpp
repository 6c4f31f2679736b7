#include "display/windows/stamp_display.h"

#include "app/logic/working_store.h"
#include "app/state/app_state.h"
#include "display/logic/hold_timings.h"
#include "display/logic/stamp_row.h"
#include "display/logic/stamp_strip.h"
#include "display/logic/stamp_text.h"

namespace display {

namespace {

constexpr int kTabs = 20;
constexpr Integer kDeferredEnableText3 = 3;

// The tab shown now, from Label1; 0 when it holds no tab number.
int ShownTab(const app::Form1Controls& form) {
  bool ok = false;
  const int n = form.Label1.Caption().toInt(&ok);
  return ok && n >= 1 && n <= kTabs ? n : 0;
}

}  // namespace

QString LegendFilePath(int n) { return app::WorkingStoreFile(app::State().paths, 7, n); }

StampDisplay::StampDisplay(app::Form1Controls& form) : form_(form) {
  // A hold that ends without its release (focus lost, a message, the close) still stores the
  // times it changed; a release stores them itself.
  hold_.onEnd = [this](platform::HoldEnd why) {
    if (why != platform::HoldEnd::Release) writeSetRecord();
  };
}

StampDisplay::~StampDisplay() {
  hold_.onEnd = nullptr;
  hold_.End(platform::HoldEnd::WindowClosed);
}

void StampDisplay::Wire() {
  form_.Text3.MouseDown = [this](Integer b, Integer, Single, Single) { Text3_MouseDown(b); };
  form_.Command30.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command30_MouseDown(b, s);
  };
  form_.Command31.MouseDown = [this](Integer b, Integer s, Single, Single) {
    Command31_MouseDown(b, s);
  };
  form_.Command30.MouseUp = [this](Integer, Integer, Single, Single) { Command30_MouseUp(); };
  form_.Command31.MouseUp = [this](Integer, Integer, Single, Single) { Command31_MouseUp(); };
}

void StampDisplay::LocTimeStmpImgTxtBox() {
  StampRowInput in;
  in.frameWidth = form_.Picture3.Width();
  in.text3Width = form_.Text3.Width();
  in.text7Width = form_.Text7.Width();
  in.text1Width = form_.Text1.Width();
  in.stampBoxHidden = app::State().settings.StampBoxHidden;
  const StampRow row = PlaceStampRow(in);
  const Single top = form_.Text3.Top();
  form_.Text3.Move(row.text3Left, top, form_.Text3.Width(), row.height);
  form_.Text7.Move(row.text7Left, top, form_.Text7.Width(), row.height);
  form_.Text1.Move(row.text1Left, top, form_.Text1.Width(), row.height);
  if (row.stripLeft) {
    form_.Picture2.Move(*row.stripLeft, form_.Picture2.Top(),
                        row.stripWidth.value_or(form_.Picture2.Width()), form_.Picture2.Height());
  }
  if (row.stripVisible) form_.Picture2.setVisible(*row.stripVisible);
}

bool StampDisplay::fillStrip(int n, const QString& file) {
  if (file.isEmpty()) {
    form_.Picture8(n).setPicture(QImage());
    return true;
  }
  const StripResult strip = CutStampStrip(file);
  form_.Picture8(n).setPicture(strip.ok() ? strip.strip : QImage());
  return strip.ok();
}

void StampDisplay::LodTimStmpImg(const QString& ImmgFi, Integer Imiix, Integer Lodall) {
  if (Lodall == 0) {
    if (Imiix >= 1 && Imiix <= kTabs) fillStrip(Imiix, ImmgFi);
    return;
  }
  const app::ProcessState& process = app::State().process;
  for (int n = 1; n <= kTabs; ++n) {
    fillStrip(n, process.TabUsed[static_cast<size_t>(n)] == 1 ? LegendFilePath(n) : QString());
  }
  const int selected = form_.TabStrip1.SelectedIndex();
  for (int n = 1; n <= kTabs; ++n) form_.Picture8(n).setVisible(n == selected);
}

void StampDisplay::Text3_MouseDown(Integer Button) {
  if (Button != 2) return;
  app::AppState& st = app::State();
  const int n = ShownTab(form_);
  const Date t = n != 0 ? st.process.TabTime[static_cast<size_t>(n)] : 0;
  if (t == 0) {
    form_.Text3.setText(QString());
  } else {
    st.settings.StampFormat = NextStampFormat(st.settings.StampFormat);
    form_.Text3.setText(StampText(t, st.settings.StampFormat));
  }
  form_.Text3.setHeight(210);
  form_.Text3.setEnabled(false);
  st.form1.DeferredAction = kDeferredEnableText3;
  form_.Timer6.setInterval(600);
  form_.Timer6.setEnabled(true);
}

void StampDisplay::press(bool forward, Integer button, Integer shift) {
  if (button != 1) return;
  const int n = ShownTab(form_);
  const int minutes = StampShiftMinutes(forward, shift);
  hold_.Press(
      [this, n, minutes]() -> Long {
        app::AppState& st = app::State();
        if (n == 0 || (loopRunning && loopRunning())) return 0;
        bool anyUsed = false;
        for (int k = 1; k <= kTabs; ++k) anyUsed |= st.process.TabUsed[static_cast<size_t>(k)] == 1;
        Date& t = st.process.TabTime[static_cast<size_t>(n)];
        if (!anyUsed || t == 0) return 0;
        const auto shifted = ShiftMinutes(t, minutes);
        if (!shifted) return 0;
        t = *shifted;
        // The stamp box shows the selected tab: write it only while that is still frame n.
        if (ShownTab(form_) == n) {
          form_.Text3.setText(StampText(t, st.settings.StampFormat));
          form_.Text3.setHeight(210);
        }
        return 0;
      },
      kFrameTimeHold);
}

void StampDisplay::release() {
  if (hold_.Held()) hold_.End(platform::HoldEnd::Release);
  writeSetRecord();
}

void StampDisplay::writeSetRecord() {
  if (onWriteSetRecord) onWriteSetRecord();
}

}  // namespace display
