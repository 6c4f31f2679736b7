#pragma once
// Drives the modal message window from inside its wait: a step posted before ShowMsgWind runs
// once the window is open and activated.
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/windows/frm_msg_wind.h"
#include "support/message_watch.h"

namespace app {

inline frmMsgWind* OpenMsgWind() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* f = dynamic_cast<frmMsgWind*>(w);
    if (f && f->isVisible() && f->wasActivated()) return f;
  }
  return nullptr;
}

inline int MsgWindCount() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<frmMsgWind*>(w) ? 1 : 0;
  return n;
}

// Runs `act` on the open message window. A window that never opens fails the test; a window
// that `act` leaves open is unloaded after a few seconds, so that no test hangs. Until `act` has
// run, a message window that opens is this driver's to answer (support/message_watch.h).
inline void WhenMsgWindOpen(std::function<void(frmMsgWind&)> act, int triesLeft = 400) {
  if (triesLeft == 400) testsupport::MessageAnswerArmed();
  QTimer::singleShot(triesLeft == 400 ? 0 : 5, [act, triesLeft] {
    if (frmMsgWind* f = OpenMsgWind()) {
      act(*f);
      testsupport::MessageAnswerDone();
      QTimer::singleShot(3000, f, [f] {
        ADD_FAILURE() << "the message window was left open";
        f->Unload();
      });
    } else if (triesLeft == 0) {
      testsupport::MessageAnswerDone();
      ADD_FAILURE() << "the message window did not open";
    } else {
      WhenMsgWindOpen(act, triesLeft - 1);
    }
  });
}

inline void ClickButton(platform::CommandButton& button) {
  QTest::mouseClick(button.widget(), Qt::LeftButton);
}

inline void TickCheck1(frmMsgWind& w) {
  QTest::mouseClick(w.Check1.widget(), Qt::LeftButton, {}, QPoint(8, 8));
}

// Esc as the person presses it: to the control that has the focus.
inline void PressEsc(frmMsgWind& w) {
  QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
  QTest::keyClick(target, Qt::Key_Escape);
}

}  // namespace app
