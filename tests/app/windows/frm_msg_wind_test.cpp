/*
 * Tests the message window through ShowMsgWind: WhenMsgWindOpen runs a callback while the window
 * is open, so the test can read it with Look and close it with PressEsc or a click. The table
 * fixes, for each kind, the visible buttons, their captions, the check box and the first focus.
 */
#include "app/windows/frm_msg_wind.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "msg_wind_driver.h"
#include "platform/system/installed_fonts.h"

namespace app {

namespace {
// A copy of the window as the callback saw it; checkValue starts at -1 so an unread value is
// caught.
struct Seen {
  bool visible1 = false, visible2 = false, visible3 = false, check = false;
  QString caption1, caption2, caption3;
  QString focused;
  QString text;
  Integer checkValue = -1;
};

Seen Look(frmMsgWind& w) {
  Seen s;
  s.visible1 = w.Command1.Visible();
  s.visible2 = w.Command2.Visible();
  s.visible3 = w.Command3.Visible();
  s.caption1 = w.Command1.Caption();
  s.caption2 = w.Command2.Caption();
  s.caption3 = w.Command3.Caption();
  s.check = w.Check1.Visible();
  s.checkValue = w.Check1.Value();
  s.text = w.Text1.Text();
  // Names which of the three buttons holds focus, or "other".
  QWidget* f = w.focusWidget();
  s.focused = f == w.Command1.widget()   ? "Command1"
              : f == w.Command2.widget() ? "Command2"
              : f == w.Command3.widget() ? "Command3"
                                         : "other";
  return s;
}
}  // namespace

TEST(frmMsgWind, ButtonsCheckBoxAndFirstFocusFollowTheKind) {
  struct Case {
    Integer kind;
    bool v1, v2, v3;
    const char* c1;
    const char* c2;
    const char* c3;
    bool check;
    const char* focus;
  };
  // First focus goes to Okay when it stands alone, otherwise to No or Cancel; every Stop kind adds
  // the check box.
  const Case cases[] = {
      {MsgOkay, false, true, false, "", "Okay", "", false, "Command2"},
      {MsgOkayStop, false, true, false, "", "Okay", "", true, "Command2"},
      {MsgYesNo, true, false, true, "Yes", "", "No", false, "Command3"},
      {MsgYesNoStop, true, false, true, "Yes", "", "No", true, "Command3"},
      {MsgYesNoCancel, true, true, true, "Yes", "Cancel", "No", false, "Command2"},
      {MsgYesNoCancelStop, true, true, true, "Yes", "Cancel", "No", true, "Command2"},
      {MsgOkayCancel, true, false, true, "Okay", "", "Cancel", false, "Command3"},
      {MsgOkayCancelStop, true, false, true, "Okay", "", "Cancel", true, "Command3"},
  };
  ScopedAppState state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Seen seen;
    // The snapshot is taken before Esc closes the window and ShowMsgWind returns.
    WhenMsgWindOpen([&](frmMsgWind& w) {
      seen = Look(w);
      PressEsc(w);
    });
    // The text's carriage returns are expected to be dropped, leaving only newlines.
    ShowMsgWind(c.kind, "\r\nLine One\r\nLine Two", 0, nullptr);
    EXPECT_EQ(seen.visible1, c.v1);
    EXPECT_EQ(seen.visible2, c.v2);
    EXPECT_EQ(seen.visible3, c.v3);
    if (c.v1) {
      EXPECT_EQ(seen.caption1, c.c1);
    }
    if (c.v2) {
      EXPECT_EQ(seen.caption2, c.c2);
    }
    if (c.v3) {
      EXPECT_EQ(seen.caption3, c.c3);
    }
    EXPECT_EQ(seen.check, c.check);
    // The check box starts unticked for every kind.
    EXPECT_EQ(seen.checkValue, 0);
    EXPECT_EQ(seen.focused, c.focus);
    EXPECT_EQ(seen.text, "\nLine One\nLine Two");
  }
}

TEST(frmMsgWind, ButtonsAreDisabledBeforeTheWindowCloses) {
  ScopedAppState state;
  int answers = 0;
  bool allDisabled = false;
  WhenMsgWindOpen([&](frmMsgWind& w) {
    // Counts closes and records, at the moment of close, whether every button was already
    // disabled.
    QObject::connect(&w, &platform::Form::unloaded, [&] {
      ++answers;
      allDisabled = !w.Command1.Enabled() && !w.Command2.Enabled() && !w.Command3.Enabled();
    });
    ClickButton(w.Command1);
    // Ignored: the answer stays Yes from the first click, and the window closes once.
    ClickButton(w.Command3);  // a second click finds the buttons disabled
  });
  EXPECT_EQ(ShowMsgWind(MsgYesNoCancel, "\nQ", 0, nullptr), MsgAnswerYes);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(allDisabled);
}

TEST(frmMsgWind, LayoutCaptionAndAReadableFont) {
  ScopedAppState state;
  // The kind is set before construction, so Load lays out the Okay buttons.
  State().msg.MsgKind = MsgOkay;
  frmMsgWind w(State().msg, State().settings);
  w.Load();
  // The title as the window manager shows it, centred by itself: no blanks to cut it short.
  EXPECT_EQ(w.Caption(), QStringLiteral("Message"));
  EXPECT_EQ(w.ScaleWidth(), 4950.0f);
  EXPECT_EQ(w.ScaleHeight(), 3750.0f);
  EXPECT_EQ(w.Check1.Caption(), "Stop Showing Just This Message");
  EXPECT_EQ(w.Check1.ToolTipText(), "May Be Reconfigured To Show In App. Options Settings.");
  EXPECT_TRUE(w.KeyPreview());
  EXPECT_TRUE(w.Text1.Locked());
  // The buttons sit side by side in the bar without touching.
  const QRect r1 = w.Command1.widget()->geometry();
  const QRect r2 = w.Command2.widget()->geometry();
  const QRect r3 = w.Command3.widget()->geometry();
  EXPECT_LT(r1.right(), r2.left());
  EXPECT_LT(r2.right(), r3.left());
  // The picture is 304 × 47.
  EXPECT_EQ(w.Picture1.Picture().size(), QSize(304, 47));

  // The text box takes the first-choice family when installed; otherwise it takes the second name,
  // and the family actually used must be installed.
  if (platform::FontFamilyInstalled("Lucida Sans Unicode")) {
    EXPECT_EQ(w.Text1.FontName(), "Lucida Sans Unicode");
  } else {
    EXPECT_EQ(w.Text1.FontName(), "Microsoft Sans Serif");
    // Neither font is here: the text box must still get a real sans-serif family.
    const QString shown = QFontInfo(w.Text1.widget()->font()).family();
    EXPECT_TRUE(platform::FontFamilyInstalled(shown)) << shown.toStdString();
    if (platform::FontFamilyInstalled("Liberation Sans")) {
      EXPECT_EQ(shown, "Liberation Sans");
    }
  }
  w.Unload();
}

}  // namespace app
