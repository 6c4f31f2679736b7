#pragma once
// What an end-to-end test of the main window needs: the server stand-in as a process on a fixed
// clock, fresh shared state, a scratch user data tree, the program's clock (virtual, letting
// loopback replies in), and scripted message answers.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>
#include <QTimeZone>
#include <QUrl>

#include <optional>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "display/windows/form2.h"
#include "platform/timing/clock.h"
#include "platform/web/page_view.h"
#include "platform/web/browser_control.h"
#include "retrieval/logic/path_variables.h"
#include "shell/form1.h"
#include "shell/windows.h"
#include "support/loopback_clock.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace app {

struct ProgramEnvironment {
  ProgramEnvironment() {
    AppState& st = State();
    retrieval::SetPathVariables(st.paths, QStringLiteral(CUMULOR_SHIPPED_DATA), dir.path(), 0);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(st.paths.LoopSetPath + QString::number(n));
    st.paths.CurrSetRecPath = dir.path() + QStringLiteral("/Loop Images/CurrSetRec.sis");
    st.settings.RefreshInterval = 5;
  }

  radar_server::ServerProcess server{{QStringLiteral("--start-time"),
                                      QStringLiteral("2006-10-15T14:32:00Z"),
                                      QStringLiteral("--clock-speed"), QStringLiteral("0")}};
  ScopedAppState state;
  testsupport::TempDir dir;
  testsupport::LoopbackClock clock{QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc())};
  platform::ScopedClock useClock{clock};
  ScopedMsgScript messages;
};

// The program's main window beside its compositing window, the clock waiting on its browsers.
struct ProgramWindows {
  explicit ProgramWindows(ProgramEnvironment& env) {
    windows.form2 = std::make_unique<display::Form2>();
    windows.form2->Load();
    windows.form1 = std::make_unique<shell::Form1>(windows);
    shell::Form1* f = windows.form1.get();
    env.clock.busy = [f] {
      return f->WebBrowser1.Busy() || f->WebBrowser2.Busy() || f->WebBrowser3.Busy();
    };
  }
  shell::Form1& form1() { return *windows.form1; }
  shell::Windows windows;
};

// The shipped national map page with its links on the environment's server, beside a copy of its
// picture, made the program's map page. False when the shipped files cannot be read.
inline bool UseShippedMapPage(ProgramEnvironment& env) {
  QFile shipped(QStringLiteral(CUMULOR_SHIPPED_DATA "/DopplerSites.htm"));
  if (!shipped.open(QIODevice::ReadOnly)) return false;
  QByteArray page = shipped.readAll();
  page.replace("http://127.0.0.1:8088/", (env.server.base() + QStringLiteral("/")).toUtf8());
  QDir().mkpath(env.dir.file(QStringLiteral("Images")));
  if (!QFile::copy(QStringLiteral(CUMULOR_SHIPPED_DATA "/Images/SiteMap.gif"),
                   env.dir.file(QStringLiteral("Images/SiteMap.gif")))) {
    return false;
  }
  Paths& paths = State().paths;
  paths.SiteMapPath = env.dir.write(QStringLiteral("DopplerSites.htm"), page);
  paths.SiteMapUrl = QUrl::fromLocalFile(paths.SiteMapPath).toString();
  return true;
}

// Where the map view shows a site's link (scrolled into sight), in the view's viewport; none
// when the page has no link for the site.
inline std::optional<QPoint> PointOfSite(platform::PageView& view, platform::BrowserControl& map,
                                         const QString& siteId) {
  const auto& links = map.Document()->links();
  for (size_t i = 0; i < links.size(); ++i) {
    if (!links[i].alt.startsWith(siteId + QLatin1Char(' '))) continue;
    view.ensureLinkVisible(static_cast<int>(i));
    return view.pointOfLink(static_cast<int>(i));
  }
  return std::nullopt;
}

}  // namespace app
