// Links that a page of the national map's browser wants in a new window go to the link opener:
// a page served over the network opens only web addresses outside the program, the program's
// own pages keep their local links.
#include <QUrl>
#include <gtest/gtest.h>

#include <utility>

#include "app/windows/form5_link_opener.h"
#include "window_manager/shown_program.h"

namespace app {
namespace {

TEST(LinksUnderWindowManager, APageFromTheNetworkOpensOnlyWebAddressesOutside) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  QStringList opened;
  LinkOpenerOutside outside;
  outside.OpenInBrowser = [&opened](const QUrl& url) {
    opened << url.toString();
    return true;
  };
  // No sibling program: every page goes to the desktop's browser.
  outside.IsPlainFile = [](const QString&) { return false; };
  program.windows.form5 = std::make_unique<Form5>(State().paths, std::move(outside));
  Form5& opener = *program.windows.form5;
  opener.Load();
  platform::WebBrowser& map = f.WebBrowser2.browser();
  const QString local = QUrl::fromLocalFile(State().paths.AppDir + "/CumulorHelp.htm").toString();

  struct Case {
    const char* what;
    QString page;  // the page the link stands on
    QString link;  // its address, target "_blank"
    bool opened;
  };
  const QString server = program.env.server.base() + QStringLiteral("/ridge/");
  const Case cases[] = {
      {"a file link on a served page", server, QStringLiteral("file:///etc/hostname"), false},
      {"a local path on a served page", server, QStringLiteral("/etc/hostname"), false},
      {"a web link on a served page", server, QStringLiteral("https://www.weather.gov/"), true},
      {"a file link on the program's own page", local, local, true},
      {"a web link on the program's own page", local, QStringLiteral("https://www.noaa.gov/"),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Straight to the page, past the map's own navigation rules.
    auto rules = map.BeforeNavigate2.handler();
    map.BeforeNavigate2 = nullptr;
    map.Navigate(c.page);
    map.BeforeNavigate2 = std::move(rules);
    program.env.clock.busy = [&map] { return map.Busy(); };
    program.env.clock.RunUntil([&map] { return !map.Busy(); }, 10000);
    ASSERT_EQ(map.LocationURL(), c.page);
    opened.clear();
    // As a click on <a href="..." target="_blank"> asks it.
    map.Navigate(c.link, QStringLiteral("_blank"));
    if (c.opened) {
      ASSERT_EQ(opened.size(), 1);
      EXPECT_EQ(QUrl(opened[0]),
                QUrl(c.link.startsWith('/') ? QUrl::fromLocalFile(c.link) : QUrl(c.link)));
    } else {
      EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    }
  }
  opener.Unload();
}

}  // namespace
}  // namespace app
