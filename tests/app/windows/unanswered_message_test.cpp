// Offscreen no one can answer a message window: one that opens while no driver of the test waits
// to answer it fails the test at once, naming its text, and closes with the answer that changes
// nothing, so that the test goes on instead of waiting for ever (support/message_watch.h).
#include <QApplication>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/message_box.h"
#include "support/faults.h"

namespace app {
namespace {

TEST(UnansweredMessage, FailsTheTestAtOnceNamingItsTextAndClosesUnanswered) {
  ScopedAppState state;
  testsupport::CollectedFaults collected;
  ShowMsgWind(MsgOkay, QStringLiteral("\nNo one is here to read this"), 0, nullptr);
  ASSERT_EQ(collected.faults.size(), 1);
  EXPECT_TRUE(collected.faults[0].contains(QStringLiteral("no one can answer")));
  EXPECT_TRUE(collected.faults[0].contains(QStringLiteral("No one is here to read this")))
      << collected.faults[0].toStdString();

  // The standard box too, with the answer that changes nothing.
  EXPECT_EQ(
      platform::MessageBox(QStringLiteral("Nor this question"), AppTitle(), platform::MbYesNo),
      platform::IdNo);
  ASSERT_EQ(collected.faults.size(), 2);
  EXPECT_TRUE(collected.faults[1].contains(QStringLiteral("Nor this question")))
      << collected.faults[1].toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace app
