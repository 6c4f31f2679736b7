// Test entry for windows and controls: a real QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/system/event.h"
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
  return RUN_ALL_TESTS();
}
