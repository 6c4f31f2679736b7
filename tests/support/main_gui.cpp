// Test entry for code that needs pictures and fonts but no widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/system/event.h"
#include "support/faults.h"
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
  // A child that ended badly or wrote a sanitizer report fails the test that started it.
  testsupport::SetFaultHook([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
  return RUN_ALL_TESTS();
}
