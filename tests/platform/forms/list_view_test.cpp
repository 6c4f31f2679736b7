#include "platform/forms/list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/forms/form.h"

namespace platform {

TEST(ListView, RowsByPositionAndOnlyTheLabelIsEditedInPlace) {
  Form form;
  ListView list(form);
  list.Move(0, 0, 6000, 3000);
  list.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("ETA")});
  list.setLabelEdit(true);
  EXPECT_EQ(list.Add(1, {QString(), QStringLiteral("12 mi")}), 1);
  EXPECT_EQ(list.Add(9, {QStringLiteral("b"), QStringLiteral("30 mi/hr")}), 2);  // clamped
  EXPECT_EQ(list.Add(1, {QStringLiteral("top"), QStringLiteral("x")}), 1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Text(2, 1), QStringLiteral("12 mi"));
  EXPECT_EQ(list.SelectedItem(), 0);
  list.setSelectedItem(3);
  EXPECT_EQ(list.SelectedItem(), 3);
  EXPECT_TRUE(list.Selected(3));
  list.Remove(1);
  EXPECT_EQ(list.Text(1, 0), QString());

  form.Show();
  QApplication::processEvents();
  // A double click on the value cell opens the name cell.
  QTreeWidget* tree = list.tree();
  emit tree->itemDoubleClicked(tree->topLevelItem(0), 1);
  QApplication::processEvents();
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Storm A"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(list.Text(1, 0), QStringLiteral("Storm A"));
  EXPECT_EQ(list.Text(1, 1), QStringLiteral("12 mi"));
}

}  // namespace platform
