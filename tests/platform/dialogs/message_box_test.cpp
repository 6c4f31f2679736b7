/*
 * Tests MessageBox on a real QMessageBox, pressing buttons or Esc through a timer-driven helper,
 * and tests ScopedMessageBoxScript, which answers from a list without opening a window. MessageBox
 * blocks until the box closes, so each action is queued before the call that opens the box.
 */
#include "platform/dialogs/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "support/message_watch.h"

namespace platform {

namespace {
// Runs `act` on the standard box once it is open (or fails after a few seconds). Until then, a
// box that opens is this driver's to answer (support/message_watch.h).
void WhenBoxOpen(std::function<void(QMessageBox&)> act, int triesLeft = 400) {
  // Only the first call, with 400 tries, arms the watch and fires at once; each retry waits 5 ms,
  // so about 2 seconds pass before the test gives up.
  if (triesLeft == 400) testsupport::MessageAnswerArmed();
  QTimer::singleShot(triesLeft == 400 ? 0 : 5, [act, triesLeft] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible()) {
      act(*box);
      // Done is marked both when the box is answered and when the test gives up, so the watch is
      // released either way.
      testsupport::MessageAnswerDone();
    } else if (triesLeft == 0) {
      testsupport::MessageAnswerDone();
      ADD_FAILURE() << "the message box did not open";
    } else {
      WhenBoxOpen(act, triesLeft - 1);
    }
  });
}
}  // namespace

TEST(MessageBox, AnswersWithTheCodeOfThePressedButton) {
  struct Case {
    Integer buttons;
    QMessageBox::StandardButton press;
    Integer answer;
  };
  const Case cases[] = {
      {MbOkOnly, QMessageBox::Ok, IdOk},
      {MbOkCancel, QMessageBox::Ok, IdOk},
      {MbOkCancel, QMessageBox::Cancel, IdCancel},
      {MbYesNo, QMessageBox::Yes, IdYes},
      {MbYesNo, QMessageBox::No, IdNo},
      {MbYesNoCancel, QMessageBox::Yes, IdYes},
      {MbYesNoCancel, QMessageBox::No, IdNo},
      {MbYesNoCancel, QMessageBox::Cancel, IdCancel},
      {MbYesNo | MbIconQuestion, QMessageBox::No, IdNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    QString title;
    WhenBoxOpen([&](QMessageBox& box) {
      title = box.windowTitle();
      QAbstractButton* button = box.button(c.press);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(MessageBox("Question?", "Cumulor", c.buttons), c.answer);
    EXPECT_EQ(title, "Cumulor");
  }
}

TEST(MessageBox, EscAnswersCancelOrNoOrOk) {
  struct Case {
    Integer buttons;
    Integer answer;
  };
  const Case cases[] = {
      {MbOkOnly, IdOk}, {MbOkCancel, IdCancel}, {MbYesNoCancel, IdCancel}, {MbYesNo, IdNo}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    WhenBoxOpen([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(MessageBox("Text", "Cumulor", c.buttons), c.answer);
  }
}

TEST(ScopedMessageBoxScript, AnswersInOrderRecordsCallsAndNests) {
  ScopedMessageBoxScript outer{IdYes, IdCancel};
  EXPECT_EQ(MessageBox("one", "T", MbYesNo), IdYes);
  {
    ScopedMessageBoxScript inner{IdNo};
    EXPECT_EQ(MessageBox("two", "T", MbYesNo), IdNo);
    // Used up: the answer that changes nothing.
    EXPECT_EQ(MessageBox("three", "T", MbYesNoCancel), IdCancel);
    EXPECT_EQ(MessageBox("four", "T", MbYesNo), IdNo);
    EXPECT_EQ(MessageBox("five", "T", MbOkOnly), IdOk);
    EXPECT_EQ(inner.calls().size(), 4u);
  }
  // Once the inner script is gone, the outer one answers with its second entry and counts only its
  // own two calls.
  EXPECT_EQ(MessageBox("six", "T", MbOkCancel), IdCancel);
  ASSERT_EQ(outer.calls().size(), 2u);
  EXPECT_EQ(outer.calls()[1].text, "six");
  EXPECT_EQ(outer.calls()[1].buttons, MbOkCancel);
  EXPECT_EQ(outer.remaining(), 0u);
}

}  // namespace platform
