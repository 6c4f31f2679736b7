/*
 * Tests for the Form9 list window of named rows: adding a row shows it, move, delete and clear
 * commands reorder or remove rows, the list exports as CR LF text in UTF-8, and closing or
 * unloading stores or skips its place in the settings. ListFixture gives each test a scoped app
 * state and a Form9 bound to that state's settings. The tests script the answers to questions and
 * the file dialog's choices with ScopedMsgScript and ScopedFileDialogScript, then read the calls
 * those scripts recorded.
 */
#include "geo/windows/form9_result_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest/QTest>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/file_dialog.h"
#include "support/double_click.h"

namespace geo {

namespace {

// Members are built in declaration order, so the scoped state exists before its settings are taken
// and before Form9 is built on them.
struct ListFixture : ::testing::Test {
  app::ScopedAppState state;
  app::Settings& s = app::State().settings;
  Form9 list{s};

  // Rows go in with values only, so each name starts empty (see the check on Rows()[0].Name
  // below).
  void Fill(std::initializer_list<const char*> values) {
    for (const char* v : values) list.AddRow(QString::fromUtf8(v));
  }
  QStringList Values() const {
    QStringList out;
    for (const auto& row : list.Rows()) out << row.Value;
    return out;
  }
  // Positions count from 1: SelectOnly(3) picks the third row.
  void SelectOnly(int position) { list.ListView1.setSelectedItem(position); }
};

// A file that cannot be opened reads as empty bytes, so a missing export fails the caller's
// comparison, not this helper.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(ListFixture, AddingShowsTheWindowAndTitlesFollowTheListMode) {
  // Mode 3 sets the combined titles; Load alone keeps the window hidden until the first row
  // arrives.
  s.EtaListMode = 3;
  list.Load();
  EXPECT_FALSE(list.isVisible());
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Distance/Direction and ETA List"));
  EXPECT_EQ(list.ListView1.ColumnHeader(1), QStringLiteral("Distance/Direction or ETA"));
  Fill({"12.3 mi 123\u00B0 SE"});
  EXPECT_TRUE(list.isVisible());
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].Name, QString());
  s.EtaListMode = 0;
  // After mode 3 set the titles, mode 0 leaves them unchanged.
  list.ApplyListTitles();  // mode 0 leaves them
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Distance/Direction and ETA List"));
}

TEST_F(ListFixture, MoveCommandsKeepBothCellsAndNeedASelectedRow) {
  Fill({"a", "b", "c"});
  list.ListView1.setText(3, 0, QStringLiteral("third"));
  // Both the selection and the current item are cleared, so no row counts as selected.
  list.ListView1.tree()->clearSelection();
  list.ListView1.tree()->setCurrentItem(nullptr);
  // Each move command is called through a member pointer on the same list, and the order must stay
  // a, b, c after every one.
  for (auto cmd : {&Form9::mnuMoveUp_Click, &Form9::mnuMovedown_Click, &Form9::mnuToTop_Click,
                   &Form9::mnuToBot_Click}) {
    (list.*cmd)();  // no selected row: nothing moves
    EXPECT_EQ(Values(), QStringList({"a", "b", "c"}));
  }
  SelectOnly(3);
  // Moving row 3 to the top carries its name "third" with it, and the selection follows the row to
  // position 1.
  list.mnuToTop_Click();
  EXPECT_EQ(Values(), QStringList({"c", "a", "b"}));
  EXPECT_EQ(list.Rows()[0].Name, QStringLiteral("third"));
  EXPECT_EQ(list.ListView1.SelectedItem(), 1);
  // At the top, Move Up and To Top change nothing; at the bottom, the same holds for Move Down and
  // To Bottom.
  list.mnuMoveUp_Click();  // top row: nothing
  list.mnuToTop_Click();
  EXPECT_EQ(Values(), QStringList({"c", "a", "b"}));
  list.mnuMovedown_Click();
  EXPECT_EQ(Values(), QStringList({"a", "c", "b"}));
  list.mnuToBot_Click();
  EXPECT_EQ(Values(), QStringList({"a", "b", "c"}));
  list.mnuMovedown_Click();  // bottom row: nothing
  list.mnuToBot_Click();
  EXPECT_EQ(Values(), QStringList({"a", "b", "c"}));
}

TEST_F(ListFixture, DeleteAndClearAskUnlessSilencedAndSilencedMeansYes) {
  Fill({"a", "b", "c", "d"});
  // Rows 2 and 4 ("b" and "d") are selected; the first delete is answered No, so all four stay.
  list.ListView1.setSelected(2, true);
  list.ListView1.setSelected(4, true);
  {
    app::ScopedMsgScript script({app::MsgAnswerNo});
    list.mnuDelete_Click();
  }
  EXPECT_EQ(Values().size(), 4);
  // MsgStopFlags is indexed by message id minus one; a '1' skips the question and acts as Yes,
  // leaving a and c.
  s.MsgStopFlags[app::MsgDeleteListItems - 1] = QLatin1Char('1');
  list.mnuDelete_Click();
  EXPECT_EQ(Values(), QStringList({"a", "c"}));
  {
    app::ScopedMsgScript script({app::MsgAnswerNo});
    list.mnuClearList_Click();
  }
  EXPECT_EQ(Values().size(), 2);
  s.MsgStopFlags[app::MsgClearList - 1] = QLatin1Char('1');
  list.mnuClearList_Click();
  EXPECT_TRUE(Values().isEmpty());
}

TEST_F(ListFixture, ExportWritesTheGoldenTextInUtf8) {
  QTemporaryDir dir;
  // Values carry outer spaces, and one contains a degree sign, so the test checks both the
  // trimming and the UTF-8 bytes C2 B0.
  Fill({"  12.3 mi 123\u00B0 SE ", "ETA: 06/14/05 18:42 UTC 35 mi/hr 123\u00B0 SE"});
  list.ListView1.setText(1, 0, QStringLiteral(" Storm A "));
  list.ListView1.setText(2, 0, QStringLiteral("Storm A over the town of Elm"));
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  {
    platform::ScopedFileDialogScript dialog({path});
    list.mnuSaveList_Click();
  }
  EXPECT_EQ(s.ListSaveDir, QFileInfo(path).absolutePath());
  const QList<QByteArray> lines = ReadAll(path).split('\n');
  // The text ends in CR LF, so splitting on '\n' gives the date line, two rows and a trailing
  // empty piece.
  ASSERT_EQ(lines.size(), 4);  // date, two rows, the empty rest after the last CR LF
  EXPECT_TRUE(lines[0].startsWith("Date: "));
  EXPECT_TRUE(lines[0].endsWith('\r'));
  // The widest name gets one dot; the shorter one dots up to its drawn width.
  EXPECT_EQ(lines[2], QByteArray("Storm A over the town of Elm....ETA: 06/14/05 18:42 UTC 35 "
                                 "mi/hr 123\xC2\xB0 SE\r"));
  EXPECT_TRUE(lines[1].startsWith("Storm A....."));
  EXPECT_TRUE(lines[1].endsWith("...12.3 mi 123\xC2\xB0 SE\r"));
  EXPECT_EQ(lines[3], QByteArray());
  // The list keeps its untrimmed cells.
  EXPECT_EQ(list.Rows()[0].Name, QStringLiteral(" Storm A "));
}

TEST(ResultListText, GoldenLinesWithAFixedWidthFont) {
  // Widths here are character counts, so the number of dots in each line is fixed and the expected
  // bytes can be written out.
  const auto width = [](const QString& s) { return static_cast<int>(s.size()); };
  const QByteArray text = ResultListText({{QStringLiteral("ab"), QStringLiteral(" 1 mi ")},
                                          {QStringLiteral("abcde"), "x"},
                                          {QString(), QStringLiteral("y")}},
                                         QStringLiteral("Date: 1/2/26 3:04:05 PM"), width);
  // " 1 mi " is written trimmed as "1 mi", and a row with an empty name still gets its leading
  // dots.
  EXPECT_EQ(text, QByteArray("Date: 1/2/26 3:04:05 PM\r\n"
                             "ab......1 mi\r\n"
                             "abcde....x\r\n"
                             "........y\r\n"));
  EXPECT_EQ(ResultListText({{QString(), QStringLiteral("v")}}, QStringLiteral("D"), width),
            QByteArray("D\r\n....v\r\n"));
}

TEST_F(ListFixture, ExportToAnUnwritablePlaceReportsAndKeepsTheList) {
  QTemporaryDir dir;
  Fill({"a", "b"});
  // A "directory" that is a file: no user, not even root, can write under it.
  const QString blocker = dir.filePath(QStringLiteral("not-a-dir"));
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString path = blocker + QStringLiteral("/list.txt");
  // One Okay answer is scripted for the single error message, which must name the path that
  // failed.
  app::ScopedMsgScript messages({app::MsgAnswerOkay});
  {
    platform::ScopedFileDialogScript dialog({path});
    list.mnuSaveList_Click();
  }
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(list.lastExportError().isEmpty());
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_TRUE(messages.calls()[0].text.contains(path));
  EXPECT_EQ(Values(), QStringList({"a", "b"}));
  // Empty list: no dialog at all.
  list.ListView1.Clear();
  platform::ScopedFileDialogScript dialog({path});
  list.mnuSaveList_Click();
  EXPECT_TRUE(dialog.requests().empty());
}

TEST_F(ListFixture, UsersCloseHidesAndStoresExitUnloadsAndStoresNothing) {
  s.ListLeft = 1200;
  // A stored width of 0 is replaced by the default 100 pixels; column 2 comes from 4740 twips at
  // 15 per pixel, which is 316 pixels.
  s.ListCol1Width = 0;  // comes back as the default
  list.Load();
  EXPECT_FLOAT_EQ(list.Left(), 1200);
  EXPECT_EQ(list.ListView1.ColumnWidth(0), 100);
  EXPECT_EQ(list.ListView1.ColumnWidth(1), 4740 / 15);
  list.Show();
  Fill({"a"});
  list.Move(1500, 1500, 6000, 4000);
  // 200 pixels in column 2 are stored as 200 × 15 = 3000 twips when the window closes.
  list.ListView1.setColumnWidth(1, 200);
  s.ListClearAtClose = 1;
  // A user's close only hides the window: it stays loaded, stores its place and, with
  // ListClearAtClose set, empties the rows.
  list.close();
  EXPECT_TRUE(list.isLoaded());
  EXPECT_FALSE(list.isVisible());
  EXPECT_FLOAT_EQ(s.ListLeft, 1500);
  EXPECT_FLOAT_EQ(s.ListWidth, 6000);
  EXPECT_FLOAT_EQ(s.ListCol2Width, 3000);
  EXPECT_TRUE(list.Rows().empty());
  // The move before Unload is not stored: ListLeft keeps the 1500 from the close.
  list.Move(100, 100, 6000, 4000);
  EXPECT_TRUE(list.Unload());
  EXPECT_FLOAT_EQ(s.ListLeft, 1500);
}

}  // namespace geo

namespace geo {

// A double-click from the mouse on a row, on its value or on its name, opens the row's name
// for typing; the name typed stays with the row's value. The row selected then shows as selected
// across the row, its name's cell too (empty or not), while the window is active and after.
TEST_F(ListFixture, ADoubleClickOnARowOpensItsNameAndTheSelectedRowShowsWhole) {
  Fill({"12.3 mi", "30 mi"});
  QTreeWidget* tree = list.ListView1.tree();
  QApplication::processEvents();
  // Column 1 is tried first, naming the row "Storm"; column 0 then clears the name, so the row
  // ends with an empty name and its value kept.
  for (const int column : {1, 0}) {
    SCOPED_TRACE(column);
    const QRect row = tree->visualItemRect(tree->topLevelItem(1));
    testsupport::DoubleClickOn(
        tree->viewport(),
        QPoint(tree->header()->sectionViewportPosition(column) + 5, row.center().y()));
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "no name editor";
    EXPECT_EQ(list.ListView1.SelectedItem(), 2);
    editor->setText(column == 1 ? QStringLiteral("Storm") : QString());
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  EXPECT_EQ(list.Rows()[1].Name, QString());
  EXPECT_EQ(list.Rows()[1].Value, QStringLiteral("30 mi"));

  // The name cell of the selected row is painted in the selection's colour, as its value is (to
  // a shade: the current cell may be drawn a little apart).
  const QImage shot = tree->viewport()->grab().toImage();
  // The grab is in device pixels, so widget coordinates are scaled by the device pixel ratio.
  const int dpr = static_cast<int>(shot.devicePixelRatio());
  const QRect row = tree->visualItemRect(tree->topLevelItem(1));
  const QColor highlight = tree->palette().color(QPalette::Highlight);
  for (const int column : {0, 1}) {
    // Sampling 6 pixels inside each column's right edge stays clear of the text.
    const int x = tree->header()->sectionViewportPosition(column) + tree->columnWidth(column) - 6;
    const QColor seen(shot.pixel(x * dpr, row.center().y() * dpr));
    // The summed difference over red, green and blue may be up to 12, which allows for the current
    // cell being drawn a shade apart.
    EXPECT_LE(std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green()) +
                  std::abs(seen.blue() - highlight.blue()),
              12)
        << "column " << column << ": " << seen.name().toStdString() << " is not "
        << highlight.name().toStdString();
  }
}

}  // namespace geo
