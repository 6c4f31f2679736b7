// Esc held down: the window system repeats it as a release and a press that carry the same time.
// The first press closes the window it goes to; the repeats reach no window, so the next window
// that opens stays; a fresh press closes that one too.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {
namespace {

// A key event as the window system hands it to a window, at window-system time `at`.
void Key(Form& form, QEvent::Type type, quint64 at) {
  QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  event.setTimestamp(at);
  QCoreApplication::sendEvent(form.windowHandle(), &event);
}

TEST(HeldEscape, OnlyAFreshPressClosesAWindow) {
  Form first;
  first.setEscapeCloses(true);
  first.Show();
  ASSERT_TRUE(first.isVisible() && first.windowHandle());
  Key(first, QEvent::KeyPress, 1000);
  EXPECT_FALSE(first.isVisible()) << "the first press closes the window";

  Form next;
  next.setEscapeCloses(true);
  next.Show();
  ASSERT_TRUE(next.isVisible() && next.windowHandle());
  // The key still down: the window system's repeats, 500 ms after the press and then each 40.
  for (quint64 at = 1500; at <= 2000; at += 40) {
    Key(next, QEvent::KeyRelease, at);
    Key(next, QEvent::KeyPress, at);
  }
  EXPECT_TRUE(next.isVisible()) << "a repeat of the held key closed the next window";
  Key(next, QEvent::KeyRelease, 2030);
  Key(next, QEvent::KeyPress, 2600);
  EXPECT_FALSE(next.isVisible()) << "a fresh press did not close the window";
}

}  // namespace
}  // namespace platform
