// The national map under openbox after the options window: opened from the pop-up menu and
// closed with Esc (twice), the map still takes a click on a site, and the navigate window asks.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "app/windows/form4_options.h"
#include "display/windows/form2.h"
#include "end-to-end/program_environment.h"
#include "platform/web/page_view.h"
#include "retrieval/windows/frm_msg_wind_nav.h"
#include "retrieval/windows/site_choice.h"
#include "shell/form1.h"
#include "shell/windows.h"

namespace app {
namespace {

void Settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) {
    QTest::qWait(30);
    QApplication::processEvents();
  }
}

// Picks the menu entry with the given caption once the pop-up menu is open.
void PickMenuEntryWhenOpen(const QString& caption) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, caption] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) {
        poll->deleteLater();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
    }
  });
  poll->start(20);
}

TEST(OptionsThenSiteUnderWindowManager, ASiteClickAfterTheOptionsWindowOpensTheNavigateWindow) {
  ProgramEnvironment env;
  ASSERT_TRUE(env.server.ok()) << env.server.startError().toStdString();
  AppState& st = State();
  st.settings.ProductIndex = 0;

  ASSERT_TRUE(UseShippedMapPage(env));

  ProgramWindows program(env);
  shell::Form1& f = program.form1();
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 5000));
  ASSERT_TRUE(env.clock.RunUntil(
      [&] { return f.siteChoice()->MapShown() && !f.WebBrowser2.Busy(); }, 5000));
  Settle();

  for (int round = 1; round <= 2; ++round) {
    PickMenuEntryWhenOpen(QStringLiteral("&Cumulor Options Settings"));
    f.Command3.Click();
    Form4* options = f.optionsWindow();
    ASSERT_NE(options, nullptr) << round;
    ASSERT_TRUE(QTest::qWaitForWindowActive(options, 5000)) << round;
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options->isVisible(); }, 5000)) << round;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 5000)) << round;
    Settle();
  }

  // A click on ATX: the navigate window comes up; Cancel closes it.
  platform::PageView* view = f.siteChoice()->pageView();
  ASSERT_NE(view, nullptr);
  const std::optional<QPoint> at = PointOfSite(*view, f.WebBrowser2, QStringLiteral("ATX"));
  ASSERT_TRUE(at.has_value());
  bool asked = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, &answer, [&answer, &asked] {
    auto* nav = qobject_cast<retrieval::frmMsgWindNav*>(QApplication::activeModalWidget());
    if (!nav || !nav->isVisible()) return;
    asked = true;
    answer.stop();
    nav->Command2.Click();
  });
  answer.start(20);
  // Through the window, as the window system hands a click over.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, view->viewport()->mapTo(&f, *at));
  (void)QTest::qWaitFor([&] { return asked; }, 3000);
  EXPECT_TRUE(asked) << "the click on a site opened no navigate window";
  EXPECT_EQ(st.process.NavActive, NavChain::Off);
  f.StopAllTimers();
  f.Unload();
}

}  // namespace
}  // namespace app
