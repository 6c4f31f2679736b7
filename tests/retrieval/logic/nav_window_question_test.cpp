/*
 * Checks the confirmation question for each nav window mode. The CRLF-separated text places the
 * site name after the navigate prompt. Restart options appear only for Restart, and products only
 * for the two navigate modes. The casts of -1, 3 and 6 yield no question at all.
 */
#include "retrieval/logic/nav_window_question.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

TEST(NavWindowQuestion, TextAndPanelsByMode) {
  const QString site = "ATX - Seattle/Tacoma, WA";
  struct Case {
    app::NavWindowMode mode;
    const char* text;
    bool restart;
    bool products;
  };
  const Case cases[] = {
      {app::NavWindowMode::Navigate,
       "\r\nConfirm:\r\nDo You Want To Navigate To:\r\nATX - Seattle/Tacoma, WA\r\n"
       "note: current image set will be cleared.",
       false, true},
      {app::NavWindowMode::ShutDownAndNavigate,
       "\r\nConfirm:\r\nDo You Want To Shut-Down The Current Auto-Refresh Process, And "
       "Navigate To:\r\nATX - Seattle/Tacoma, WA\r\nnote: current image set will be cleared.",
       false, true},
      {app::NavWindowMode::Restart,
       "\r\nConfirm:\r\nDo You Want To Restart\r\nThe Auto-Refresh Process?\r\n"
       "Note: You can change your settings, below,\r\nwhich will affect the restart.",
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const auto q = NavQuestionFor(c.mode, site);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text.toStdString(), c.text);
    EXPECT_EQ(q->restartOptions, c.restart);
    EXPECT_EQ(q->products, c.products);
  }
  // Casting integers that name none of the three cases checks that NavQuestionFor returns nothing
  // instead of a default text.
  for (const Integer other : {Integer{-1}, Integer{3}, Integer{6}}) {
    EXPECT_FALSE(NavQuestionFor(static_cast<app::NavWindowMode>(other), site)) << other;
  }
}

}  // namespace
}  // namespace retrieval
