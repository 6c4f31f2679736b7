// The main window's own behaviour, wired into the running window: clock, colours, keys, menu,
// deferred actions.
#include "shell/frame_objects.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/forms/units.h"
#include "start_up_fixture.h"
#include "support/double_click.h"

namespace app {

namespace {

void Press(platform::Control& c, Qt::MouseButton button, QPoint at = QPoint(5, 5)) {
  QMouseEvent press(QEvent::MouseButtonPress, at, c.widget()->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(c.widget(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, c.widget()->mapToGlobal(at), button,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(c.widget(), &release);
}

// A point of the control panel, three pixels down, where no control lies; x is -1 when there is
// none.
QPoint FreePointOf(QWidget* panel) {
  for (int x = 2; x < panel->width(); ++x) {
    if (!panel->childAt(QPoint(x, 3))) return QPoint(x, 3);
  }
  return QPoint(-1, -1);
}

// Closes the pop-up menu as soon as it shows, noting where it showed.
void CloseMenuWhenShown(QMenu* menu, QPoint* shownAt, int* shown) {
  QTimer::singleShot(0, menu, [menu, shownAt, shown] {
    *shownAt = menu->pos();
    ++*shown;
    menu->close();
  });
}

// Counts the pop-up menu's showings while `owner` lives, closing each at once.
void CountMenuShows(QMenu* menu, QObject& owner, int& shown) {
  QObject::connect(menu, &QMenu::aboutToShow, &owner, [menu, &shown] {
    ++shown;
    QTimer::singleShot(0, menu, [menu] { menu->close(); });
  });
}

}  // namespace

using FrameObjectsTest = StartUpFixture;

TEST_F(FrameObjectsTest, TheOneSecondTimerDrawsTheClockAndTheStatusBarSwitchesIt) {
  clock_.setNowUtc(QDateTime(QDate(2026, 7, 4), QTime(18, 5, 9), Qt::UTC));
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  clock_.advance(1000);
  EXPECT_EQ(f.StatusBar1.Panels(PanelClock).Text(), QStringLiteral("7/4/2026  18:05:10 UTC"));
  // A right click on panel 1 steps the format.
  Press(f.StatusBar1, Qt::RightButton);
  EXPECT_EQ(settings().ClockFormat, 1);
  EXPECT_TRUE(f.StatusBar1.Panels(PanelClock).Text().endsWith(QStringLiteral(" LOC")));
  f.StatusBar1.PanelDblClick(PanelClock);
  clock_.advance(1000);
  EXPECT_EQ(f.StatusBar1.Panels(PanelClock).Text(), QString());
}

// A double-click from the mouse on the clock's panel hides the clock and a second one shows it
// again; one on another panel leaves it.
TEST_F(FrameObjectsTest, ADoubleClickOnTheClockPanelSwitchesTheClock) {
  clock_.setNowUtc(QDateTime(QDate(2026, 7, 4), QTime(18, 5, 9), Qt::UTC));
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  QWidget* bar = f.StatusBar1.widget();
  ASSERT_TRUE(bar->isVisible());
  const auto pointOf = [&](int panel) {
    for (int x = 1; x < bar->width(); ++x)
      if (f.StatusBar1.PanelAt(static_cast<float>(x * platform::TwipsPerPixel)) == panel)
        return QPoint(x + 3, bar->height() / 2);
    return QPoint(-1, -1);
  };
  ASSERT_GE(pointOf(PanelClock).x(), 0);
  ASSERT_EQ(settings().ClockOff, 0);
  testsupport::DoubleClickThroughTheWindow(bar, pointOf(PanelStatus));
  EXPECT_EQ(settings().ClockOff, 0);
  testsupport::DoubleClickThroughTheWindow(bar, pointOf(PanelClock));
  EXPECT_EQ(settings().ClockOff, 1);
  EXPECT_EQ(f.StatusBar1.Panels(PanelClock).Text(), QString());
  testsupport::DoubleClickThroughTheWindow(bar, pointOf(PanelClock));
  EXPECT_EQ(settings().ClockOff, 0);
  EXPECT_EQ(f.StatusBar1.Panels(PanelClock).Text(), QStringLiteral("7/4/2026  18:05:09 UTC"));
}

TEST_F(FrameObjectsTest, APaletteChangeRecoloursTheReadoutsButtonsAndAutoClickBox) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  const QPalette before = QApplication::palette();
  QPalette changed = before;
  const QColor face(20, 120, 60);
  const QColor text(250, 240, 10);
  changed.setColor(QPalette::Button, face);
  changed.setColor(QPalette::ButtonText, text);
  QApplication::setPalette(changed);
  // The change reaches the window, which recolours once the palette has spread.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  for (platform::TextBox* box : {&f.Text1, &f.Text3, &f.Text7}) {
    EXPECT_EQ(box->widget()->palette().color(QPalette::Active, QPalette::Base), face);
    EXPECT_EQ(box->widget()->palette().color(QPalette::Active, QPalette::Text), text);
  }
  for (platform::CommandButton* b : {&f.Command30, &f.Command31, &f.Command60, &f.Command61}) {
    EXPECT_EQ(b->widget()->palette().color(QPalette::Active, QPalette::Button), face);
  }
  EXPECT_EQ(f.Check1.widget()->palette().color(QPalette::Active, QPalette::Window), face);
  EXPECT_EQ(State().form1.ThemeBackColor, ClassicBackColor);
  QApplication::setPalette(before);
  QCoreApplication::processEvents();
}

TEST_F(FrameObjectsTest, AltAloneOpensTheMenuBelowItsButtonALetterWithAltDoesNot) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  QPoint shownAt;
  int shown = 0;
  f.Text4.SetFocus();
  QKeyEvent altF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  QCoreApplication::sendEvent(f.Text4.widget(), &altF);
  EXPECT_EQ(shown, 0);
  CloseMenuWhenShown(f.mnuPop1.menu(), &shownAt, &shown);
  QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(f.Text4.widget(), &alt);
  EXPECT_EQ(shown, 0) << "Alt may still become Alt+Tab or Alt+F4";
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Text4.widget(), &altUp);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownAt, f.Command3.widget()->mapToGlobal(QPoint(0, 24)));
  // Shift+Ctrl collapses the control panel; a letter with them does not.
  QKeyEvent ctrlShiftA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier,
                       QStringLiteral("A"));
  QCoreApplication::sendEvent(f.Text4.widget(), &ctrlShiftA);
  EXPECT_FLOAT_EQ(f.Picture1.Top(), 0);
  QKeyEvent ctrlShift(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
  QCoreApplication::sendEvent(f.Text4.widget(), &ctrlShift);
  QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ShiftModifier);
  QCoreApplication::sendEvent(f.Text4.widget(), &ctrlUp);
  EXPECT_FLOAT_EQ(f.Picture1.Top(), -570);
}

TEST_F(FrameObjectsTest, RightButtonOnTheControlPanelOpensTheMenuAtThePointer) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  f.Move(0, 0, f.Width(), f.Height());
  QCoreApplication::processEvents();
  QPoint shownAt;
  int shown = 0;
  QWidget* panel = f.Picture1.widget();
  const QPoint free = FreePointOf(panel);
  ASSERT_GE(free.x(), 0);
  const auto rightPress = [](QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  };
  // On a control (the loop delay box, which ignores the press): no menu.
  f.Text11.setEnabled(false);
  rightPress(f.Text11.widget(), QPoint(3, 3));
  EXPECT_EQ(shown, 0);
  CloseMenuWhenShown(f.mnuPop1.menu(), &shownAt, &shown);
  rightPress(panel, free);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(shownAt, panel->mapToGlobal(free));
}

// The free strip of the panel was 2-3 pixels high: the control frames fill the panel, and a right
// click on a frame's own surface (its caption, the room between its controls) did nothing.
TEST_F(FrameObjectsTest, RightClickOnAnyPartOfThePanelButAControlOpensTheMenu) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  f.Move(0, 0, f.Width(), f.Height());
  QCoreApplication::processEvents();
  int shown = 0;
  QObject counting;
  CountMenuShows(f.mnuPop1.menu(), counting, shown);
  const auto send = [](QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::RightButton,
                  type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
  };
  // A point of a group's own surface, where none of its controls lies.
  const auto surfaceOf = [](QWidget* group) {
    for (int y = 2; y < group->height(); ++y) {
      for (int x = 2; x < group->width(); ++x) {
        if (!group->childAt(QPoint(x, y))) return QPoint(x, y);
      }
    }
    return QPoint(-1, -1);
  };
  struct Spot {
    const char* what;
    platform::Control& group;
  };
  const Spot spots[] = {{"Refresh Controls", f.Frame1(1)},
                        {"Zoom Controls", f.Frame1(2)},
                        {"Loop Controls", f.Frame1(3)},
                        {"Misc.", f.Frame4},
                        {"the note's frame", f.Frame6}};
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.what);
    QWidget* group = spot.group.widget();
    const QPoint at = surfaceOf(group);
    ASSERT_GE(at.x(), 0);
    shown = 0;
    send(group, QEvent::MouseButtonPress, at);
    send(group, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(shown, 1);
  }
  // A control's own right click is its own: the loop delay box, a button of a frame.
  shown = 0;
  for (platform::Control* control :
       {static_cast<platform::Control*>(&f.Text11), static_cast<platform::Control*>(&f.Command9)}) {
    send(control->widget(), QEvent::MouseButtonPress, QPoint(3, 3));
    send(control->widget(), QEvent::MouseButtonRelease, QPoint(3, 3));
  }
  EXPECT_EQ(shown, 0);
  // A frame dragged onto another with the right button moves there; no menu.
  const auto before = settings().FrameOrder;
  QWidget* refresh = f.Frame1(1).widget();
  QWidget* loop = f.Frame1(3).widget();
  const QPoint from = surfaceOf(refresh);
  const QPoint onLoop = refresh->mapFromGlobal(loop->mapToGlobal(surfaceOf(loop)));
  send(refresh, QEvent::MouseButtonPress, from);
  send(refresh, QEvent::MouseButtonRelease, onLoop);
  EXPECT_EQ(shown, 0);
  EXPECT_NE(settings().FrameOrder, before);
}

// While the program holds its timers (a reload between its question and its end) the menu
// button is disabled; the Alt tap and a right click on the free surface used to open the whole
// menu all the same.
TEST_F(FrameObjectsTest, NoWayOpensTheMenuWhileItsButtonIsDisabled) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  f.Move(0, 0, f.Width(), f.Height());
  QCoreApplication::processEvents();
  int shown = 0;
  QObject counting;
  CountMenuShows(f.mnuPop1.menu(), counting, shown);
  QWidget* panel = f.Picture1.widget();
  const QPoint free = FreePointOf(panel);
  ASSERT_GE(free.x(), 0);
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"Alt tap",
       [&f] {
         f.Text4.SetFocus();
         QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
         QCoreApplication::sendEvent(f.Text4.widget(), &alt);
         QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
         QCoreApplication::sendEvent(f.Text4.widget(), &altUp);
       }},
      {"right button on the control panel",
       [panel, free] {
         QMouseEvent press(QEvent::MouseButtonPress, free, panel->mapToGlobal(free),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
         QCoreApplication::sendEvent(panel, &press);
       }},
      {"right button on the window", [&f] { f.frame().Form_MouseDown(2, 0, 30, 30); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    f.DisableEnableTimers(false);
    ASSERT_FALSE(f.Command3.Enabled());
    shown = 0;
    way.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    f.DisableEnableTimers(true);
    ASSERT_TRUE(f.Command3.Enabled());
    way.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
  }
}

// The network editor's entry was enabled again every time the menu opened, though the editor was
// missing and the entry's own tooltip said so.
TEST_F(FrameObjectsTest, TheNetworkEditorEntryIsOnlyOnWhenTheEditorIsInstalled) {
  const QByteArray oldPath = qgetenv("PATH");
  testsupport::TempDir bin;
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    if (installed) {
      QFile editor(bin.file(QStringLiteral("nm-connection-editor")));
      ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
      editor.write("#!/bin/sh\n");
      editor.close();
      editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.path().toLocal8Bit());
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    qputenv("PATH", oldPath);
    shell::Form1& f = form1();
    QMenu* menu = f.mnuPop1.menu();
    bool enabledWhenShown = !installed;
    QObject seeing;
    QObject::connect(menu, &QMenu::aboutToShow, &seeing, [menu, &f, &enabledWhenShown] {
      enabledWhenShown = f.mnuIEnetOptions.Enabled();
      QTimer::singleShot(0, menu, [menu] { menu->close(); });
    });
    for (int i = 0; i < 2; ++i) {
      f.Command3.Click();
      EXPECT_EQ(enabledWhenShown, installed);
    }
  }
}

TEST_F(FrameObjectsTest, FirstMapLoadWithTheMapPictureMissingShowsNoPictureAndGoesOn) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  EXPECT_EQ(State().form1.DeferredAction.newest(), DeferredCode::FirstMapLoad);
  clock_.advance(1000);
  EXPECT_EQ(State().form1.DeferredAction.newest(), DeferredCode::None);
  EXPECT_TRUE(f.nImage4.Picture().isNull());
  EXPECT_TRUE(f.isVisible());
  // The window works on: a right click on the loop delay box comes back after 600 ms.
  Press(f.Text11, Qt::RightButton);
  EXPECT_FALSE(f.Text11.Enabled());
  clock_.advance(600);
  EXPECT_TRUE(f.Text11.Enabled());
}

}  // namespace app

namespace app {

// A focused check box of the control panel toggles with Enter (the main keys' and the keypad's)
// as with Space, and what it shows is what the settings keep. Enter in the "Fit" box ticks it and
// fits the window to the image at once; Enter again unticks it and leaves the size alone.
TEST_F(FrameObjectsTest, EnterAndSpaceToggleAFocusedCheckBox) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key keys[] = {{Qt::Key_Return, Qt::NoModifier},
                      {Qt::Key_Enter, Qt::KeypadModifier},
                      {Qt::Key_Space, Qt::NoModifier}};
  struct Box {
    const char* name;
    platform::CheckBox* box;
    Integer Settings::*option;
  };
  for (const Box& b : {Box{"Check1", &f.Check1, &Settings::AutoClickTab},
                       Box{"Check5", &f.Check5, &Settings::FitToImage}}) {
    for (const Key& k : keys) {
      for (Integer before : {0, 1}) {
        b.box->setValue(before);
        b.box->SetFocus();
        QTest::keyClick(b.box->widget(), k.key, k.modifiers);
        const std::string what = std::string(b.name) + " key " + std::to_string(k.key);
        EXPECT_EQ(b.box->Value(), 1 - before) << what << " from " << before;
        EXPECT_EQ(settings().*b.option, 1 - before) << what << " from " << before;
      }
    }
  }

  for (const Key& k : {keys[0], keys[1]}) {
    SCOPED_TRACE(k.key);
    f.Check5.setValue(0);
    f.setWidth(f.Width() + 1500);
    const float unfitted = f.Width();
    f.Check5.SetFocus();
    QTest::keyClick(f.Check5.widget(), k.key, k.modifiers);
    ASSERT_EQ(f.Check5.Value(), 1);
    const float fitted = f.Width();
    EXPECT_NE(fitted, unfitted) << "ticked by Enter, the window was not fitted";
    f.setWidth(fitted + 1500);
    QTest::keyClick(f.Check5.widget(), k.key, k.modifiers);
    EXPECT_EQ(f.Check5.Value(), 0);
    EXPECT_EQ(f.Width(), fitted + 1500) << "unticked by Enter, the window was resized";
  }
}

}  // namespace app
