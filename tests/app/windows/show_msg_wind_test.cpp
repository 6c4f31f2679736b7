/*
 * Exercises ShowMsgWind, which waits in a modal message window until it closes and then returns an
 * answer code. Each test first queues a step with WhenMsgWindOpen and then calls ShowMsgWind. The
 * step runs once the window is active and clicks a button, presses Esc or closes the window;
 * afterwards the return value, State().msg and MsgStopFlags are checked. A call made while a
 * window is open goes to the standard message box, scripted by ScopedMessageBoxScript.
 * ScopedMsgScript answers without any window, and DismissMessages ends open messages and answers
 * later ones at once.
 */
#include "app/windows/show_msg_wind.h"

#include <QWindow>
#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "msg_wind_driver.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"

namespace app {

namespace {

// The five ways a person can end a message: its three buttons, Esc, and the title bar's close.
enum class Act { Command1, Command2, Command3, Esc, CloseBox };

const char* Name(Act a) {
  switch (a) {
    case Act::Command1:
      return "Command1";
    case Act::Command2:
      return "Command2";
    case Act::Command3:
      return "Command3";
    case Act::Esc:
      return "Esc";
    default:
      return "close box";
  }
}

void Do(frmMsgWind& w, Act act) {
  switch (act) {
    case Act::Command1:
      ClickButton(w.Command1);
      break;
    case Act::Command2:
      ClickButton(w.Command2);
      break;
    case Act::Command3:
      ClickButton(w.Command3);
      break;
    case Act::Esc:
      PressEsc(w);
      break;
    case Act::CloseBox:
      // close() makes the same close request as the title bar, which a window may refuse, as the
      // yes-no test shows.
      w.close();
      break;
  }
}

struct MsgFixture : ::testing::Test {
  ScopedAppState state;
};

}  // namespace

// Button meanings depend on the kind. Command1 is Yes or Okay and Command3 is No or Cancel, while
// Command2 is Okay in the one-button kinds but Cancel in yes-no-cancel. Esc gives Okay in the
// one-button kinds and Cancel in all the others.
TEST_F(MsgFixture, EachWayOfClosingGivesTheResultOfItsKind) {
  struct Case {
    Integer kind;
    Act act;
    Integer result;
  };
  std::vector<Case> cases;
  for (Integer kind : {MsgOkay, MsgOkayStop}) {
    cases.push_back({kind, Act::Command2, MsgAnswerOkay});
    cases.push_back({kind, Act::Esc, MsgAnswerOkay});  // Okay, whatever closed it
    cases.push_back({kind, Act::CloseBox, MsgAnswerOkay});
  }
  // No close-box case here, because the yes-no kinds refuse it.
  for (Integer kind : {MsgYesNo, MsgYesNoStop}) {
    cases.push_back({kind, Act::Command1, MsgAnswerYes});
    cases.push_back({kind, Act::Command3, MsgAnswerNo});
    cases.push_back({kind, Act::Esc, MsgAnswerCancel});
  }
  for (Integer kind : {MsgYesNoCancel, MsgYesNoCancelStop}) {
    cases.push_back({kind, Act::Command1, MsgAnswerYes});
    cases.push_back({kind, Act::Command2, MsgAnswerCancel});
    cases.push_back({kind, Act::Command3, MsgAnswerNo});
    cases.push_back({kind, Act::Esc, MsgAnswerCancel});
    cases.push_back({kind, Act::CloseBox, MsgAnswerCancel});
  }
  for (Integer kind : {MsgOkayCancel, MsgOkayCancelStop}) {
    cases.push_back({kind, Act::Command1, MsgAnswerOkay});
    cases.push_back({kind, Act::Command3, MsgAnswerCancel});
    cases.push_back({kind, Act::Esc, MsgAnswerCancel});
    cases.push_back({kind, Act::CloseBox, MsgAnswerCancel});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + ", " + Name(c.act));
    // Queued before the call, because ShowMsgWind does not return until the window has closed.
    WhenMsgWindOpen([&](frmMsgWind& w) { Do(w, c.act); });
    EXPECT_EQ(ShowMsgWind(c.kind, "\nA message", 0, nullptr), c.result);
    // The kind is back to 0 once the call returns.
    EXPECT_EQ(State().msg.MsgKind, 0);
    // Pending events run first, so the closed window is gone before the windows are counted.
    QApplication::processEvents();
    EXPECT_EQ(MsgWindCount(), 0);  // released
  }
}

// Two close requests leave the window shown, loaded and still holding its kind; only Yes ends it.
TEST_F(MsgFixture, YesNoQuestionsRefuseTheCloseBox) {
  for (Integer kind : {MsgYesNo, MsgYesNoStop}) {
    SCOPED_TRACE(kind);
    bool stayedOpen = false;
    WhenMsgWindOpen([&](frmMsgWind& w) {
      w.close();
      w.close();
      stayedOpen = w.isVisible() && w.isLoaded() && State().msg.MsgKind == kind;
      ClickButton(w.Command1);
    });
    EXPECT_EQ(ShowMsgWind(kind, "\nDo It?", 0, nullptr), MsgAnswerYes);
    EXPECT_TRUE(stayedOpen);
  }
}

// The flag of message id n is the character at index n - 1, set to '1' when the box was ticked;
// for MsgDeleteAll that is index 11. Id 0 sets nothing, and a four-character string is too short
// for index 11, so it stays as it is.
TEST_F(MsgFixture, TickedStopBoxSilencesANumberedMessageOnly) {
  struct Case {
    Integer msgId;
    QString flagsBefore;
    QString flagsAfter;
  };
  const QString zeros(100, QChar('0'));
  QString twelve = zeros;
  twelve[11] = QChar('1');
  const Case cases[] = {
      {MsgDeleteAll, zeros, twelve},
      {0, zeros, zeros},               // unnumbered: no flag
      {MsgDeleteAll, "0000", "0000"},  // beyond a short string: nothing, no crash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msgId);
    State().settings.MsgStopFlags = c.flagsBefore;
    WhenMsgWindOpen([](frmMsgWind& w) {
      TickCheck1(w);
      ClickButton(w.Command1);
    });
    EXPECT_EQ(ShowMsgWind(MsgYesNoStop, "\nDo You Want To Delete All Images ", c.msgId, nullptr),
              MsgAnswerYes);
    EXPECT_EQ(State().settings.MsgStopFlags, c.flagsAfter);
  }
  // Not ticked: nothing changes.
  State().settings.MsgStopFlags = zeros;
  WhenMsgWindOpen([](frmMsgWind& w) { ClickButton(w.Command3); });
  EXPECT_EQ(ShowMsgWind(MsgYesNoStop, "\nQ", MsgDeleteAll, nullptr), MsgAnswerNo);
  EXPECT_EQ(State().settings.MsgStopFlags, zeros);
}

// From inside the open window's step, each kind goes to the standard box with its matching button
// set. The scripted answer comes back as given, and the outer window's text, kind, id and result
// stay as set for it.
TEST_F(MsgFixture, AMessageDuringAnOpenWindowGoesToTheStandardBox) {
  struct Case {
    Integer kind;
    Integer buttons;
    Integer answer;
  };
  const Case cases[] = {
      {MsgOkay, platform::MbOkOnly, 1},
      {MsgOkayStop, platform::MbOkOnly, 1},
      {MsgYesNo, platform::MbYesNo, 6},
      {MsgYesNoStop, platform::MbYesNo, 7},
      {MsgYesNoCancel, platform::MbYesNoCancel, 2},
      {MsgYesNoCancelStop, platform::MbYesNoCancel, 6},
      {MsgOkayCancel, platform::MbOkCancel, 1},
      {MsgOkayCancelStop, platform::MbOkCancel, 2},
  };
  State().settings.MsgStopFlags = QString(100, QChar('0'));
  bool checked = false;
  WhenMsgWindOpen([&](frmMsgWind& w) {
    // The outer window's stop box is ticked before the inner messages are shown.
    TickCheck1(w);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.kind);
      platform::ScopedMessageBoxScript box{c.answer};
      EXPECT_EQ(ShowMsgWind(c.kind, "\nInner", MsgDeleteListItems, nullptr), c.answer);
      ASSERT_EQ(box.calls().size(), 1u);
      EXPECT_EQ(box.calls()[0].text, "\nInner");
      EXPECT_EQ(box.calls()[0].title, "Cumulor");
      EXPECT_EQ(box.calls()[0].buttons, c.buttons);
    }
    // The open window's variables are untouched.
    EXPECT_EQ(State().msg.MsgKind, MsgYesNoStop);
    EXPECT_EQ(State().msg.MsgText, "\nOuter");
    EXPECT_EQ(State().msg.MsgId, MsgClearList);
    EXPECT_EQ(State().msg.MsgResult, 0);
    checked = true;
    ClickButton(w.Command3);
  });
  EXPECT_EQ(ShowMsgWind(MsgYesNoStop, "\nOuter", MsgClearList, nullptr), MsgAnswerNo);
  EXPECT_TRUE(checked);
  // Only the outer window's ticked box set a flag: its own, not the inner message's.
  EXPECT_EQ(State().settings.MsgStopFlags.left(4), "0100");
}

// Kinds 0, 9 and -1 return 0 with no window, no standard box, and the message variables left as
// they were.
TEST_F(MsgFixture, AKindOutsideOneToEightShowsNothing) {
  State().msg.MsgText = "kept";
  platform::ScopedMessageBoxScript box;
  for (Integer kind : {Integer{0}, Integer{9}, Integer{-1}}) {
    EXPECT_EQ(ShowMsgWind(kind, "\nNothing", 0, nullptr), 0);
  }
  EXPECT_TRUE(box.calls().empty());
  EXPECT_EQ(MsgWindCount(), 0);
  EXPECT_EQ(State().msg.MsgText, "kept");
  EXPECT_EQ(State().msg.MsgKind, 0);
}

// Each scripted entry answers one call in order; the first also acts as if its stop box were
// ticked, setting the flag at MsgReplaceLast - 1. Once the entries are used up, each call gets its
// kind's answer that changes nothing: Okay, No or Cancel, and 0 for kind 12. All seven calls are
// recorded, including the one with kind 12.
TEST_F(MsgFixture, ScriptAnswersWithoutAWindowAndRecordsTheCalls) {
  State().settings.MsgStopFlags = QString(100, QChar('0'));
  ScopedMsgScript script{{MsgAnswerYes, /*stopTicked=*/true}, {MsgAnswerOkay}};
  EXPECT_EQ(ShowMsgWind(MsgYesNoStop, "\nFirst", MsgReplaceLast, nullptr), MsgAnswerYes);
  EXPECT_EQ(ShowMsgWind(MsgOkayCancel, "\nSecond", 0, nullptr), MsgAnswerOkay);
  // Used up: the answer that changes nothing.
  EXPECT_EQ(ShowMsgWind(MsgOkayStop, "\nx", 0, nullptr), MsgAnswerOkay);
  EXPECT_EQ(ShowMsgWind(MsgYesNo, "\nx", 0, nullptr), MsgAnswerNo);
  EXPECT_EQ(ShowMsgWind(MsgYesNoCancel, "\nx", 0, nullptr), MsgAnswerCancel);
  EXPECT_EQ(ShowMsgWind(MsgOkayCancelStop, "\nx", 0, nullptr), MsgAnswerCancel);
  EXPECT_EQ(ShowMsgWind(12, "\nx", 0, nullptr), 0);
  ASSERT_EQ(script.calls().size(), 7u);
  EXPECT_EQ(script.calls()[0].kind, MsgYesNoStop);
  EXPECT_EQ(script.calls()[0].text, "\nFirst");
  EXPECT_EQ(script.calls()[0].msgId, MsgReplaceLast);
  EXPECT_EQ(State().settings.MsgStopFlags[MsgReplaceLast - 1], QChar('1'));
  EXPECT_EQ(State().settings.MsgStopFlags.count(QChar('1')), 1);
  EXPECT_EQ(MsgWindCount(), 0);
}

}  // namespace app

namespace app {

// A message that names no owner opens above the main window, not behind it; one that names
// its owner stays above that one; with the main window hidden it has none.
TEST_F(MsgFixture, MessageStaysAboveItsOwnerOrTheMainWindow) {
  // Both forms are shown, and the main one is set as the owner for messages that name none.
  platform::Form mainWindow, other;
  mainWindow.Show();
  other.Show();
  SetDefaultMsgOwner(&mainWindow);
  struct Case {
    const char* name;
    platform::Form* owner;
    bool mainVisible;
    QWidget* expected;
  };
  const Case cases[] = {
      {"no owner named", nullptr, true, &mainWindow},
      {"own owner", &other, true, &other},
      {"main window hidden", nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    // With the main window hidden and no owner named, the message gets no transient parent.
    mainWindow.setVisible(c.mainVisible);
    QWindow* parent = nullptr;
    WhenMsgWindOpen([&](frmMsgWind& w) {
      // Read while the window is open; it is then ended with Command2, the Okay button of this
      // kind.
      parent = w.windowHandle()->transientParent();
      ClickButton(w.Command2);
    });
    ShowMsgWind(MsgOkay, "\nA message", 0, c.owner);
    EXPECT_EQ(parent, c.expected ? c.expected->windowHandle() : nullptr) << c.name;
  }
  // Reset so that later tests start with no default owner.
  SetDefaultMsgOwner(nullptr);
}

}  // namespace app

namespace app {

// The program closes while a message waits for its answer: the message closes with the answer
// that changes nothing, a standard box inside it too, and no message opens afterwards.
TEST_F(MsgFixture, TheProgramsCloseDismissesOpenMessagesAndShowsNoMore) {
  const std::pair<Integer, Integer> cases[] = {
      {MsgOkay, MsgAnswerOkay},          {MsgOkayStop, MsgAnswerOkay},
      {MsgYesNo, MsgAnswerNo},           {MsgYesNoStop, MsgAnswerNo},
      {MsgYesNoCancel, MsgAnswerCancel}, {MsgYesNoCancelStop, MsgAnswerCancel},
      {MsgOkayCancel, MsgAnswerCancel},  {MsgOkayCancelStop, MsgAnswerCancel},
  };
  for (const auto& [kind, answer] : cases) {
    SCOPED_TRACE(kind);
    ScopedAppState fresh;
    Integer inner = -1;
    WhenMsgWindOpen([&](frmMsgWind&) {
      // A second message goes to the standard box; the close comes while both are open.
      QTimer::singleShot(50, [] { DismissMessages(); });
      inner = ShowMsgWind(MsgYesNo, "\nInner", 0, nullptr);
    });
    EXPECT_EQ(ShowMsgWind(kind, "\nOuter", 0, nullptr), answer);
    EXPECT_EQ(inner, MsgAnswerNo);
    QApplication::processEvents();
    EXPECT_EQ(MsgWindCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Later messages, scripted or not, are answered at once and shown to nobody.
    ScopedMsgScript script{{MsgAnswerYes}};
    platform::ScopedMessageBoxScript box{platform::IdYes};
    EXPECT_EQ(ShowMsgWind(kind, "\nAfter", 0, nullptr), answer);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_TRUE(box.calls().empty());
    EXPECT_EQ(MsgWindCount(), 0);

    // The close's own report still shows.
    {
      // Within this scope messages show again, and the report takes the script's Yes even though
      // its kind is Okay. After the scope, the next message is again answered at once.
      ScopedMessagesShown report;
      EXPECT_EQ(ShowMsgWind(MsgOkay, "\nReport", 0, nullptr), MsgAnswerYes);  // the script's
    }
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text, "\nReport");
    EXPECT_EQ(ShowMsgWind(MsgOkay, "\nAfter the report", 0, nullptr), MsgAnswerOkay);
    EXPECT_EQ(script.calls().size(), 1u);
  }
}

}  // namespace app
