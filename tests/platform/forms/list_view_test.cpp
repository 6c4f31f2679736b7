/*
 * Tests the ListView wrapper over a QTreeWidget. Rows are addressed by 1-based position, while the
 * tree's items count from 0, and Add inserts at a position clamped to the end. Only the first
 * column's label can be edited in place. The tests check that header, row and double clicks reach
 * their handlers and that user edits do, while changes by code raise nothing. They also check that
 * a selected row with grid lines keeps visible text, and that AfterLabelEdit runs once the editor
 * has closed, with no Qt warnings even if the handler rebuilds the rows.
 */
#include "platform/forms/list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QtTest/QTest>

#include <functional>

#include <utility>
#include <vector>

#include "platform/forms/form.h"
#include "support/double_click.h"

namespace platform {

TEST(ListView, RowsByPositionAndOnlyTheLabelIsEditedInPlace) {
  Form form;
  ListView list(form);
  list.Move(0, 0, 6000, 3000);
  list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("ETA")});
  list.setLabelEdit(true);
  // Add returns the position the row took; an empty name is allowed.
  EXPECT_EQ(list.Add(1, {QString(), QStringLiteral("12 mi")}), 1);
  // 9 is past the end of a one-row list, so the row goes to position 2.
  EXPECT_EQ(list.Add(9, {QStringLiteral("b"), QStringLiteral("30 mi/hr")}), 2);  // clamped
  // Position 1 inserts at the top and pushes the other two rows down to 2 and 3.
  EXPECT_EQ(list.Add(1, {QStringLiteral("top"), QStringLiteral("x")}), 1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Text(2, 1), QStringLiteral("12 mi"));
  // 0 means no row is selected.
  EXPECT_EQ(list.SelectedItem(), 0);
  list.setSelectedItem(3);
  EXPECT_EQ(list.SelectedItem(), 3);
  EXPECT_TRUE(list.Selected(3));
  list.Remove(1);
  // Removing "top" makes the unnamed row position 1 again.
  EXPECT_EQ(list.Text(1, 0), QString());

  form.Show();
  QApplication::processEvents();
  // A double click on the value cell opens the name cell.
  QTreeWidget* tree = list.tree();
  // Tree item 0 is position 1.
  emit tree->itemDoubleClicked(tree->topLevelItem(0), 1);
  QApplication::processEvents();
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Storm A"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(list.Text(1, 0), QStringLiteral("Storm A"));
  // Only the name changed; the value column keeps its text.
  EXPECT_EQ(list.Text(1, 1), QStringLiteral("12 mi"));
}

// What a list that sorts and renames its rows itself needs: header clicks, row clicks, label
// edits by the user only (never by code), one selected row, and rows shown differently.
TEST(ListView, ReportsHeaderClicksAndUserEditsAndShowsRowsDifferently) {
  Form form;
  ListView list(form);
  list.Move(0, 0, 6000, 3000);
  list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("No."), QStringLiteral("Site")});
  // Columns count from 0 here, so 1 is the No. column.
  list.setColumnAlignment(1, ColumnAlign::Center);
  list.setMultiSelect(false);
  list.setLabelEdit(true);
  list.setLabelEditStart(LabelEditStart::SelectedClick);
  std::vector<int> columns, clicks;
  std::vector<std::pair<int, int>> doubles;
  std::vector<std::pair<int, QString>> edits;
  list.ColumnClick = [&](int column) { columns.push_back(column); };
  list.ItemClick = [&](int position) { clicks.push_back(position); };
  list.ItemDblClick = [&](int position, int column) { doubles.emplace_back(position, column); };
  list.AfterLabelEdit = [&](int position, const QString& text) {
    edits.emplace_back(position, text);
  };
  list.Add(1, {QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("ABC")});
  list.Add(2, {QStringLiteral("b"), QStringLiteral("10"), QStringLiteral("Damaged")});
  list.setText(2, 0, QStringLiteral("b2"));
  // The colour is a BGR Long, as elsewhere in these forms.
  list.setCellForeColor(2, 2, 0x0000A0);
  list.setCellToolTip(2, 0, QStringLiteral("why"));
  list.setRowBold(1, true);
  EXPECT_TRUE(edits.empty()) << "changes by code raise nothing";
  // Tree item 1 is position 2; centring applies to the rows and to the header.
  EXPECT_EQ(list.tree()->topLevelItem(1)->textAlignment(1), int(Qt::AlignCenter));
  EXPECT_EQ(list.tree()->headerItem()->textAlignment(1), int(Qt::AlignCenter));
  EXPECT_EQ(list.CellForeColor(2, 2), 0x0000A0);
  EXPECT_EQ(list.CellToolTip(2, 0), QStringLiteral("why"));
  EXPECT_TRUE(list.RowBold(1));
  EXPECT_FALSE(list.RowBold(2));

  form.Show();
  QApplication::processEvents();
  // true asks for a descending indicator, which only marks the header.
  list.setSortIndicator(1, true);
  EXPECT_EQ(list.tree()->header()->sortIndicatorSection(), 1);
  EXPECT_EQ(list.tree()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  QHeaderView* header = list.tree()->header();
  // Clicks 5 pixels into the header section of column 2, the Site column.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
  EXPECT_EQ(columns, std::vector<int>{2});
  EXPECT_EQ(list.Count(), 2) << "the list never sorts itself";
  EXPECT_EQ(list.Text(1, 0), QStringLiteral("a"));

  // One selected row; a click on the selected row's cell opens only its label.
  list.setSelected(1, true);
  // With single selection, selecting row 2 clears row 1.
  list.setSelectedItem(2);
  EXPECT_FALSE(list.Selected(1));
  QTreeWidget* tree = list.tree();
  const QRect site = tree->visualItemRect(tree->topLevelItem(1));
  const QPoint siteCell(tree->header()->sectionViewportPosition(2) + 5, site.center().y());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, siteCell);
  // Waiting past the double-click interval keeps the next click from pairing with this one into a
  // double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QApplication::processEvents();
  // ItemClick reports the 1-based position of the clicked row.
  EXPECT_EQ(clicks, std::vector<int>{2});
  EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr) << "no editor for a sub-item";
  const QPoint nameCell(5, site.center().y());
  // This second click, on the name of the row already selected, is what SelectedClick needs to
  // open the editor.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, nameCell);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QApplication::processEvents();
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Storm"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], std::make_pair(2, QStringLiteral("Storm")));

  // Item 0 and column 2 arrive as position 1 and column 2.
  emit tree->itemDoubleClicked(tree->topLevelItem(0), 2);
  EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{1, 2}}));
}

// A selected row stays readable with grid lines on: its text differs from the colour behind it
// (a style rule for the cells alone painted white text on a white row).
TEST(ListView, ASelectedRowWithGridLinesShowsItsText) {
  // Runs once with the list's window active and once with another window activated over it.
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active window" : "inactive window");
    Form form;
    ListView list(form);
    list.Move(0, 0, 6000, 3000);
    list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("ETA")});
    list.setFullRowSelect(true);
    list.setGridLines(true);
    list.Add(1, {QStringLiteral("MMMMMMMM"), QStringLiteral("WWWWWWWWWWWW")});
    list.Add(2, {QStringLiteral("MMMMMMMM"), QStringLiteral("WWWWWWWWWWWW")});
    // Position 1 is tree item 0, the row checked as selected below.
    list.setSelectedItem(1);
    Form other;
    form.Show();
    form.activateWindow();
    if (!active) {
      other.Show();
      other.activateWindow();
    }
    QApplication::processEvents();
    QTreeWidget* tree = list.tree();
    const QImage shot = tree->viewport()->grab().toImage();
    // The count of colours in a row's value cell: text on a background gives several.
    const auto coloursIn = [&](int row) {
      const QRect r = tree->visualItemRect(tree->topLevelItem(row));
      const int x0 = tree->header()->sectionViewportPosition(1) + 2;
      // The grab is in device pixels, so logical coordinates are scaled by the device pixel ratio.
      const int dpr = static_cast<int>(shot.devicePixelRatio());
      QSet<QRgb> colours;
      // Samples two pixels in from the row's top and bottom, across 60 pixels starting just inside
      // the value column.
      for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
        for (int x = x0; x < x0 + 60; ++x) colours.insert(shot.pixel(x * dpr, y * dpr));
      }
      return colours.size();
    };
    EXPECT_GT(coloursIn(1), 1) << "the row that is not selected shows its text";
    // Item 0 is the selected row.
    EXPECT_GT(coloursIn(0), 1) << "the selected row shows its text";
  }
}

// Qt's warnings while `step` runs.
QStringList WarningsDuring(const std::function<void()>& step) {
  // The list is reached through a static pointer because a message handler is a plain function
  // pointer, so its lambda cannot capture.
  static QStringList* seen = nullptr;
  QStringList warnings;
  seen = &warnings;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Debug and info messages pass; warnings and anything more severe are collected while seen
        // is set.
        if (type != QtDebugMsg && type != QtInfoMsg && seen) seen->append(text);
      });
  step();
  // The previous handler is put back and seen is cleared, so later messages no longer reach this
  // list.
  qInstallMessageHandler(previous);
  seen = nullptr;
  return warnings;
}

// A label edit is reported once its editor has closed, so that the handler may show the rows
// anew (a refused rename puts the old name back), and Qt has nothing to say about it.
TEST(ListView, ALabelEditIsReportedAfterItsEditorClosedAndTheRowsMayBeShownAnew) {
  for (const bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "refused: the rows are shown anew" : "taken");
    Form form;
    ListView list(form);
    list.Move(0, 0, 6000, 3000);
    list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("Site")});
    list.setLabelEdit(true);
    // show rebuilds the list from scratch; a handler that refuses the rename also calls it.
    const auto show = [&list] {
      list.Clear();
      list.Add(1, {QStringLiteral("alpha"), QStringLiteral("ABC")});
      list.Add(2, {QStringLiteral("beta"), QStringLiteral("DEF")});
      list.setSelectedItem(2);
    };
    show();
    std::vector<std::pair<int, QString>> edits;
    list.AfterLabelEdit = [&](int position, const QString& text) {
      edits.emplace_back(position, text);
      const auto* open = list.tree()->viewport()->findChild<QLineEdit*>();
      EXPECT_TRUE(!open || !open->isVisible())
          << "the editor is still open while the edit is reported";
      // Rebuilding the rows from within the handler puts "beta" back at position 2.
      if (refuse) show();
    };
    form.Show();
    QApplication::processEvents();
    QTreeWidget* tree = list.tree();
    // Opens the name editor of tree item 1, position 2, directly, without a click.
    tree->editItem(tree->topLevelItem(1), 0);
    QApplication::processEvents();
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("gamma"));
    // Return commits the edit; processing events afterwards lets any delayed report or warning
    // happen inside the catcher.
    const QStringList warnings = WarningsDuring([&] {
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
    });
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], (std::pair<int, QString>{2, QStringLiteral("gamma")}));
    // Without a refusal, the list keeps the user's text.
    EXPECT_EQ(list.Text(2, 0), refuse ? QStringLiteral("beta") : QStringLiteral("gamma"));
  }
}

}  // namespace platform

namespace platform {

// A double-click from the mouse on any cell of a row reports the row and the cell, whichever way
// labels are edited, and selects the row.
TEST(ListView, ARealDoubleClickOnARowIsReported) {
  // Two edit starts, two ways of delivering the double click and two columns give eight cases.
  for (const LabelEditStart start : {LabelEditStart::DoubleClick, LabelEditStart::SelectedClick}) {
    for (const bool throughTheWindow : {false, true}) {
      for (const int column : {0, 1}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(start)) +
                     (throughTheWindow ? " window" : " viewport") + " column " +
                     std::to_string(column));
        Form form;
        // The form, 500 by 300 pixels, is larger than the 400 by 200 pixel list.
        form.Move(0, 0, 7500, 4500);
        ListView list(form);
        list.Move(0, 0, 6000, 3000);
        list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("ETA")});
        list.setFullRowSelect(true);
        list.setLabelEdit(true);
        list.setLabelEditStart(start);
        list.Add(1, {QStringLiteral("a"), QStringLiteral("12 mi")});
        list.Add(2, {QStringLiteral("b"), QStringLiteral("30 mi")});
        std::vector<std::pair<int, int>> doubles;
        list.ItemDblClick = [&](int position, int col) { doubles.emplace_back(position, col); };
        form.Show();
        QApplication::processEvents();
        QTreeWidget* tree = list.tree();
        // Tree item 1 is position 2, the row each double click aims at.
        const QRect row = tree->visualItemRect(tree->topLevelItem(1));
        const QPoint at(tree->header()->sectionViewportPosition(column) + 5, row.center().y());
        if (throughTheWindow) {
          testsupport::DoubleClickThroughTheWindow(tree->viewport(), at);
        } else {
          testsupport::DoubleClickOn(tree->viewport(), at);
        }
        // Expects exactly one report, with position 2 and the clicked column, whether or not the
        // edit start would also open an editor.
        EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, column}}));
        // The double click also selects the row.
        EXPECT_EQ(list.SelectedItem(), 2);
      }
    }
  }
}

}  // namespace platform
