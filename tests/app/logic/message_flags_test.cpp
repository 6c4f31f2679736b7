#include "app/logic/message_flags.h"

#include <gtest/gtest.h>

#include "app/state/messages.h"

namespace app {
namespace {

TEST(MessageFlags, SilencingOneMessageSilencesThatOneOnlyAndNumbersOutsideTheFlagsNever) {
  Settings s;
  for (const Integer n : {0, 1, 19, 100, 101, -1}) EXPECT_FALSE(MessageSilenced(s, n)) << n;

  SilenceMessage(s, MsgDeleteSet);
  SilenceMessage(s, 100);
  SilenceMessage(s, 0);    // outside: nothing
  SilenceMessage(s, 101);  // outside: nothing
  EXPECT_EQ(s.MsgStopFlags.size(), 100);
  EXPECT_EQ(s.MsgStopFlags.count(QLatin1Char('1')), 2);
  EXPECT_EQ(s.MsgStopFlags.at(18), QLatin1Char('1'));
  EXPECT_TRUE(MessageSilenced(s, MsgDeleteSet));
  EXPECT_TRUE(MessageSilenced(s, 100));
  EXPECT_FALSE(MessageSilenced(s, MsgOpenSet));
  EXPECT_FALSE(MessageSilenced(s, MsgSaveSetAs));

  // A short flags text (as an old record could hold) silences only what it holds.
  s.MsgStopFlags = QStringLiteral("01");
  EXPECT_TRUE(MessageSilenced(s, MsgClearList));
  EXPECT_FALSE(MessageSilenced(s, 3));
  SilenceMessage(s, 3);
  EXPECT_EQ(s.MsgStopFlags, "01");
}

}  // namespace
}  // namespace app
