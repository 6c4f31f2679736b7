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

  // The shipped map page with its links on this server's port.
  QFile shipped(QStringLiteral(CUMULOR_SHIPPED_DATA "/DopplerSites.htm"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  QByteArray page = shipped.readAll();
  page.replace("http://127.0.0.1:8088/", (env.server.base() + QStringLiteral("/")).toUtf8());
  QDir().mkpath(env.dir.file(QStringLiteral("Images")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(CUMULOR_SHIPPED_DATA "/Images/SiteMap.gif"),
                          env.dir.file(QStringLiteral("Images/SiteMap.gif"))));
  st.paths.SiteMapPath = env.dir.write(QStringLiteral("DopplerSites.htm"), page);
  st.paths.SiteMapUrl = QUrl::fromLocalFile(st.paths.SiteMapPath).toString();

  Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form1 = std::make_unique<Form1>(windows);
  Form1& f = *windows.form1;
  env.clock.busy = [&f] {
    return f.WebBrowser1.Busy() || f.WebBrowser2.Busy() || f.WebBrowser3.Busy();
  };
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
  int atx = -1;
  const auto& links = f.WebBrowser2.Document()->links();
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].alt.startsWith(QLatin1String("ATX "))) atx = static_cast<int>(i);
  }
  ASSERT_GE(atx, 0);
  view->ensureLinkVisible(atx);
  const std::optional<QPoint> at = view->pointOfLink(atx);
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
