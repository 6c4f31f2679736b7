#pragma once
// The shipped national map in a page view of the map window's size (780 x 640): every navigation
// asked for is noted, and those to the web are cancelled.
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QTest>

#include "platform/web/page_view.h"
#include "platform/web/web_browser.h"

namespace testsupport {

// Needs CUMULOR_SHIPPED_DATA, the folder the build puts the shipped files in.
inline QString ShippedMapPage() {
  return QStringLiteral(CUMULOR_SHIPPED_DATA) + "/DopplerSites.htm";
}

struct ShippedMapView {
  platform::WebBrowser browser;
  platform::PageView view;
  QStringList navigations;
  bool done = false;  // the map's document has completed

  ShippedMapView() {
    browser.BeforeNavigate2 = [this](const QString& url, const QString&, bool& cancel) {
      navigations << url;
      cancel = url.startsWith(QLatin1String("http"));
    };
    browser.DocumentComplete = [this](const QString&) { done = true; };
    view.setBrowser(&browser);
    view.resize(780, 640);
    view.show();
  }
  ShippedMapView(const ShippedMapView&) = delete;
  ShippedMapView& operator=(const ShippedMapView&) = delete;

  // Loads the map; false when its document did not complete within 5 s.
  bool Load() {
    browser.Navigate(ShippedMapPage());
    return QTest::qWaitFor([this] { return done; }, 5000);
  }
};

}  // namespace testsupport
