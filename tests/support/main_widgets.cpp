// Test entry for windows and controls: a real QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/system/event.h"
#include "support/faults.h"
#include "support/message_watch.h"
#include "support/scratch_home.h"

int main(int argc, char** argv) {
  // Before anything reads HOME or the XDG folders.
  const testsupport::ScratchHome home;
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // An event given a second handler fails the test that did it, in every build.
  platform::SetWiredTwiceAction(
      [] { ADD_FAILURE() << "an event was given a second handler over its first"; });
  // A child that ended badly or wrote a sanitizer report fails the test that started it;
  // offscreen, a message window that no one can answer fails the test that opened it, at once.
  testsupport::SetFaultHook([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
  const testsupport::MessageWatch messages;
  return RUN_ALL_TESTS();
}
