/*
 * Runs the options window: it builds and places its controls, routes each control's event to a
 * handler through a mute rule, loads every control from the working settings, and writes most
 * changes back as the user makes them. quietly() lets load and the Select helpers set a control
 * without running its rule, and the helpers then call the rule themselves. The tooltips choice,
 * the stamp box choice and the custom-size rebuild flag wait in Pending fields and OptionsChanged
 * until QueryUnload runs ApplyPendingOptions. Three HoldRepeat members repeat the spinner steps
 * while a button is held, and every closing path ends them.
 */
#include "app/windows/form4_options.h"

#include <QGuiApplication>

#include "app/logic/message_flags.h"
#include "app/windows/set_top_most.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/colors.h"
#include "platform/forms/keys.h"

namespace app {

namespace {
// Passes a frame as the container of the controls built inside it, so the constructor's
// initialiser list can put children into Frame1, Frame2 and the nested frames.
platform::Container& in(platform::Frame& frame) { return frame; }
constexpr Long kRed = 0x0000FF;
constexpr Long kGrey = 0x808080;
// One hold timing shared by all three spinner pairs.
constexpr platform::HoldTiming kSpinnerHold{750, 50};
}  // namespace

// Members are built in declaration order, so every container comes before the controls placed in
// it. place() must run before wire(), and the guard watches the three holds.
Form4::Form4(const OptionsMainControls& main, const OptionsState& state, OptionsHooks hooks)
    : TabStrip1(*this),
      Frame1(*this),
      Frame2(*this),
      Check4(*this),
      Command5(*this),
      Label2(in(Frame1)),
      Check1(in(Frame1)),
      Label13(in(Frame1)),
      Picture4(in(Frame1)),
      Command1(Picture4),
      Picture1(in(Frame1)),
      Text15(Picture1),
      Command70(Picture1),
      Command71(Picture1),
      Text16(Picture1),
      Command80(Picture1),
      Command81(Picture1),
      Label1(in(Frame1)),
      Label3(in(Frame1)),
      Check10(in(Frame1)),
      Check11(in(Frame1)),
      Frame5(in(Frame1)),
      Label7(in(Frame5)),
      Check2(0, 7, in(Frame5)),
      Label9(in(Frame2)),
      Frame4(in(Frame2)),
      Picture6(in(Frame4)),
      Option2(0, 1, Picture6),
      Text2(0, 1, Picture6),
      Text4(0, 1, Picture6),
      Picture2(in(Frame4)),
      Command20(Picture2),
      Command21(Picture2),
      Label5(in(Frame4)),
      Label8(in(Frame4)),
      Label6(in(Frame4)),
      Check6(in(Frame2)),
      Check3(in(Frame2)),
      Frame3(in(Frame2)),
      Picture3(in(Frame3)),
      Label4(Picture3),
      Option3(0, 2, Picture3),
      Check5(in(Frame2)),
      Label10(in(Frame2)),
      Check8(in(Frame2)),
      Check9(in(Frame2)),
      Picture5(in(Frame2)),
      Label11(Picture5),
      Option1(0, 2, Picture5),
      Label12(Picture5),
      main_(main),
      st_(state),
      hooks_(std::move(hooks)),
      guard_(this) {
  place();
  wire();
  guard_.watch(holdDegAdjust_);
  guard_.watch(holdFirstDelay_);
  guard_.watch(holdLastDelay_);
}

// A hold still running when the window is destroyed is stopped here, so its step callback, which
// captures this, cannot fire afterwards.
Form4::~Form4() { EndHolds(platform::HoldEnd::WindowClosed); }

void Form4::wire() {
  // Wraps a handler so that it is skipped while muted_ is set. TabStrip1, Command1 and Command5
  // are wired without the wrapper and run even inside quietly().
  const auto rule = [this](auto handler) {
    return [this, handler] {
      if (!muted_) handler();
    };
  };
  TabStrip1.Click = [this] { TabStrip1_Click(); };
  Check1.Click = rule([this] { Check1_Click(); });
  for (int i = 0; i <= 7; ++i) Check2(i).Click = rule([this, i] { Check2_Click(i); });
  Check3.Click = rule([this] { Check3_Click(); });
  Check4.Click = rule([this] { Check4_Click(); });
  Check5.Click = rule([this] { Check5_Click(); });
  Check6.Click = rule([this] { Check6_Click(); });
  Check8.Click = rule([this] { Check8_Click(); });
  Check9.Click = rule([this] { Check9_Click(); });
  Check10.Click = rule([this] { Check10_Click(); });
  Check11.Click = rule([this] { Check11_Click(); });
  for (int i = 0; i <= 2; ++i) {
    Option1(i).Click = rule([this, i] { Option1_Click(i); });
    Option3(i).Click = rule([this, i] { Option3_Click(i); });
  }
  for (int i = 0; i <= 1; ++i) Option2(i).Click = rule([this, i] { Option2_Click(i); });
  Command1.Click = [this] { Command1_Click(); };
  Command5.Click = [this] { Command5_Click(); };

  // Builds a spinner's MouseDown/MouseUp pair: the press forwards button and shift, and the
  // release ends the hold that both buttons of the pair share (captured by reference; the holds
  // are members of this window).
  const auto spin = [](platform::HoldRepeat& hold, auto press) {
    return std::pair<platform::MouseHandler, platform::MouseHandler>{
        [press](Integer b, Integer s, Single, Single) { press(b, s); },
        [&hold](Integer, Integer, Single, Single) { hold.End(platform::HoldEnd::Release); }};
  };
  const auto hook = [](platform::CommandButton& button,
                       std::pair<platform::MouseHandler, platform::MouseHandler> handlers) {
    button.MouseDown = std::move(handlers.first);
    button.MouseUp = std::move(handlers.second);
  };
  hook(Command20,
       spin(holdDegAdjust_, [this](Integer b, Integer s) { DegAdjustMouseDown(false, b, s); }));
  hook(Command21,
       spin(holdDegAdjust_, [this](Integer b, Integer s) { DegAdjustMouseDown(true, b, s); }));
  hook(Command70,
       spin(holdFirstDelay_, [this](Integer b, Integer s) { DelayMouseDown(false, false, b, s); }));
  hook(Command71,
       spin(holdFirstDelay_, [this](Integer b, Integer s) { DelayMouseDown(false, true, b, s); }));
  hook(Command80,
       spin(holdLastDelay_, [this](Integer b, Integer s) { DelayMouseDown(true, false, b, s); }));
  hook(Command81,
       spin(holdLastDelay_, [this](Integer b, Integer s) { DelayMouseDown(true, true, b, s); }));
}

void Form4::quietly(const std::function<void()>& set) {
  // Saves and restores the previous mute state, so a quietly() nested inside another one leaves
  // the window muted until the outer call ends.
  const bool was = muted_;
  muted_ = true;
  set();
  muted_ = was;
}

void Form4::ShowOptions() {
  // A second request on an open window only brings it to the front, without loading it again.
  if (isLoaded() && isVisible()) {
    raise();
    activateWindow();
    return;
  }
  Show();
}

// Load: every control from the working values; no control's rule runs here (a rule such as the
// ETA method's would clear the measurement the user is reading).
void Form4::Form_Load() {
  Settings& s = st_.settings;
  // Both flags are cleared first: OptionsLoaded gates Check8_Click and OptionsActivated gates
  // Option1_Click and the first-activation theming.
  OptionsLoaded = 0;
  OptionsActivated = 0;
  quietly([&] {
    const auto method = static_cast<EtaMethodKind>(s.EtaMethod);
    // An EtaMethod outside 0..2 leaves no ETA option selected at all.
    if (s.EtaMethod >= 0 && s.EtaMethod <= 2) {
      Option3(s.EtaMethod).setValue(true);
    } else {
      for (int i = 0; i <= 2; ++i) Option3(i).setValue(false);
    }
    // The Continuous method keeps no pop-up lists, so any stored list mode is dropped.
    if (method == EtaMethodKind::Continuous) s.EtaListMode = 0;
    st_.form1.OptionsOpen = 1;
    setCaption(QStringLiteral("Options Settings - ") + AppTitle());
    Text15.setText(QString::number(s.FirstImageDelay));
    Text16.setText(QString::number(s.LastImageDelay));
    Check1.setValue(s.ToolTipsOff == 1 ? 1 : 0);
    PendingToolTipsOff = s.ToolTipsOff;
    for (int i = 0; i <= 7; ++i) Check2(i).setValue(s.DisregardMissing[static_cast<size_t>(i)]);
    const DistanceUnit unit = UnitOfFactor(s.UnitFactor);
    // Miles is written back as its canonical factor and abbreviation.
    if (unit == DistanceUnit::Miles) {
      s.UnitFactor = UnitFactorOf(unit);
      s.UnitAbbrev = UnitAbbrevOf(unit);
    }
    Option1(static_cast<int>(unit)).setValue(true);
    const Single ref = ReferenceLat(st_.geo.CenterLat);
    // Removes the calibration factor the hook includes, so ShowLatPair can apply the current one:
    // a hook value of 69 with LatDegAdjust 1.5 gives a base of 46, and 1.5 × 46 shows 69 again.
    // With an empty hook the base, and so the distance shown, is 0.
    BaseMilesPerDegLat = hooks_.MilesPerDegLat ? hooks_.MilesPerDegLat(ref) / s.LatDegAdjust : 0;
    BaseMilesPerDegLon = hooks_.MilesPerDegLon ? hooks_.MilesPerDegLon(ref) / s.LonDegAdjust : 0;
    ShowLatPair();
    ShowLonPair();
    // Selects latitude, which enables Text2 and disables Text4; Option2_Click is called directly,
    // so the mute does not skip it.
    SelectFactor(0);
    Check3.setValue(s.LatLonBoxHidden);
    Check4.setValue(s.OptionsOnTop);
    Check5.setValue(s.EtaConsiderDir);
    PendingStampBoxHidden = s.StampBoxHidden;
    Check6.setValue(s.StampBoxHidden);
    // EtaListMode holds the ETA list in bit 0 and the distance/direction list in bit 1: mode 2
    // leaves Check8 clear and ticks Check9.
    Check8.setValue(s.EtaListMode & 1);
    Check9.setValue((s.EtaListMode & 2) / 2);
    const bool lists = method != EtaMethodKind::Continuous;
    Check8.setEnabled(lists);
    Check9.setEnabled(lists);
    Check10.setValue(s.CustomImageSizes);
    CustomSizesAtOpen = s.CustomImageSizes;
    // Matches exactly the 0.6f that Check11_Click stores.
    Check11.setValue(s.MinZoom == 0.6f ? 1 : 0);
  });
  // Tab indices start at 1 here: TabStrip1_Click treats every index other than 2 as the General
  // tab.
  TabStrip1.setSelectedIndex(1);
  if (st_.form1.ThemeBackColor == ClassicBackColor) {
    // With the classic back colour both frames grow by 30 × 45 twips beyond their design size.
    for (platform::Frame* frame : {&Frame1, &Frame2}) {
      frame->Move(195, 465, 6210 + 30, 4365 + 45);
    }
  }
  ShowMessageFlag();
  // Nothing is pending right after load, so a close with no change applies nothing.
  OptionsChanged = 0;
  // Centred by the outer size it will have once framed: before its first framing it has no
  // frame yet, and the main window's frame, from the same window manager, stands for its own.
  const platform::Form& main = main_.window;
  const Single frameAcross =
      Width() > ScaleWidth() ? Width() - ScaleWidth() : main.Width() - main.ScaleWidth();
  const Single frameDown =
      Height() > ScaleHeight() ? Height() - ScaleHeight() : main.Height() - main.ScaleHeight();
  // Example: the main window is at 1000 with width 12000, the client is 6630 wide and the frame
  // adds 120; the outer width is 6750, so the left edge is 1000 + (12000 − 6750) / 2 = 3625.
  Move(main.Left() + (main.Width() - (ScaleWidth() + frameAcross)) / 2,
       main.Top() + (main.Height() - (ScaleHeight() + frameDown)) / 2, Width(), Height());
  // Set last, so that no list rule runs while load is setting the checkboxes.
  OptionsLoaded = 1;
}

void Form4::Form_Activate() {
  // Colours are applied once, at the first activation. Top-most is applied again on every
  // activation.
  if (OptionsActivated == 0) {
    OptionsActivated = 1;
    ThemeColors4();
  }
  SetTopMost(this, st_.settings.OptionsOnTop == 1 ? 1 : 0);
}

void Form4::Form_KeyPress(Integer& KeyAscii) {
  // Esc (27) is consumed and closes the window. place() turns on KeyPreview so that the form sees
  // the key before the focused control.
  if (KeyAscii == 27) {
    KeyAscii = 0;
    Unload();
  }
}

void Form4::Form_QueryUnload(Integer& /*Cancel*/, Integer UnloadMode) {
  EndHolds(platform::HoldEnd::WindowClosed);
  // Pending options are applied only for a close-box or code unload, and only when something
  // changed. Cancel is never set, so the unload always goes on.
  if ((UnloadMode == platform::vbFormControlMenu || UnloadMode == platform::vbFormCode) &&
      OptionsChanged == 1) {
    ApplyPendingOptions();
  }
}

void Form4::Form_Unload(Integer& /*Cancel*/) {
  EndHolds(platform::HoldEnd::WindowClosed);
  // Clears both flags so that the next open loads everything afresh and the main window knows the
  // options are closed.
  OptionsLoaded = 0;
  st_.form1.OptionsOpen = 0;
}

void Form4::EndHolds(platform::HoldEnd why) {
  holdDegAdjust_.End(why);
  holdFirstDelay_.End(why);
  holdLastDelay_.End(why);
}

void Form4::ApplyPendingOptions() {
  Settings& s = st_.settings;
  // Each pending value is applied only when it differs from the stored one, so a change the user
  // reverted does nothing.
  if (PendingToolTipsOff != s.ToolTipsOff) {
    s.ToolTipsOff = PendingToolTipsOff;
    if (hooks_.RefreshToolTips) hooks_.RefreshToolTips();
  }
  if (PendingStampBoxHidden != s.StampBoxHidden) {
    const bool hide = PendingStampBoxHidden == 1;
    main_.stampBox.setVisible(!hide);
    if (!hide && hooks_.ReloadAllStampStrips) hooks_.ReloadAllStampStrips();
    s.StampBoxHidden = PendingStampBoxHidden;
    // Only when the main window's state is not 1. Example: an image area 9900 wide gives left 8190
    // ≥ 7905, so the − and + buttons go to 8190 and 8415; at 9000 wide, left 7290 is too small and
    // both buttons are hidden.
    if (main_.window.WindowState() != 1) {
      const Single left = main_.imageArea.Width() - 1710;
      const bool room = !hide && left >= 7905;
      if (room) {
        main_.timeMinus.setLeft(left);
        main_.timePlus.setLeft(left + 225);
      }
      main_.timeMinus.setVisible(room);
      main_.timePlus.setVisible(room);
    }
    // The box takes its place and width in the row as a layout step gives them.
    if (hooks_.PlaceStampRow) hooks_.PlaceStampRow();
  }
  // Check10 stores its value at once; only the rebuild flag waits for the close, and it is set
  // only when the value differs from the one at open.
  if (s.CustomImageSizes != CustomSizesAtOpen) st_.process.CitiesChanged = 1;
}

void Form4::ThemeColors4() {
  const Long back = st_.form1.ThemeBackColor;
  // Labels, frames, pictures, checkboxes and option buttons take the theme back colour; the
  // checkboxes, option buttons and labels also take the fore colour. Command buttons and text
  // boxes are left unchanged.
  OptionsForeColor = back == ThemedBackColor ? platform::SysWindowText : platform::SysButtonText;
  for (platform::Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8,
                             &Label9, &Label10, &Label11, &Label12}) {
    l->setBackColor(back);
    l->setForeColor(OptionsForeColor);
  }
  for (platform::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5}) f->setBackColor(back);
  for (platform::PictureBox* p :
       {&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6}) {
    p->setBackColor(back);
  }
  std::vector<platform::Control*> both = {&Check1, &Check3, &Check5,  &Check6,
                                          &Check8, &Check9, &Check10, &Check11};
  for (int i = 0; i <= 7; ++i) both.push_back(&Check2(i));
  for (int i = 0; i <= 2; ++i) both.push_back(&Option1(i));
  for (int i = 0; i <= 1; ++i) both.push_back(&Option2(i));
  for (int i = 0; i <= 2; ++i) both.push_back(&Option3(i));
  for (platform::Control* c : both) {
    c->setBackColor(back);
    c->setForeColor(OptionsForeColor);
  }
}

void Form4::TabStrip1_Click() {
  // Index 2 is the second tab; the two frames overlap, so exactly one of them is shown.
  const bool first = TabStrip1.SelectedIndex() != 2;
  Frame1.setVisible(first);
  Frame2.setVisible(!first);
}

void Form4::Check1_Click() {
  // Only recorded: the tooltips change waits for the close.
  PendingToolTipsOff = Check1.Value() == 1 ? 1 : 0;
  OptionsChanged = 1;
}

void Form4::Check2_Click(int Index) {
  // Index 0..7 maps one-to-one onto the DisregardMissing entries.
  st_.settings.DisregardMissing[static_cast<size_t>(Index)] = Check2(Index).Value();
}

void Form4::Check3_Click() {
  st_.settings.LatLonBoxHidden = Check3.Value();
  main_.latLonBox.setVisible(st_.settings.LatLonBoxHidden == 0);
}

void Form4::Check4_Click() {
  st_.settings.OptionsOnTop = Check4.Value();
  SetTopMost(this, st_.settings.OptionsOnTop == 1 ? 1 : 0);
}

void Form4::Check5_Click() { st_.settings.EtaConsiderDir = Check5.Value(); }

void Form4::Check6_Click() {
  PendingStampBoxHidden = Check6.Value();
  OptionsChanged = 1;
}

void Form4::Check8_Click() {
  // Skipped during load, because load sets both boxes one after the other. The result list is
  // retitled only when the new mode has titles and the hook is set.
  if (OptionsLoaded != 1) return;
  st_.settings.EtaListMode = EtaListModeOf(Check8.Value() == 1, Check9.Value() == 1);
  if (const auto titles = ResultListTitlesOf(st_.settings.EtaListMode);
      titles && hooks_.RetitleResultList) {
    hooks_.RetitleResultList(*titles);
  }
}

// Both boxes feed one list mode, so either click recomputes it from both.
void Form4::Check9_Click() { Check8_Click(); }

void Form4::Check10_Click() {
  st_.settings.CustomImageSizes = Check10.Value();
  OptionsChanged = 1;
}

void Form4::Check11_Click() { st_.settings.MinZoom = Check11.Value() == 1 ? 0.6f : 1.0f; }

void Form4::Option1_Click(int Index) {
  // Unit clicks take effect only after the first activation; SelectUnit applies a unit without
  // this gate.
  if (OptionsActivated != 1) return;
  const auto unit = static_cast<DistanceUnit>(Index);
  st_.settings.UnitFactor = UnitFactorOf(unit);
  st_.settings.UnitAbbrev = UnitAbbrevOf(unit);
  ShowLatPair();
  ShowLonPair();
}

void Form4::Option2_Click(int Index) {
  // Enables the pair that the degree spinners will adjust; DegAdjustMouseDown reads Option2(0) on
  // every step.
  const bool lat = Index == 0;
  for (int i = 0; i <= 1; ++i) {
    Text2(i).setEnabled(lat);
    Text4(i).setEnabled(!lat);
  }
}

void Form4::Option3_Click(int Index) {
  Settings& s = st_.settings;
  s.EtaMethod = static_cast<Integer>(Index);
  const bool lists = static_cast<EtaMethodKind>(Index) != EtaMethodKind::Continuous;
  // The list boxes are cleared muted, so Check8_Click does not retitle the list, and the mode is
  // zeroed directly. The measurement clicks are cleared on every method change.
  if (!lists) {
    quietly([&] {
      Check8.setValue(0);
      Check9.setValue(0);
    });
    s.EtaListMode = 0;
  }
  Check8.setEnabled(lists);
  Check9.setEnabled(lists);
  if (hooks_.ClearClicks) hooks_.ClearClicks();
}

void Form4::SelectUnit(DistanceUnit unit) {
  // The option is set muted and the unit rule is applied here, so the result is the same whether
  // or not the control raised its event.
  quietly([&] { Option1(static_cast<int>(unit)).setValue(true); });
  st_.settings.UnitFactor = UnitFactorOf(unit);
  st_.settings.UnitAbbrev = UnitAbbrevOf(unit);
  ShowLatPair();
  ShowLonPair();
}

void Form4::SelectFactor(int index) {
  // Setting an option that is already selected raises no event, so the rule is called explicitly.
  quietly([&] { Option2(index).setValue(true); });
  Option2_Click(index);
}

void Form4::SelectEtaMethod(EtaMethodKind method) {
  const int index = static_cast<int>(method);
  quietly([&] { Option3(index).setValue(true); });
  Option3_Click(index);
}

void Form4::ShowLatPair() {
  const Settings& s = st_.settings;
  Text2(0).setText(FormatDegValue(s.LatDegAdjust));
  // Example: LatDegAdjust 1.0 and a base of 69, with a UnitFactor of 1.609, shows about 111.0.
  const Single distance = s.LatDegAdjust * BaseMilesPerDegLat * s.UnitFactor;
  Text2(1).setText(FormatDegValue(distance));
}

void Form4::ShowLonPair() {
  const Settings& s = st_.settings;
  Text4(0).setText(FormatDegValue(s.LonDegAdjust));
  const Single distance = s.LonDegAdjust * BaseMilesPerDegLon * s.UnitFactor;
  Text4(1).setText(FormatDegValue(distance));
}

void Form4::ShowMessageFlag() {
  // Red while any '1' appears anywhere in the stop-flag string.
  Label13.setBackColor(st_.settings.MsgStopFlags.contains(QChar('1')) ? kRed : kGrey);
}

void Form4::Command1_Click() {
  if (ShowMsgWind(MsgYesNo, ReEnableMessagesQuestion(), 0, this) != MsgAnswerYes) return;
  // Resets all 100 flags after the user confirms, and the flag label turns grey again.
  st_.settings.MsgStopFlags = QString(100, QChar('0'));
  Label13.setBackColor(kGrey);
}

void Form4::Command5_Click() {
  if (ShowMsgWind(MsgYesNo, RestoreDefaultsQuestion(), 0, this) != MsgAnswerYes) return;
  Settings& s = st_.settings;
  // Restores only the tab in view: the first branch covers the General tab, the else branch the
  // second tab.
  if (TabStrip1.SelectedIndex() != 2) {
    quietly([&] { Check1.setValue(0); });
    PendingToolTipsOff = 0;
    s.MsgStopFlags = QString(100, QChar('0'));
    Label13.setBackColor(kGrey);
    s.FirstImageDelay = 500;
    Text15.setText(QString::number(s.FirstImageDelay));
    s.LastImageDelay = 1000;
    Text16.setText(QString::number(s.LastImageDelay));
    s.MinZoom = 1.0f;
    quietly([&] { Check11.setValue(0); });
  } else {
    SelectUnit(DistanceUnit::Miles);
    // Selects longitude to reset and show its pair, then selects latitude again, so the latitude
    // pair ends up selected.
    SelectFactor(1);
    s.LonDegAdjust = 1.0f;
    ShowLonPair();
    SelectFactor(0);
    s.LatDegAdjust = 1.0f;
    ShowLatPair();
    s.LatLonBoxHidden = 0;
    quietly([&] { Check3.setValue(0); });
    main_.latLonBox.setVisible(true);
    s.EtaConsiderDir = 0;
    quietly([&] { Check5.setValue(0); });
    quietly([&] { Check6.setValue(0); });
    // The stamp box, like the tooltips, is restored through its pending value and shows only after
    // the close.
    PendingStampBoxHidden = 0;
    SelectEtaMethod(EtaMethodKind::OneClick);
    s.EtaListMode = 0;
    quietly([&] {
      Check8.setValue(0);
      Check9.setValue(0);
    });
    Check8.setEnabled(true);
    Check9.setEnabled(true);
  }
  if (!MessageSilenced(s, MsgDefaultsRestored)) {
    ShowMsgWind(MsgOkayStop, DefaultsRestoredNotice(AppTitle()), MsgDefaultsRestored, this);
  }
  // Marks a change so that the pending values restored here are applied when the window closes.
  OptionsChanged = 1;
}

void Form4::DegAdjustMouseDown(bool increase, Integer Button, Integer Shift) {
  holdDegAdjust_.Press(
      [this, increase, Button, Shift, first = true]() mutable -> Long {
        Settings& s = st_.settings;
        const bool lat = Option2(0).Value();
        Single& factor = lat ? s.LatDegAdjust : s.LonDegAdjust;
        // Ctrl may be pressed or let go while the button is held.
        const Integer shift =
            first ? Shift : platform::ShiftFromQt(QGuiApplication::queryKeyboardModifiers());
        first = false;
        factor = StepDegAdjust(factor, increase, Button, shift);
        if (lat) {
          ShowLatPair();
        } else {
          ShowLonPair();
        }
        return 0;
      },
      kSpinnerHold);
}

void Form4::DelayMouseDown(bool last, bool increase, Integer Button, Integer Shift) {
  // Only the left button (1) steps a delay. Shift is captured at the press and is not read again
  // during the hold.
  if (Button != 1) return;
  platform::HoldRepeat& hold = last ? holdLastDelay_ : holdFirstDelay_;
  hold.Press(
      [this, last, increase, Shift]() -> Long {
        Long& delay = last ? st_.settings.LastImageDelay : st_.settings.FirstImageDelay;
        delay = StepImageDelay(delay, increase, Shift);
        (last ? Text16 : Text15).setText(QString::number(delay));
        return 0;
      },
      kSpinnerHold);
}

}  // namespace app
