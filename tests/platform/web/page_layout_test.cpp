/*
 * Tests the layout functions directly, with no view. AreaShape turns an area's shape name and
 * coordinate text into a path placed over its picture, or gives nothing when the input does not
 * make a shape. LayOutPage wraps words to a width and collects image-map areas, which LinkAt and
 * PointOfLink then hit-test. The second test feeds the same HTML bytes and base URL both to an
 * HtmlDocument and to ReadPageBlocks before laying the page out.
 */
#include "platform/web/page_layout.h"

#include <gtest/gtest.h>

#include <QFont>

#include <set>

namespace platform {
namespace {

TEST(PageLayout, AreaShapesOverTheirPicture) {
  const QRect picture(100, 50, 200, 100);
  struct Case {
    const char* shape;
    const char* coords;
    bool made;
    QPointF inside, outside;  // picture pixels
  };
  // Each inside/outside pair sits just on either side of the shape's edge. Circle 50,50,10 holds
  // (57,57) at distance 9.9 but not (59,59) at 12.7. The odd-count polygon drops its trailing 99,
  // leaving the square 0..40. The default area covers the whole 200 x 100 picture.
  const Case cases[] = {
      {"rect", "10,10,20,20", true, {15, 15}, {25, 15}},
      {"RECT", "20, 20, 10, 10", true, {15, 15}, {5, 5}},  // corners in either order
      {"", "0 0 30 30", true, {29, 29}, {31, 31}},         // no shape: a rectangle
      {"circle", "50,50,10", true, {57, 57}, {59, 59}},
      {"circ", "50,50,10", true, {50, 41}, {50, 39}},
      {"poly", "150,10,190,10,170,60", true, {170, 30}, {152, 50}},
      {"polygon", "0,0,40,0,40,40,0,40,99", true, {20, 20}, {45, 20}},  // odd count: last dropped
      {"default", "", true, {199, 99}, {201, 50}},
      {"circle", "50,50", false, {}, {}},
      {"circle", "50,50,0", false, {}, {}},
      {"rect", "1,2,3", false, {}, {}},
      {"rect", "5,5,5,9", false, {}, {}},  // no width
      {"poly", "1,1,2,2", false, {}, {}},
      {"circle", "a,b,c", false, {}, {}},
      {"star", "1,2,3,4", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " " << c.coords);
    // A failure case must give no path at all, so the has_value check comes before any hit test.
    const auto path = AreaShape(c.shape, c.coords, picture);
    ASSERT_EQ(path.has_value(), c.made);
    if (!path) continue;
    // The path is in page coordinates, offset by the picture's corner: picture pixel (15,15) is
    // tested at (115,65).
    EXPECT_TRUE(path->contains(c.inside + picture.topLeft()));
    EXPECT_FALSE(path->contains(c.outside + picture.topLeft()));
  }
}

TEST(PageLayout, WordsWrapAtTheWidthAndAnEarlierAreaWins) {
  HtmlDocument doc;
  const QByteArray html =
      "<p>alpha beta gamma delta epsilon zeta eta theta iota kappa lambda</p>"
      "<img src=\"none.gif\" width=\"100\" height=\"50\" usemap=\"#m\"><map name=\"m\">"
      "<area shape=\"rect\" coords=\"0,0,60,50\" href=\"a\">"
      "<area shape=\"rect\" coords=\"40,0,100,50\" href=\"b\"></map>";
  doc.load(html, QUrl("file:///d/p.htm"));
  const auto blocks = ReadPageBlocks(html, QUrl("file:///d/p.htm"));
  const QFont font("DejaVu Sans", 9);
  const PageLayout narrow = LayOutPage(blocks, doc, {QSize()}, 150, font);
  const PageLayout wide = LayOutPage(blocks, doc, {QSize()}, 2000, font);
  std::set<int> narrowLines, wideLines;
  for (const PageBox& b : narrow.boxes) {
    if (b.kind == PageBox::Kind::Text) {
      // Words on one line share a baseline, so the set's size counts lines.
      narrowLines.insert(b.baseline);
      EXPECT_LE(b.rect.right(), 150);
    }
  }
  for (const PageBox& b : wide.boxes) {
    if (b.kind == PageBox::Kind::Text) wideLines.insert(b.baseline);
  }
  // At 150 pixels the eleven words need more than two lines; at 2000 pixels they all fit on one.
  EXPECT_GT(narrowLines.size(), 2u);
  EXPECT_EQ(wideLines.size(), 1u);

  // Areas overlap on 40..60: the first in the page takes the click there.
  ASSERT_EQ(narrow.areas.size(), 2u);
  const QPoint origin = narrow.areas[0].shape.boundingRect().topLeft().toPoint();
  // Both areas start at the picture's left edge, so origin is the picture's corner. x 50 lies in
  // both areas and goes to the first; x 80 lies only in the second. The page has no word links, so
  // the link indices equal the area order.
  EXPECT_EQ(LinkAt(narrow, origin + QPoint(50, 10)), 0);
  EXPECT_EQ(LinkAt(narrow, origin + QPoint(80, 10)), 1);
  // The second area is still reachable, right of the overlap.
  const auto second = PointOfLink(narrow, 1);
  ASSERT_TRUE(second);
  // The point given must hit-test back to link 1 itself; a point in the overlap would give 0.
  EXPECT_EQ(LinkAt(narrow, *second), 1);
}

}  // namespace
}  // namespace platform
