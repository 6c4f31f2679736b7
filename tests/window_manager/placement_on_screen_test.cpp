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
#include "sets/logic/set_file_system.h"
#include "sets/windows/form10_image_sets.h"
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

// The other windows that keep their place (the result list, the image-sets window, the latest
// files) come back by the main window's rule: stored on a larger screen, each is moved in and
// shrunk only where it is larger than the work area, its buttons on the screen.
TEST(OnScreenUnderWindowManager, StoredPlacesOfTheOtherWindowsComeBackWholeOnThisScreen) {
  const QRect area = WorkArea();
  struct Case {
    const char* what;
    QRect stored;  // pixels, outer
    bool moved;    // false: shown as stored
  };
  const Case cases[] = {
      {"inside the work area: as stored", QRect(area.left() + 80, area.top() + 60, 500, 300),
       false},
      // Stored by a session on a 1600 x 1000 screen, near its right and bottom edges.
      {"reaching out at the right and bottom",
       QRect(area.right() - 70, area.bottom() - 40, 520, 320), true},
      {"larger than the work area",
       QRect(area.left() + 10, area.top() + 10, area.width() + 300, 400), true},
  };
  const auto twips = [](int px) { return platform::PixelsToTwips(px); };
  const auto expectOnScreen = [&](const QWidget& window, const Case& c, const char* which) {
    const QRect shown = FrameGeometry(window);
    EXPECT_TRUE(area.contains(shown)) << which << " at " << shown.x() << "," << shown.y() << " "
                                      << shown.width() << "x" << shown.height();
    if (!c.moved) {
      EXPECT_EQ(shown.topLeft(), c.stored.topLeft()) << which;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownProgram program(1500, 900, 12405, 11520, [&](Settings& s) {
      s.ListLeft = twips(c.stored.x());
      s.ListTop = twips(c.stored.y());
      s.ListWidth = twips(c.stored.width());
      s.ListHeight = twips(c.stored.height());
      s.FilesLeft = twips(c.stored.x());
      s.FilesTop = twips(c.stored.y());
      s.SetsLeft = twips(c.stored.x());
      s.SetsTop = twips(c.stored.y());
      s.SetsWidth = twips(c.stored.width());
      s.SetsHeight = twips(c.stored.height());
    });
    ASSERT_TRUE(program.shown);
    ASSERT_TRUE(program.showResultListWithARow());
    Settle(20);
    expectOnScreen(*program.windows.form9, c, "result list");
    program.windows.form8->Show();
    ASSERT_TRUE(WaitForFrame(*program.windows.form8));
    Settle(20);
    expectOnScreen(*program.windows.form8, c, "latest files");

    AppState& st = State();
    sets::DiskFileSystem disk;
    sets::Form10 sets(
        sets::SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
        [](const QString& id) { return id; }, [](const QString&) { return QString(); },
        [](const QString&) { return true; }, QString(), disk, &program.main());
    bool looked = false;
    QTimer::singleShot(0, [&] {
      if (WaitUntil([&] { return sets.isVisible(); }) && WaitForFrame(sets)) {
        Settle(20);
        looked = true;
        expectOnScreen(sets, c, "image sets");
        for (platform::CommandButton* button : {&sets.Command1, &sets.Command2, &sets.Command3}) {
          const QWidget* w = button->widget();
          EXPECT_TRUE(area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
              << button->Caption().toStdString() << " is off the screen";
        }
      }
      sets.Unload();
    });
    sets.ShowModal();
    EXPECT_TRUE(looked);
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
