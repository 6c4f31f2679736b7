// Where the main window and the windows centred on it open on this screen: a rectangle stored
// on a larger screen comes back whole on this one (moved in, shrunk only where it is larger than
// the work area), a question centred on it has its buttons on the screen, and the options window
// opens centred on the main window at every opening.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/windows/form4_options.h"
#include "app/windows/frm_msg_wind.h"
#include "platform/forms/units.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Asks a question centred on the main window and reads, while it shows, where its window and
// its "No" button lie on the screen; then answers it.
struct QuestionSeen {
  bool opened = false;
  QRect window;
  QRect noButton;
};

QuestionSeen AskAndLook(shell::Form1& main) {
  QuestionSeen seen;
  MessageState& m = State().msg;
  m.MsgKind = MsgYesNo;
  m.MsgText = QStringLiteral("\r\nDelete The Image Set?");
  m.MsgId = 0;
  frmMsgWind message(m, State().settings);
  QTimer::singleShot(0, [&] {
    if (!WaitUntil([&] { return message.isVisible(); }) || !WaitForFrame(message)) {
      message.Command3.Click();
      return;
    }
    Settle();
    seen.opened = true;
    seen.window = message.frameGeometry();
    QWidget* no = message.Command3.widget();
    seen.noButton = QRect(no->mapToGlobal(QPoint(0, 0)), no->size());
    message.Command3.Click();
  });
  message.ShowModal(&main);
  m.MsgKind = 0;
  return seen;
}

TEST(OnScreenUnderWindowManager, StoredMainWindowComesBackWholeOnThisScreen) {
  const QRect area = WorkArea();
  struct Case {
    const char* what;
    QRect stored;    // pixels, outer
    QRect expected;  // pixels, outer, as the window manager shows it
  };
  const Case cases[] = {
      {"inside the work area: as stored", QRect(100, 60, 900, 700), QRect(100, 60, 900, 700)},
      // 1211 x 915 stored on a 1600 x 1000 screen, at a place of that screen.
      {"reaching out at the right and bottom: moved in, its size kept",
       QRect(area.right() - 700, area.bottom() - 500, 1211, 915),
       QRect(area.right() + 1 - 1211, area.bottom() + 1 - 915, 1211, 915)},
      {"larger than the work area: shrunk to it", QRect(40, 30, area.width() + 420, 1200),
       QRect(area.left(), area.top(), area.width(), area.height())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownProgram program(
        platform::PixelsToTwips(c.stored.x()), platform::PixelsToTwips(c.stored.y()),
        platform::PixelsToTwips(c.stored.width()), platform::PixelsToTwips(c.stored.height()));
    ASSERT_TRUE(program.shown);
    shell::Form1& f = program.main();
    Settle(20);
    const QRect shown = f.frameGeometry();
    EXPECT_EQ(shown, c.expected);
    EXPECT_TRUE(area.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // The status bar's end and the side pane are on the screen.
    const QWidget* bar = f.StatusBar1.widget();
    EXPECT_TRUE(area.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
    const QuestionSeen question = AskAndLook(f);
    ASSERT_TRUE(question.opened);
    EXPECT_TRUE(area.contains(question.window));
    EXPECT_TRUE(area.contains(question.noButton));
  }
}

// A window the user dragged partly off the screen: a question centred on it still shows whole.
TEST(OnScreenUnderWindowManager, QuestionOverAWindowPartlyOffTheScreenShowsWhole) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  const QRect area = WorkArea();
  const QPoint off(area.right() - 250, area.bottom() - 200);
  RequestMove(f, off.x(), off.y());
  ASSERT_TRUE(WaitUntil([&] { return f.frameGeometry().topLeft() == off; }, 3000));
  Settle();
  const QuestionSeen question = AskAndLook(f);
  ASSERT_TRUE(question.opened);
  EXPECT_TRUE(area.contains(question.window))
      << question.window.x() << "," << question.window.y() << " " << question.window.width() << "x"
      << question.window.height();
  EXPECT_TRUE(area.contains(question.noButton));
}

TEST(OnScreenUnderWindowManager, OptionsWindowOpensCentredOnTheMainWindowEveryTime) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  std::vector<QPoint> places;
  for (int opening = 0; opening < 4; ++opening) {
    f.mnuOptionsSett_Click();
    Form4* options = f.optionsWindow();
    ASSERT_TRUE(options);
    ASSERT_TRUE(WaitForFrame(*options)) << opening;
    Settle(20);
    // Measured on the X server: Qt's frameGeometry() may keep the frame strut it had while the
    // window was hidden.
    const QRect main = FrameGeometry(f);
    const QRect own = FrameGeometry(*options);
    EXPECT_LE(std::abs(own.center().x() - main.center().x()), 1) << opening;
    EXPECT_LE(std::abs(own.center().y() - main.center().y()), 1)
        << opening << ": " << own.y() - main.y() << " px below the main window's top";
    places.push_back(own.topLeft());
    options->Unload();
    Settle(5);
  }
  for (const QPoint& place : places) EXPECT_EQ(place, places.front());
}

}  // namespace
}  // namespace app
