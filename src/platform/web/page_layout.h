#pragma once
// Places the blocks of a page for the page view: a simple flow layout (lines of words and
// pictures that wrap at the view's width, headings larger, preformatted text unwrapped) and the
// clickable shapes of the pictures' image maps. Page pixels, origin at the page's top-left.
#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

#include "platform/web/html_document.h"
#include "platform/web/page_content.h"

namespace platform {

struct PageBox {
  enum class Kind { Text, Image, Rule };
  Kind kind = Kind::Text;
  QRect rect;
  int baseline = 0;  // Text: y of the baseline
  QString text;      // Text: the words; Image: the alternative text
  QFont font;
  int link = -1;        // index in HtmlDocument::links(); -1 none
  int image = -1;       // Image: index in HtmlDocument::images()
  bool loaded = false;  // Image: the picture is there (else its place and alternative text)
  double scale = 1.0;   // Image: drawn size / the size the page gives it (below 1: shrunk)
};

// A clickable area of an image map, placed over its picture.
struct PageArea {
  int link = -1;
  QPainterPath shape;
};

struct PageLayout {
  std::vector<PageBox> boxes;
  std::vector<PageArea> areas;  // in document order: the first that holds a point takes it
  QSize size;                   // the whole page
};

// pictureSizes[i]: the natural size of picture i of doc.images(), or an invalid size while it
// is not there. width: the width of the view; the page is never narrower than its widest line.
// A picture wider than the room of its line is drawn smaller to fit (in proportion, with its
// image map), so that a page fits the view it is shown in.
PageLayout LayOutPage(const std::vector<PageBlock>& blocks, const HtmlDocument& doc,
                      const std::vector<QSize>& pictureSizes, int width, const QFont& baseFont);

// The shape of an <area> over a picture placed at imageRect: "rect" (also when the shape is
// not given), "circle", "poly" or "default" (the whole picture), with coords in pixels of the
// picture as the page sizes it, drawn at `scale` of that. Nothing when the coords do not make
// that shape.
std::optional<QPainterPath> AreaShape(const QString& shape, const QString& coords,
                                      const QRect& imageRect, double scale = 1.0);

// The link under a point of the page (an area first, then a linked word or picture); -1 none.
int LinkAt(const PageLayout& layout, const QPoint& pagePoint);

// A point where a click reaches link `link` (an area's centre, or the point of the area nearest
// to it that no earlier area covers; a word's centre), in page pixels; nothing when no point
// of the page reaches the link.
std::optional<QPoint> PointOfLink(const PageLayout& layout, int link);

// The shape of link `link` when it is an area of an image map (the view outlines the area under
// the pointer); nothing when it is not.
std::optional<QPainterPath> AreaOfLink(const PageLayout& layout, int link);

}  // namespace platform
