#pragma once
// The navigate and restart window: asks before a site picked on the map is loaded (NavMode
// Navigate, or ShutDownAndNavigate while a process runs) and before the process restarts
// (Restart). Beside the question it sets,
// for what follows, the product, the restart option, the maximum of images fetched at start-up
// and the auto-refresh interval. The answer comes back in NavMode: Okay after Yes, Cancel otherwise
// (Cancel, Esc, the close box).
//
// The product, the restart option and the maximum reach the settings only through Yes; the
// interval changes at once, whatever the answer, and is shown in the main window's interval
// box too. The hold buttons of the maximum and the interval act on the press, again after
// 750 ms and then every 50 ms; a hold ends on the release, and also when the window closes or
// hides, a modal window opens over it, or it loses the focus.
#include <QString>

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "app/state/process_state.h"
#include "platform/timing/hold_repeat.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace platform {
class HoldGuard;
}

namespace retrieval {

inline constexpr platform::HoldTiming kNavHold{750, 50};

class frmMsgWindNav : public platform::Form {
  Q_OBJECT

 public:
  // mainText4: the main window's interval box, kept showing the interval (may be null).
  explicit frmMsgWindNav(platform::TextBox* mainText4 = nullptr);
  ~frmMsgWindNav() override;

  platform::TextBox Text1;           // the question
  platform::CommandButton Command1;  // "Yes"
  platform::CommandButton Command2;  // "Cancel"
  // Products: Option2(0) to (5) short range, (6) long range.
  platform::PictureBox Picture6;
  platform::Label Label1;  // "Short Range Radar Views:"
  platform::Label Label2;  // "Long Range Radar:"
  platform::ControlArray<platform::OptionButton> Option2;
  // Restart options Option1(0) to (3).
  platform::PictureBox Picture5;
  platform::Label Label3;  // "Restart Options:"
  platform::ControlArray<platform::OptionButton> Option1;
  // Interval: Command20 down, Command21 up.
  platform::Label Label4;
  platform::TextBox Text4;
  platform::CommandButton Command20;
  platform::CommandButton Command21;
  // Maximum of start-up images: Command10 down, Command11 up.
  platform::Label Label5;
  platform::TextBox Text6;
  platform::CommandButton Command10;
  platform::CommandButton Command11;

  // Sets the tooltips, or empties them while ToolTipsOff is set.
  void FMgWin2ToolT();

  // The maximum of images as the buttons left it (MaxStartImages after Yes).
  Long WorkingMaxImages() const { return workingMax_; }
  bool ImagesHeld() const { return imagesHold_.Held(); }
  bool IntervalHeld() const { return intervalHold_.Held(); }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(Integer& KeyAscii) override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void Command1_Click();
  void Command2_Click();
  void ImagesDown(Integer Button, bool up);
  void IntervalDown(Integer Button, bool up);
  void StepImages(bool up);
  void StepInterval(bool up);
  void ShowInterval();

  platform::TextBox* mainText4_;
  Long workingMax_ = 0;
  bool activatedOnce_ = false;
  // The guard must go before the holds it watches.
  platform::HoldRepeat imagesHold_;
  platform::HoldRepeat intervalHold_;
  std::unique_ptr<platform::HoldGuard> guard_;
};

// The calling protocol in one call: NavTarget and NavMode set, a fresh window shown modally
// over `owner` (may be null), the answer read and NavMode set back to None. Returns the answer:
// Okay for Yes, Cancel for any other way out. The settings the window changed are in place.
app::NavWindowMode ShowNavWindow(app::NavWindowMode navMode, const QString& navTarget,
                                 platform::Form* owner, platform::TextBox* mainText4 = nullptr);

// A scripted answer for tests of the callers: the answer, and the product the user picked.
struct NavAnswer {
  NavAnswer(app::NavWindowMode mode, std::optional<Integer> product = std::nullopt)
      : answer(mode), productIndex(product) {}
  app::NavWindowMode answer;
  std::optional<Integer> productIndex;  // stored (with LongRange) only with answer Okay
};

struct NavCall {
  app::NavWindowMode navMode;
  QString navTarget;
};

// While one exists, ShowNavWindow opens no window: it records each call and answers with the
// next scripted answer, or with Cancel once the script is used up. Scripts nest.
class ScopedNavScript {
 public:
  ScopedNavScript(std::initializer_list<NavAnswer> answers = {});
  ~ScopedNavScript();
  ScopedNavScript(const ScopedNavScript&) = delete;
  ScopedNavScript& operator=(const ScopedNavScript&) = delete;

  void Add(NavAnswer answer) { answers_.push_back(answer); }
  const std::vector<NavCall>& calls() const { return calls_; }

  app::NavWindowMode Answer(app::NavWindowMode navMode,
                            const QString& navTarget);  // used by ShowNavWindow

 private:
  std::deque<NavAnswer> answers_;
  std::vector<NavCall> calls_;
  ScopedNavScript* previous_;
};

}  // namespace retrieval
