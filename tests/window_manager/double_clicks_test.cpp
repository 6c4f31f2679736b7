// Double-clicks from the mouse of the X server (two clicks 70 ms apart, through the test
// extension, as a person's hand gives them) in the program's windows: on a row of the result
// list, on a row of the image-sets window, on the status bar's clock and on the latest-files
// window's top lines.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/windows/show_msg_wind.h"
#include "platform/forms/units.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_record.h"
#include "sets/windows/form10_image_sets.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

// Runs xdotool with the given arguments. It counts as success only when the tool finishes within
// ten seconds, exits normally and returns code 0; a hang, crash or error code is a failure.
bool Xdotool(const QStringList& args) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), args);
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

// Two clicks of the left button 70 ms apart at the widget's point.
bool DoubleClick(const QWidget* widget, QPoint at) {
  const QPoint global = widget->mapToGlobal(at);
  if (!Xdotool(
          {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}))
    return false;
  // The settle between the move and the clicks lets the move be handled before the clicks arrive.
  Settle(3);
  // The clicks go to the pointer's current position, which is why the pointer is moved first.
  // "--repeat 2 --delay 70" gives two presses of button 1, 70 ms apart.
  return Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                  QStringLiteral("--delay"), QStringLiteral("70"), QStringLiteral("1")});
}

// Returns a point in the tree's viewport, 6 pixels right of the column's left edge and at the
// vertical centre of top-level row `row`. For example, column 1 starting at x=120 and row 1
// spanning y=20..39 gives (126, 29).
QPoint CellOf(QTreeWidget* tree, int row, int column) {
  const QRect r = tree->visualItemRect(tree->topLevelItem(row));
  return QPoint(tree->header()->sectionViewportPosition(column) + 6, r.center().y());
}

class DoubleClicks : public ::testing::Test {
 protected:
  // Each test skips rather than fails when xdotool is not on the path, because every double-click
  // goes through it.
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  }
};

TEST_F(DoubleClicks, OnAResultListRowTheNameOpensForTyping) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  geo::Form9& list = *program.windows.form9;
  ASSERT_TRUE(program.showResultListWithARow());
  // Gives the list a further row. The double-clicks below aim at top-level row 1.
  list.AddRow(QStringLiteral("30 mi"));
  Settle();
  // The main window has the focus, as after the measurement that added the rows.
  program.main().activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &program.main(); }));
  QTreeWidget* tree = list.ListView1.tree();
  // Both columns are tried. Each double-click on tree row 1 must open a QLineEdit inside the
  // viewport and leave SelectedItem at 2.
  for (const int column : {1, 0}) {
    SCOPED_TRACE(column);
    ASSERT_TRUE(DoubleClick(tree->viewport(), CellOf(tree, 1, column)));
    EXPECT_TRUE(WaitUntil([&] { return tree->viewport()->findChild<QLineEdit*>() != nullptr; }))
        << "no name editor";
    EXPECT_EQ(list.ListView1.SelectedItem(), 2);
    // Escape cancels the name editor, so the next column starts with no editor open.
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    Settle(5);
  }
}

TEST_F(DoubleClicks, OnAnImageSetsRowTheSetOpensAfterTheQuestion) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  AppState& st = State();
  const QString root = program.env.dir.path() + QStringLiteral("/Saved Image Sets");
  st.paths.SetsRoot = root;
  // Two set folders, each holding an encoded .sis record, give the image-sets window rows to
  // double-click.
  for (const char* name : {"Alpha", "Beta"}) {
    sets::SetRecord r;
    r.ImageCount = 1;
    r.SiteId = QStringLiteral("ATX");
    r.SiteUrl = QStringLiteral("http://h/?product=N0R");
    r.RefreshInterval = 5;
    r.ProcStage = 1;
    r.TabUsed[1] = 1;
    r.TabTimes[1] = 46000;
    const QString dir = root + "/" + name;
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile file(dir + "/" + name + ".sis");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sets::EncodeSetRecord(r));
  }
  st.settings.MsgStopFlags = QString(100, '0');
  for (const int column : {0, 1}) {
    SCOPED_TRACE(column);
    // SetRequest is reset each round, so the Open check below reflects only this round's
    // double-click.
    st.sets.SetRequest = SetRequestKind::None;
    sets::DiskFileSystem disk;
    sets::Form10 window(
        sets::SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
        [](const QString& id) { return id; }, [](const QString&) { return QString(); },
        [](const QString&) { return true; }, QString(), disk, &program.main());
    ScopedMsgScript answers({MsgAnswerYes});
    bool clicked = false;
    // ShowModal blocks in its own loop, so the clicking is queued on a zero-delay timer that runs
    // inside that loop. It waits for the window and its frame, double-clicks row 1, and unloads
    // the window if it is still visible after 3000 ms.
    QTimer::singleShot(0, [&] {
      if (!WaitUntil([&] { return window.isVisible(); }) || !WaitForFrame(window)) return;
      Settle(5);
      QTreeWidget* tree = window.ListView1.tree();
      clicked = DoubleClick(tree->viewport(), CellOf(tree, 1, column));
      if (!WaitUntil([&] { return !window.isVisible(); }, 3000)) window.Unload();
    });
    window.ShowModal();
    EXPECT_TRUE(clicked);
    // Exactly one question must be asked; the script answers it Yes.
    ASSERT_EQ(answers.calls().size(), 1u) << "no question";
    EXPECT_EQ(st.sets.SetRequest, SetRequestKind::Open);
    EXPECT_TRUE(st.sets.CurrSetPath.endsWith(".sis")) << st.sets.CurrSetPath.toStdString();
  }
}

TEST_F(DoubleClicks, OnTheClockPanelTheClockGoesAndComesBack) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  QWidget* bar = f.StatusBar1.widget();
  QPoint clock(-1, -1);
  // Scans the status bar one pixel at a time, converting each x to twips for PanelAt, and keeps
  // the first x inside the clock panel. The click lands 4 pixels further in, at mid-height. For
  // example, a panel starting at pixel 410 gives (414, height/2).
  for (int x = 1; x < bar->width() && clock.x() < 0; ++x)
    if (f.StatusBar1.PanelAt(static_cast<float>(x * platform::TwipsPerPixel)) == PanelClock)
      clock = QPoint(x + 4, bar->height() / 2);
  ASSERT_GE(clock.x(), 0);
  Settings& s = State().settings;
  // Starting from 0, the first double-click must set ClockOff to 1 and the second must set it back
  // to 0.
  s.ClockOff = 0;
  ASSERT_TRUE(DoubleClick(bar, clock));
  EXPECT_TRUE(WaitUntil([&] { return s.ClockOff == 1; })) << "the clock stayed";
  ASSERT_TRUE(DoubleClick(bar, clock));
  EXPECT_TRUE(WaitUntil([&] { return s.ClockOff == 0; })) << "the clock stayed away";
}

TEST_F(DoubleClicks, OnTheLatestFilesTopLinesTheDirectoryPageOpens) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  AppState& st = State();
  st.process.SiteId = QStringLiteral("ATX");
  st.process.ProductCode = QStringLiteral("N0R");
  st.process.RadarImgBase = QStringLiteral("http://radar.test/ridge/RadarImg");
  retrieval::Form8& files = *program.windows.form8;
  QStringList opened;
  // A recorder replaces OpenInBrowser, so the URL that a double-click would open is collected
  // instead of launched.
  files.hooks().OpenInBrowser = [&](const QString& url) { opened << url; };
  files.ClearList(QStringLiteral("Files Information"));
  files.Show();
  ASSERT_TRUE(WaitForFrame(files));
  Settle();
  // Both lines must open the same directory URL: RadarImgBase, then ProductCode, then SiteId,
  // ending with a slash.
  for (const int line : {0, retrieval::MaxLatestFiles + 1}) {
    SCOPED_TRACE(line);
    opened.clear();
    const QWidget* label = files.Label1(line).widget();
    ASSERT_TRUE(DoubleClick(label, QPoint(8, label->height() / 2)));
    EXPECT_TRUE(WaitUntil([&] { return !opened.isEmpty(); })) << "nothing opened";
    EXPECT_EQ(opened, QStringList{"http://radar.test/ridge/RadarImg/N0R/ATX/"});
  }
  // Drops the hook, whose lambda refers to the local `opened` list, before that list goes out of
  // scope.
  files.hooks().OpenInBrowser = nullptr;
}

}  // namespace
}  // namespace app
