/*
 * Asks a navigation question in a modal window. The window shows the text for the requested
 * NavMode and NavTarget, one of two option panels (products or restart choices), and held-button
 * steppers for the refresh interval and the maximum number of start-up images. The answer travels
 * through app::State().process.NavMode: loading and first activation set it to Cancel, Yes writes
 * the settings and sets it to Okay, and ShowNavWindow reads it once the modal loop ends and then
 * resets it to None. While a ScopedNavScript is alive, it answers ShowNavWindow in place of the
 * window and records each call; nested scripts restore the previous one when they end.
 */
#include "retrieval/windows/frm_msg_wind_nav.h"

#include <QApplication>

#include "app/state/app_state.h"
#include "platform/forms/hold_guard.h"
#include "platform/system/installed_fonts.h"
#include "retrieval/logic/nav_window_question.h"
#include "retrieval/logic/nav_window_steps.h"
#include "retrieval/logic/product_table.h"

namespace retrieval {

namespace {

// The window manager centres titles: no blanks are needed to bring the words to the middle, and
// leading ones would make it cut the title short.
const QString kCaption = QStringLiteral("Navigate Message");
// If Form_Load finds this family not installed, the fallback below is used instead.
const QString kPreferredFont = QStringLiteral("Lucida Sans Unicode");
const QString kFallbackFont = QStringLiteral("Microsoft Sans Serif");
// The key code of Escape, as Form_KeyPress receives it.
constexpr Integer kEsc = 27;

// Indexed as Option1 0..3, in the same order as kRestartTips.
const char* const kRestartCaptions[4] = {
    "Get \"max. start-up images\" at about \"refresh interval\"",
    "Disregard max. and fill-in at about \"refresh interval\"",
    "\"Disregard max. and get just one, latest image\"",
    " Wait until timer counts down, then get latest image",
};

const char* const kRestartTips[4] = {
    "Will use your settings, above, to determine restart",
    "Will fill in at your interval setting with as many images as posible",
    "Will get only the one latest new image, immediately",
    "Will get only the one latest new image, after the Timer counts down",
};

// The index of the first option that is on; -1 when none is.
int FirstSet(const platform::ControlArray<platform::OptionButton>& options) {
  int found = -1;
  options.forEach([&](int index, platform::OptionButton& o) {
    // The `found < 0` test keeps the first set option and ignores any later one.
    if (found < 0 && o.Value()) found = index;
  });
  return found;
}

// Turns option `index` on, or option 0 when `index` names none (a damaged settings value),
// so that Yes always finds one set.
void SetOption(platform::ControlArray<platform::OptionButton>& options, int index) {
  options(options.exists(index) ? index : 0).setValue(true);
}

}  // namespace

frmMsgWindNav::frmMsgWindNav(platform::TextBox* mainText4)
    : Text1(*this, /*multiLine=*/true),
      Command1(*this),
      Command2(*this),
      Picture6(*this),
      Label1(Picture6),
      Label2(Picture6),
      Option2(0, 6, Picture6),
      Picture5(*this),
      Label3(Picture5),
      Option1(0, 3, Picture5),
      Label4(*this),
      Text4(*this),
      Command20(*this),
      Command21(*this),
      Label5(*this),
      Text6(*this),
      Command10(*this),
      Command11(*this),
      mainText4_(mainText4) {
  setCaption(kCaption);
  // A title and a close box only, with no minimize or maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setClientSize(5400, 5760);
  setFixedSize(360, 384);  // 5400 x 5760 twips; not resizable
  setStartUpPosition(1);
  // Closing this window does not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Key preview lets Escape reach Form_KeyPress from whichever control has the focus.
  setKeyPreview(true);

  Text1.Move(120, 105, 5160, 1560);
  Text1.setLocked(true);
  Text1.setAlignment(2);
  Text1.setFontName(kPreferredFont);
  Text1.setFontSize(9);

  // The two option panels share one place: the question shows one of them.
  Picture6.Move(120, 1770, 5160, 2430);
  Label1.Move(90, 45, 3600, 225);
  Label1.setCaption(QStringLiteral("Short Range Radar Views:"));
  Label1.setFontBold(true);
  // Short-range options 0–5 are 255 apart; option 5, for example, sits at 285 + 1275 = 1560.
  // Option 6 goes under the long-range label.
  for (int i = 0; i <= 5; ++i) Option2(i).Move(270, 285 + 255 * i, 4500, 240);
  Label2.Move(90, 1845, 3600, 225);
  Label2.setCaption(QStringLiteral("Long Range Radar:"));
  Label2.setFontBold(true);
  Option2(6).Move(270, 2085, 4500, 240);
  // Captions come from ProductTable in index order, which is the same index that Yes stores as
  // ProductIndex.
  for (int i = 0; i < ProductCount; ++i) {
    Option2(i).setCaption(QString::fromLatin1(ProductTable()[i].optionCaption));
  }

  Picture5.Move(120, 1770, 5160, 2430);
  Label3.Move(90, 45, 3600, 225);
  Label3.setCaption(QStringLiteral("Restart Options:"));
  Label3.setFontBold(true);
  for (int i = 0; i <= 3; ++i) {
    Option1(i).Move(270, 330 + 330 * i, 4830, 255);
    Option1(i).setCaption(QString::fromLatin1(kRestartCaptions[i]));
  }

  Label4.Move(120, 4365, 2640, 240);
  Label4.setCaption(QStringLiteral("Refresh Interval (min.)"));
  Command20.Move(2880, 4305, 360, 330);
  Command20.setCaption(QStringLiteral("-"));
  Text4.Move(3270, 4305, 720, 330);
  Command21.Move(4020, 4305, 360, 330);
  Command21.setCaption(QStringLiteral("+"));

  Label5.Move(120, 4800, 2640, 240);
  Label5.setCaption(QStringLiteral("Max. Start-Up Images"));
  Command10.Move(2880, 4740, 360, 330);
  Command10.setCaption(QStringLiteral("-"));
  Text6.Move(3270, 4740, 720, 330);
  Command11.Move(4020, 4740, 360, 330);
  Command11.setCaption(QStringLiteral("+"));
  // The values change by the buttons only: a typed value would never be read.
  for (platform::TextBox* box : {&Text4, &Text6}) {
    box->setLocked(true);
    box->setAlignment(2);
  }

  Command1.Move(1260, 5250, 1245, 360);
  Command1.setCaption(QStringLiteral("Yes"));
  Command2.Move(2895, 5250, 1245, 360);
  Command2.setCaption(QStringLiteral("Cancel"));
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };

  // Pressing the left button starts a repeating step, and releasing the button ends it.
  Command10.MouseDown = [this](Integer b, Integer, Single, Single) { ImagesDown(b, false); };
  Command11.MouseDown = [this](Integer b, Integer, Single, Single) { ImagesDown(b, true); };
  Command20.MouseDown = [this](Integer b, Integer, Single, Single) { IntervalDown(b, false); };
  Command21.MouseDown = [this](Integer b, Integer, Single, Single) { IntervalDown(b, true); };
  for (platform::CommandButton* b : {&Command10, &Command11}) {
    b->MouseUp = [this](Integer, Integer, Single, Single) {
      imagesHold_.End(platform::HoldEnd::Release);
    };
  }
  for (platform::CommandButton* b : {&Command20, &Command21}) {
    b->MouseUp = [this](Integer, Integer, Single, Single) {
      intervalHold_.End(platform::HoldEnd::Release);
    };
  }

  guard_ = std::make_unique<platform::HoldGuard>(this);
  guard_->watch(imagesHold_);
  guard_->watch(intervalHold_);
}

frmMsgWindNav::~frmMsgWindNav() {
  guard_.reset();
  // The holds are ended here as well, for a window that goes without a query-unload.
  imagesHold_.End(platform::HoldEnd::WindowClosed);
  intervalHold_.End(platform::HoldEnd::WindowClosed);
}

void frmMsgWindNav::Form_Load() {
  app::AppState& s = app::State();
  // If the mode has no question, the text and panels stay as the constructor built them.
  if (const auto q = NavQuestionFor(s.process.NavMode, s.process.NavTarget)) {
    Text1.setText(q->text);
    Picture5.setVisible(q->restartOptions);
    Picture6.setVisible(q->products);
  }
  // This is reset to Cancel straight after the question is read, so every close other than Yes
  // answers Cancel.
  s.process.NavMode = app::NavWindowMode::Cancel;
  ShowInterval();
  // The maximum is a working copy and reaches the settings only on Yes.
  workingMax_ = s.settings.MaxStartImages;
  Text6.setText(QString::number(workingMax_));
  SetOption(Option1, s.settings.RestartOption);
  SetOption(Option2, s.settings.ProductIndex);
  if (!platform::FontFamilyInstalled(kPreferredFont)) Text1.setFontName(kFallbackFont);
}

void frmMsgWindNav::Form_Activate() {
  // Tips and focus are set on the first activation only; the focus starts on Cancel.
  if (activatedOnce_) return;
  activatedOnce_ = true;
  app::State().process.NavMode = app::NavWindowMode::Cancel;
  FMgWin2ToolT();
  Command2.SetFocus();
}

void frmMsgWindNav::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii != kEsc) return;
  // Setting KeyAscii to 0 swallows the key.
  KeyAscii = 0;
  app::State().process.NavMode = app::NavWindowMode::Cancel;
  Unload();
}

void frmMsgWindNav::Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {
  // NavMode keeps its value: the close box answers as Cancel does.
  imagesHold_.End(platform::HoldEnd::WindowClosed);
  intervalHold_.End(platform::HoldEnd::WindowClosed);
}

void frmMsgWindNav::Command1_Click() {
  // Disabled first, so that a second click cannot bring a second answer.
  Command1.setEnabled(false);
  Command2.setEnabled(false);
  app::AppState& s = app::State();
  s.settings.MaxStartImages = workingMax_;
  // A result of -1 (no option set) leaves the stored setting unchanged.
  const int restart = FirstSet(Option1);
  if (restart >= 0) s.settings.RestartOption = static_cast<Integer>(restart);
  const int product = FirstSet(Option2);
  if (product >= 0) s.settings.ProductIndex = static_cast<Integer>(product);
  // LongRange follows option 6 alone.
  s.settings.LongRange = Option2(6).Value() ? 1 : 0;
  s.process.NavMode = app::NavWindowMode::Okay;
  Unload();
}

void frmMsgWindNav::Command2_Click() {
  Command1.setEnabled(false);
  Command2.setEnabled(false);
  app::State().process.NavMode = app::NavWindowMode::Cancel;
  Unload();
}

void frmMsgWindNav::ImagesDown(Integer Button, bool up) {
  // Only the left button steps.
  if (Button != 1) return;
  imagesHold_.Press(
      [this, up]() -> Long {
        StepImages(up);
        return 0;
      },
      kNavHold);
}

void frmMsgWindNav::IntervalDown(Integer Button, bool up) {
  if (Button != 1) return;
  intervalHold_.Press(
      [this, up]() -> Long {
        StepInterval(up);
        return 0;
      },
      kNavHold);
}

void frmMsgWindNav::StepImages(bool up) {
  // The value is shown at once but saved only when Yes is clicked.
  workingMax_ = StepStartImages(workingMax_, up);
  Text6.setText(QString::number(workingMax_));
}

void frmMsgWindNav::StepInterval(bool up) {
  app::AppState& s = app::State();
  // The interval and its countdown change together and go straight into the settings and the
  // process, so Cancel does not undo them.
  const IntervalStep step =
      StepRefreshInterval(s.settings.RefreshInterval, s.process.RefreshCountDown, up);
  s.settings.RefreshInterval = step.interval;
  s.process.RefreshCountDown = step.countDown;
  ShowInterval();
}

void frmMsgWindNav::ShowInterval() {
  const QString text = QString::number(app::State().settings.RefreshInterval);
  Text4.setText(text);
  // The same value is mirrored into the main window's box when one was given.
  if (mainText4_) mainText4_->setText(text);
}

void frmMsgWindNav::FMgWin2ToolT() {
  const bool on = app::State().settings.ToolTipsOff == 0;
  auto tip = [on](platform::Control& c, const char* text) {
    c.setToolTipText(on ? QString::fromLatin1(text) : QString());
  };
  tip(Command10, "Decrease maximum number of images to download");
  tip(Command11, "Increase maximum number of images to download");
  tip(Command20, "Decrease Auto-Refresh Interval");
  tip(Command21, "Increase Auto-Refresh Interval");
  tip(Text4, "Auto-Refresh Interval (min.)");
  tip(Text6, "Maximum number of images to download");
  for (int i = 0; i <= 3; ++i) tip(Option1(i), kRestartTips[i]);
}

// --- the calling protocol -------------------------------------------------------------------

namespace {
// The innermost live script, or null when the window should be shown.
ScopedNavScript* g_script = nullptr;
}  // namespace

app::NavWindowMode ShowNavWindow(app::NavWindowMode navMode, const QString& navTarget,
                                 platform::Form* owner, platform::TextBox* mainText4) {
  app::ProcessState& p = app::State().process;
  // Target and mode are set before either the script or the window reads them.
  p.NavTarget = navTarget;
  p.NavMode = navMode;
  if (g_script) {
    const app::NavWindowMode answer = g_script->Answer(navMode, navTarget);
    // After a scripted answer, NavMode is reset just as it is after the window.
    p.NavMode = app::NavWindowMode::None;
    return answer;
  }
  // Only a widget application can show the window; any other application gets Cancel.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    frmMsgWindNav window(mainText4);
    window.ShowModal(owner);
    // Hidden by something else than its own closing: close it all the same (as Cancel).
    if (window.isLoaded() && !window.Unload()) p.NavMode = app::NavWindowMode::Cancel;
  } else {
    p.NavMode = app::NavWindowMode::Cancel;  // no window can ask: nothing is done
  }
  // Anything but Okay counts as Cancel, including a mode left unchanged because Form_Load never
  // ran.
  const app::NavWindowMode answer =
      p.NavMode == app::NavWindowMode::Okay ? app::NavWindowMode::Okay : app::NavWindowMode::Cancel;
  p.NavMode = app::NavWindowMode::None;
  return answer;
}

ScopedNavScript::ScopedNavScript(std::initializer_list<NavAnswer> answers)
    : answers_(answers), previous_(g_script) {
  g_script = this;
}

ScopedNavScript::~ScopedNavScript() { g_script = previous_; }

app::NavWindowMode ScopedNavScript::Answer(app::NavWindowMode navMode, const QString& navTarget) {
  // Each call is recorded, even after the answers run out.
  calls_.push_back({navMode, navTarget});
  // Once the answers run out, every call answers Cancel.
  if (answers_.empty()) return app::NavWindowMode::Cancel;
  const NavAnswer a = answers_.front();
  answers_.pop_front();
  if (a.answer != app::NavWindowMode::Okay) return app::NavWindowMode::Cancel;
  // A product index out of range is ignored. One in range sets ProductIndex, and LongRange is
  // taken from the table's flag.
  if (a.productIndex && *a.productIndex >= 0 && *a.productIndex < ProductCount) {
    app::Settings& s = app::State().settings;
    s.ProductIndex = *a.productIndex;
    s.LongRange = ProductTable()[*a.productIndex].longRange ? 1 : 0;
  }
  return app::NavWindowMode::Okay;
}

}  // namespace retrieval
