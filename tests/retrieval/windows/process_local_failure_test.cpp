// A download that came but could not be written here (a full disk) is reported as such, not as
// a server down for maintenance.
#include "process_fixture.h"
#include "support/file_size_limit.h"

namespace retrieval {
namespace {

using ProcessLocalFailureTest = ProcessFixture;

TEST_F(ProcessLocalFailureTest, AFullDiskIsNamedInTheQuestion) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerNo)};
  {
    // Files cannot grow past 4 KB: the local pages are written, the pictures are not.
    testsupport::FileSizeLimit full(4096);
    ASSERT_TRUE(full.ok());
    Start();
    ASSERT_TRUE(RunUntil([&] { return !messages.calls().empty(); }, 60000));
  }
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 10000));
  const QString question = messages.calls()[0].text;
  EXPECT_TRUE(question.contains(QStringLiteral("The Disk Is Full"))) << question.toStdString();
  EXPECT_TRUE(question.contains(app::State().paths.UserAppDir)) << question.toStdString();
  EXPECT_FALSE(question.contains(QStringLiteral("May Be Down"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("These Basic Files Are Missing:")));
  EXPECT_FALSE(question.contains(QStringLiteral("Tab -1")));
}

TEST_F(ProcessLocalFailureTest, AServerFailureStillBlamesTheServer) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerNo)};
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?missing=radar")).status, 200);
  app::State().settings.MaxStartImages = 1;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
  ASSERT_FALSE(messages.calls().empty());
  EXPECT_TRUE(messages.calls()[0].text.contains(QStringLiteral("May Be Down For Maint.")));
}

}  // namespace
}  // namespace retrieval
