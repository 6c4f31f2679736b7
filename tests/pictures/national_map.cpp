// Pictures of the shipped national map in the page view: at the map window's size with the
// pointer over a site, and at the size of the image viewport of a main window of 1024 x 768,
// scrolled to Alaska.
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/picture_folder.h"
#include "platform/web/page_view.h"
#include "platform/web/web_browser.h"
#include "support/shipped_map_view.h"

namespace platform {
namespace {

TEST(Pictures, TheNationalMap) {
  const QString folder = pictures::Folder();
  ASSERT_FALSE(folder.isEmpty()) << "CUMULOR_PICTURES names no folder";
  const QString page = testsupport::ShippedMapPage();
  ASSERT_TRUE(QFileInfo::exists(page)) << "no shipped map at " << page.toStdString();
  testsupport::ShippedMapView map;
  PageView& view = map.view;
  ASSERT_TRUE(map.Load());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const auto& links = map.browser.Document()->links();
  const auto site = [&](const char* name) {
    const auto at = std::find_if(links.begin(), links.end(),
                                 [name](const HtmlElement& e) { return e.alt.startsWith(name); });
    return at == links.end() ? -1 : static_cast<int>(at - links.begin());
  };

  view.horizontalScrollBar()->setValue(0);
  view.verticalScrollBar()->setValue(0);
  if (const int atx = site("ATX"); atx >= 0) {
    if (const auto at = view.pointOfLink(atx)) QTest::mouseMove(view.viewport(), *at);
    (void)QTest::qWaitFor([&] { return view.hoveredLink() == atx; }, 1000);
  }
  EXPECT_TRUE(view.grab().save(folder + "/map_view.png"));

  view.resize(640, 360);
  (void)QTest::qWaitFor([&] { return view.viewport()->width() <= 640; }, 1000);
  if (const int ahg = site("AHG"); ahg >= 0) view.ensureLinkVisible(ahg);
  EXPECT_TRUE(view.grab().save(folder + "/map_view_small.png"));
}

}  // namespace
}  // namespace platform
