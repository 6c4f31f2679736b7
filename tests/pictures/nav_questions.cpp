// Pictures of the navigation window's two questions: the site question and the restart question.
#include <QTest>
#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "pictures/picture_folder.h"
#include "retrieval/nav_window_start.h"
#include "retrieval/windows/frm_msg_wind_nav.h"

namespace retrieval {
namespace {

// For each mode, opens a new navigation window on the same site text and saves it as nav_window_
// followed by the mode's integer value; each window is unloaded before the next is made.
TEST(Pictures, BothQuestionsOfTheNavigationWindow) {
  const QString folder = pictures::Folder();
  ASSERT_FALSE(folder.isEmpty()) << "CUMULOR_PICTURES names no folder";
  app::ScopedAppState scoped;
  app::AppState& s = scoped.state();
  retrievaltest::SetNavWindowStart(s);
  s.process.NavTarget = "ATX - Seattle/Tacoma, WA";
  for (const app::NavWindowMode mode :
       {app::NavWindowMode::Navigate, app::NavWindowMode::Restart}) {
    s.process.NavMode = mode;
    frmMsgWindNav w;
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(
        w.grab().save(folder + QStringLiteral("/nav_window_%1.png").arg(static_cast<int>(mode))));
    w.Unload();
  }
}

}  // namespace
}  // namespace retrieval
