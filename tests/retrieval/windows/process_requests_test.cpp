// Refresh and Replace of the menu asked for while a download pass runs: they wait with a word
// in the status bar and follow once the pass is done.
#include "app/form1_controls/form1_controls.h"
#include "process_fixture.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {
namespace {

using ProcessRequestTest = ProcessFixture;

TEST_F(ProcessRequestTest, RefreshAskedDuringTheStartFollowsIt) {
  app::ScopedMsgScript messages;
  Start();
  // The first frame is in; the back-fill of the other two is under way.
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 1; }, 60000));
  ASSERT_TRUE(process_->Busy());
  process_->mnuRefresh_Click();
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(), RequestWaitsText(false));
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  // A newer image came meanwhile: the refresh that waited brings it without the count-down.
  AdvanceServer(5);
  requests_.clear();
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 4 && Idle(); }, 5000))
      << requests_.join(u'\n').toStdString();
  EXPECT_EQ(requests_.value(0), DirPageUrl(P()));
  EXPECT_NE(form_->StatusBar1.Panels(app::PanelStatus).Text(), RequestWaitsText(false));
  EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ProcessRequestTest, ReplaceAnsweredYesDuringABackFillFollowsIt) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 1; }, 60000));
  ASSERT_TRUE(process_->Busy());
  process_->mnuReplace_Click();
  ASSERT_EQ(messages.calls().size(), 1u);  // the question, answered Yes
  EXPECT_EQ(form_->StatusBar1.Panels(app::PanelStatus).Text(), RequestWaitsText(true));
  ASSERT_TRUE(RunUntil([&] { return P().TabUsed[3] == 1 && Idle(); }, 60000));
  const Date third = P().TabTime[3];
  AdvanceServer(5);
  // The replace takes the last frame's place: tab 3 gets the newer image, no tab 4.
  ASSERT_TRUE(RunUntil([&] { return Idle() && P().TabTime[3] != third; }, 5000));
  EXPECT_GT(P().TabTime[3], third);
  EXPECT_EQ(P().ProcStage, 3);
  EXPECT_EQ(P().TabUsed[4], 0);
  EXPECT_EQ(messages.calls().size(), 1u);
}

TEST_F(ProcessRequestTest, AShutDownForgetsTheWaitingRequest) {
  app::ScopedMsgScript messages;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 1; }, 60000));
  process_->mnuRefresh_Click();
  P().ShutDownNoAsk = 1;
  process_->Command7_Click();
  ASSERT_EQ(P().NavActive, app::NavChain::Off);
  requests_.clear();
  Run(5000);
  EXPECT_TRUE(requests_.isEmpty()) << requests_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace retrieval
