// Esc held down: the window system repeats it as a release and a press marked as its auto-repeat.
// The first press closes the window it goes to; the repeats reach no window, so the next window
// that opens stays. Every press that is no repeat closes the window it goes to, whatever time it
// carries: one sent by another program may carry the time of the release before it.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/form.h"

namespace platform {
namespace {

// A key event as the window system hands it to a window, at window-system time `at`.
void Key(Form& form, QEvent::Type type, quint64 at, bool autoRepeat = false) {
  QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), autoRepeat);
  event.setTimestamp(at);
  QCoreApplication::sendEvent(form.windowHandle(), &event);
}

std::unique_ptr<Form> Shown() {
  auto form = std::make_unique<Form>();
  form->setEscapeCloses(true);
  form->Show();
  return form;
}

TEST(HeldEscape, OnlyTheKeysAutoRepeatIsDropped) {
  std::unique_ptr<Form> first = Shown();
  ASSERT_TRUE(first->isVisible() && first->windowHandle());
  Key(*first, QEvent::KeyPress, 1000);
  EXPECT_FALSE(first->isVisible()) << "the first press closes the window";

  std::unique_ptr<Form> next = Shown();
  ASSERT_TRUE(next->isVisible() && next->windowHandle());
  // The key still down: the window system's repeats, 500 ms after the press and then each 40.
  for (quint64 at = 1500; at <= 2000; at += 40) {
    Key(*next, QEvent::KeyRelease, at, true);
    Key(*next, QEvent::KeyPress, at, true);
  }
  EXPECT_TRUE(next->isVisible()) << "a repeat of the held key closed the next window";
  Key(*next, QEvent::KeyRelease, 2030);
  Key(*next, QEvent::KeyPress, 2600);
  EXPECT_FALSE(next->isVisible()) << "a fresh press did not close the window";
}

// Presses sent to a window by another program (an input tool, an accessibility tool) carry the
// time it chose, the time of the release before them among others: each one is a press of its
// own, and so is the person's press after them.
TEST(HeldEscape, EveryPressThatIsNoRepeatClosesTheWindowItWasMeantFor) {
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    std::unique_ptr<Form> form = Shown();
    ASSERT_TRUE(form->isVisible() && form->windowHandle());
    // A sent pair carries the time "now" (0) each time.
    Key(*form, QEvent::KeyPress, 0);
    EXPECT_FALSE(form->isVisible()) << "a press closed nothing";
    Key(*form, QEvent::KeyRelease, 0);
  }
}

}  // namespace
}  // namespace platform
