#include "platform/forms/text_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/forms/form.h"

namespace platform {

TEST(TextBox, ChangeRunsForCodeAndUserAndLineBreaksComeBackAsLf) {
  for (bool multiLine : {false, true}) {
    SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
    Form form;
    TextBox box(form, multiLine);
    int changes = 0;
    box.Change = [&] { ++changes; };
    form.Show();
    box.setText("one\r\ntwo");
    EXPECT_EQ(box.Text(), multiLine ? QString("one\ntwo") : QString("one two"));
    EXPECT_EQ(changes, 1);
    box.setText(box.Text());  // the same text again: no change
    box.setAlignment(2);
    EXPECT_EQ(changes, 1);
    box.SetFocus();
    QTest::keyClick(box.widget(), Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClick(box.widget(), Qt::Key_X);
    EXPECT_EQ(changes, 2);
    box.setLocked(true);
    QTest::keyClick(box.widget(), Qt::Key_Y);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(box.Text().endsWith("twox"));
  }
}

// A locked box too narrow for its text (the status note, the readouts) shows the text's start,
// as a text set by code shows it, not its end ("ading" for "Loading").
TEST(TextBox, ALockedNarrowBoxShowsTheStartOfItsText) {
  Form form;
  TextBox box(form);
  box.Move(0, 0, 400, 315);
  box.setLocked(true);
  form.Show();
  QApplication::processEvents();
  box.setText(QStringLiteral("Loading  20  Images"));
  QApplication::processEvents();
  auto* edit = static_cast<QLineEdit*>(box.widget());
  ASSERT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(box.Text()));
  EXPECT_EQ(edit->cursorPosition(), 0) << "the box scrolls to its caret";
}

// Never below 8 points: the narrow face first, then smaller sizes down to 8 points.
TEST(TextBox, ALockedLineShrinksItsTextToFitAndGrowsBackWhenItFits) {
  Form form;
  TextBox box(form);
  box.Move(0, 0, 465, 300);  // the count-down's box: intervals up to 180 minutes
  box.setAlignment(2);
  box.setLocked(true);
  form.Show();
  QApplication::processEvents();
  auto* edit = static_cast<QLineEdit*>(box.widget());
  const double base = edit->font().pointSizeF();
  const QStringList baseFamilies = edit->font().families();
  const auto fits = [&] {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - 4;
    return QFontMetricsF(edit->font()).horizontalAdvance(box.Text()) <= room;
  };
  const struct {
    const char* text;
    bool smaller;
  } cases[] = {{"4:59", false}, {"1:02:05", true}, {"3:00:00", true}, {"0:59", false}};
  for (const auto& c : cases) {
    box.setText(QString::fromLatin1(c.text));
    QApplication::processEvents();
    const QFont f = edit->font();
    EXPECT_GE(f.pointSizeF(), 8.0) << c.text;
    const bool narrowed = f.pointSizeF() < base || f.families() != baseFamilies;
    EXPECT_EQ(narrowed, c.smaller) << c.text;
    // What does not fit at 8 points in the narrow face is left cut, not made unreadable.
    if (!fits()) {
      EXPECT_EQ(f.pointSizeF(), 8.0) << c.text;
    }
  }
}

}  // namespace platform
