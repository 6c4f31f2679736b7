// Test entry for code that needs pictures and fonts but no widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/system/event.h"
#include "support/scratch_home.h"

int main(int argc, char** argv) {
  // Before anything reads HOME or the XDG folders.
  const testsupport::ScratchHome home;
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // An event given a second handler fails the test that did it, in every build.
  platform::SetWiredTwiceAction(
      [] { ADD_FAILURE() << "an event was given a second handler over its first"; });
  return RUN_ALL_TESTS();
}
