/*
 * Places page blocks as boxes in page pixels, lays image map areas over the placed pictures, and
 * answers clicks against the result. LayOutPage walks the blocks top to bottom with one running y.
 * Each block other than a rule gets a LineBuilder, which sets boxes left to right from the block's
 * left edge (margin plus indent) and on close sets their tops from the line's tallest ascent.
 * Words and pictures wrap before the right edge, while preformatted text breaks only at its own
 * line ends. LinkAt, PointOfLink and AreaOfLink read only the finished layout, and they test areas
 * before boxes.
 */
#include "platform/web/page_layout.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "platform/forms/control_fonts.h"

namespace platform {
namespace {

constexpr int kMargin = 8;   // around the page
constexpr int kIndent = 30;  // per list level
constexpr int kRuleHeight = 2;
// Keeps the right edge at 58 pixels or more, even for a zero or negative view width.
constexpr int kMinTextWidth = 50;

const double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};

// For a preformatted block the font is Courier New at the base point size. A heading scales the
// point size when there is one and the pixel size otherwise, for example a 10 pt base becomes 15
// pt for h2. When called with an empty PageRun, the font carries only block-level effects.
QFont blockFont(const QFont& base, const PageBlock& block, const PageRun& run) {
  QFont f =
      block.preformatted ? MakeFont(QStringLiteral("Courier New"), base.pointSizeF(), false) : base;
  if (block.heading > 0) {
    if (f.pointSizeF() > 0)
      f.setPointSizeF(f.pointSizeF() * kHeadingScale[block.heading - 1]);
    else
      f.setPixelSize(
          std::max(1, int(std::lround(f.pixelSize() * kHeadingScale[block.heading - 1]))));
    f.setBold(true);
  }
  if (run.bold) f.setBold(true);
  if (run.italic) f.setItalic(true);
  if (run.link >= 0) f.setUnderline(true);
  return f;
}

// Tab stops fall every 8 characters from the line's start: "ab\tc" gives "ab", six spaces, then
// "c".
QString expandTabs(const QString& line) {
  QString out;
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      out += QString(8 - out.size() % 8, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

// The displayed size of picture `index`: its width and height attributes, one of them with the
// other kept in proportion, or the picture's own size. Invalid when nothing gives a size.
QSize displaySize(const HtmlElement& img, const QSize& natural) {
  // When both attributes are given they win, even when zero. When only one is given and there is
  // no usable natural size, the picture is square. Otherwise the missing side keeps the natural
  // proportion: width 100 on a 200x50 picture gives height 25. The isEmpty test avoids dividing by
  // zero.
  int w = img.width, h = img.height;
  if (w >= 0 && h >= 0) return QSize(w, h);
  if (!natural.isValid() || natural.isEmpty()) {
    if (w >= 0) return QSize(w, w);
    if (h >= 0) return QSize(h, h);
    return natural.isValid() ? natural : QSize();
  }
  if (w >= 0) return QSize(w, int(std::lround(double(w) * natural.height() / natural.width())));
  if (h >= 0) return QSize(int(std::lround(double(h) * natural.width() / natural.height())), h);
  return natural;
}

// Lines of one block: items are placed left to right, then the line is closed at its baseline.
class LineBuilder {
 public:
  // Holds the caller's y by reference and moves it at each close. first_ is the index in out.boxes
  // of the current line's first box, so a builder must be the only one adding boxes while its
  // block is laid out.
  LineBuilder(PageLayout& out, int left, int right, bool centered, int& y)
      : out_(out),
        left_(left),
        right_(right),
        centered_(centered),
        y_(y),
        x_(left),
        first_(out.boxes.size()) {}

  bool empty() const { return first_ == out_.boxes.size(); }
  int x() const { return x_; }
  // An empty line accepts any width. A word or picture wider than the room therefore goes alone on
  // its line and overflows instead of wrapping forever.
  bool fits(int width) const { return empty() || x_ + width <= right_; }

  // A box whose rect has the right size; top is set at close. ascent from the baseline.
  void add(PageBox box, int ascent, int descent) {
    if (empty()) first_ = out_.boxes.size();
    box.rect.moveLeft(x_);
    box.baseline = ascent;  // relative until close
    out_.boxes.push_back(box);
    x_ += box.rect.width();
    ascent_ = std::max(ascent_, ascent);
    descent_ = std::max(descent_, descent);
  }
  void advance(int width) { x_ += width; }

  // Closes the line; an empty line still takes `emptyHeight`.
  void close(int emptyHeight) {
    if (empty()) {
      y_ += emptyHeight;
      reset();
      return;
    }
    // A centred line moves right by half its free room: with right 500 and the line ending at x
    // 300, it moves by 100.
    const int shift = centered_ ? std::max(0, (right_ - x_) / 2) : 0;
    const int baseline = y_ + ascent_;
    for (size_t i = first_; i < out_.boxes.size(); ++i) {
      PageBox& b = out_.boxes[i];
      const int ascent = b.baseline;
      // The top is the baseline minus the box's own ascent. For a line at y 20 with ascents 12 and
      // 30, the baseline is 50 and the box with ascent 12 gets top 38. Pictures pass their full
      // height as ascent, so they sit on the baseline.
      b.rect.moveTop(baseline - ascent);
      b.rect.translate(shift, 0);
      b.baseline = baseline;
    }
    // The next line starts just below the deepest descent, with no extra leading.
    y_ = baseline + descent_;
    reset();
  }

 private:
  void reset() {
    first_ = out_.boxes.size();
    x_ = left_;
    ascent_ = descent_ = 0;
  }

  PageLayout& out_;
  int left_, right_;
  bool centered_;
  int& y_;
  int x_;
  size_t first_;
  int ascent_ = 0, descent_ = 0;
};

// Splits on blanks, commas and semicolons. Any part that is not a finite number empties the whole
// list, so "10,20,x" gives no shape at all.
std::vector<double> numbers(const QString& coords) {
  static const QRegularExpression split(QStringLiteral("[\\s,;]+"));
  std::vector<double> out;
  for (const QString& part : coords.split(split, Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = part.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return {};
    out.push_back(v);
  }
  return out;
}

}  // namespace

// Coordinates are scaled before they are offset by the picture's top-left, so the shapes follow a
// shrunk picture. "default" ignores the coordinates and takes the drawn rect itself.
std::optional<QPainterPath> AreaShape(const QString& shape, const QString& coords,
                                      const QRect& imageRect, double scale) {
  const QString s = shape.trimmed().toLower();
  std::vector<double> c = numbers(coords);
  for (double& v : c) v *= scale;
  const QPointF o = imageRect.topLeft();
  QPainterPath path;
  if (s == QLatin1String("default")) {
    path.addRect(imageRect);
  } else if (s == QLatin1String("circle") || s == QLatin1String("circ")) {
    if (c.size() < 3 || c[2] <= 0) return std::nullopt;
    path.addEllipse(o + QPointF(c[0], c[1]), c[2], c[2]);
  } else if (s == QLatin1String("poly") || s == QLatin1String("polygon")) {
    if (c.size() < 6) return std::nullopt;
    QPolygonF polygon;
    // Coordinates are taken in pairs; an odd last value is ignored, and six values are the least,
    // that is three points.
    for (size_t i = 0; i + 1 < c.size(); i += 2) polygon << o + QPointF(c[i], c[i + 1]);
    path.addPolygon(polygon);
    path.closeSubpath();
    // Winding fill makes a self-crossing outline clickable over its whole inside.
    path.setFillRule(Qt::WindingFill);
  } else if (s.isEmpty() || s == QLatin1String("rect") || s == QLatin1String("rectangle")) {
    if (c.size() < 4) return std::nullopt;
    // Normalising accepts corners in either order: "50,40,10,20" gives the rect from (10,20) to
    // (50,40).
    const QRectF r = QRectF(QPointF(c[0], c[1]), QPointF(c[2], c[3])).normalized();
    if (r.isEmpty()) return std::nullopt;
    path.addRect(r.translated(o));
  } else {
    return std::nullopt;
  }
  return path;
}

PageLayout LayOutPage(const std::vector<PageBlock>& blocks, const HtmlDocument& doc,
                      const std::vector<QSize>& pictureSizes, int width, const QFont& baseFont) {
  PageLayout out;
  const int right = std::max(width - kMargin, kMargin + kMinTextWidth);
  int y = kMargin;
  bool firstBlock = true;
  const auto& images = doc.images();

  for (const PageBlock& block : blocks) {
    // The metrics of the block's own font, without run styles, give the gap before the block (half
    // a line, none for a preformatted block) and the height of an empty line.
    const QFont font = blockFont(baseFont, block, PageRun{});
    const QFontMetrics fm(font);
    const int gap = block.preformatted ? 0 : fm.height() / 2;
    if (!firstBlock) y += gap;
    firstBlock = false;
    const int left = kMargin + kIndent * block.indent;

    if (block.rule) {
      PageBox rule;
      rule.kind = PageBox::Kind::Rule;
      rule.rect = QRect(left, y, std::max(1, right - left), kRuleHeight);
      out.boxes.push_back(rule);
      y += kRuleHeight;
      continue;
    }

    LineBuilder line(out, left, right, block.centered, y);
    // Records whether a space separates the next item from the last one on the line. It carries
    // across runs, so "<b>a</b> b" still gets its space.
    bool pendingSpace = false;
    for (const PageRun& run : block.runs) {
      // A break on an empty line still takes a line's height, so "<br><br>" leaves a blank line.
      if (run.kind == PageRun::Kind::LineBreak) {
        line.close(fm.height());
        pendingSpace = false;
        continue;
      }
      if (run.kind == PageRun::Kind::Image) {
        // Picture numbers outside doc.images() are skipped. pictureSizes may be shorter than
        // doc.images(), and then the natural size is unknown.
        if (run.image < 0 || run.image >= static_cast<int>(images.size())) continue;
        const HtmlElement& img = images[static_cast<size_t>(run.image)];
        const QSize natural = run.image < static_cast<int>(pictureSizes.size())
                                  ? pictureSizes[static_cast<size_t>(run.image)]
                                  : QSize();
        PageBox box;
        box.kind = PageBox::Kind::Image;
        box.image = run.image;
        box.link = run.link;
        box.text = img.alt;
        box.font = baseFont;
        box.loaded = natural.isValid();
        QSize size = displaySize(img, natural);
        if (!size.isValid()) {
          // A picture that is not there and has no size: a frame around its alternative text.
          const QFontMetrics bm(baseFont);
          size =
              QSize(std::max(16, bm.horizontalAdvance(img.alt) + 6), std::max(16, bm.height() + 4));
        }
        // Shrinks a picture that is too wide: with room 400, an 800x300 picture gets scale 0.5 and
        // size 400x150. The scale is kept so that AreaShape shrinks the map coordinates to match.
        if (const int room = right - left; size.width() > room && room > 0) {
          // Too wide for the view: drawn smaller, in proportion.
          box.scale = double(room) / size.width();
          size = QSize(room, std::max(1, int(std::lround(size.height() * box.scale))));
        }
        const int space =
            pendingSpace && !line.empty() ? fm.horizontalAdvance(QLatin1Char(' ')) : 0;
        if (!line.fits(space + size.width()))
          line.close(fm.height());
        else
          line.advance(line.empty() ? 0 : space);
        box.rect = QRect(0, 0, size.width(), size.height());
        line.add(box, size.height(), 0);
        pendingSpace = false;
        continue;
      }

      const QFont runFont = blockFont(baseFont, block, run);
      const QFontMetrics rm(runFont);
      auto addWord = [&](const QString& word) {
        PageBox box;
        box.kind = PageBox::Kind::Text;
        box.text = word;
        box.font = runFont;
        box.link = run.link;
        box.rect = QRect(0, 0, rm.horizontalAdvance(word), rm.height());
        line.add(box, rm.ascent(), rm.descent());
      };

      // Each '\n' closes the line, and an empty piece between two line ends leaves an empty line.
      // fits() is never asked here, so these lines never wrap.
      if (block.preformatted) {
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
          if (i > 0) line.close(rm.height());
          if (!lines[i].isEmpty()) addWord(expandTabs(lines[i]));
        }
        continue;
      }

      const QString& t = run.text;
      // A leading space sets pendingSpace, and after the words a trailing space decides it. A run
      // of blanks alone has no words and leaves pendingSpace set.
      if (t.startsWith(QLatin1Char(' '))) pendingSpace = true;
      const QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      for (const QString& word : words) {
        const int space =
            pendingSpace && !line.empty() ? rm.horizontalAdvance(QLatin1Char(' ')) : 0;
        const int w = rm.horizontalAdvance(word);
        // A wrapped word starts its new line without the space.
        if (!line.fits(space + w)) {
          line.close(rm.height());
        } else if (!line.empty()) {
          line.advance(space);
        }
        addWord(word);
        pendingSpace = true;
      }
      if (!words.isEmpty()) pendingSpace = t.endsWith(QLatin1Char(' '));
    }
    if (!line.empty()) line.close(fm.height());
  }

  // The image maps over their pictures, in document order of the areas.
  const auto& links = doc.links();
  // For each <area> link, every picture whose usemap (with '#' removed) names that area's map,
  // ignoring case, gets a shape. A map used by two pictures gives two areas for one link. The
  // stored index i is the link number that LinkAt answers.
  for (size_t i = 0; i < links.size(); ++i) {
    const HtmlElement& area = links[i];
    if (area.tagName != QLatin1String("area")) continue;
    for (const PageBox& box : out.boxes) {
      if (box.kind != PageBox::Kind::Image) continue;
      QString map = images[static_cast<size_t>(box.image)].useMap;
      if (map.startsWith(QLatin1Char('#'))) map.remove(0, 1);
      if (map.isEmpty() || map.compare(area.mapName, Qt::CaseInsensitive) != 0) continue;
      if (auto shape = AreaShape(area.shape, area.coords, box.rect, box.scale)) {
        out.areas.push_back(PageArea{static_cast<int>(i), *shape});
      }
    }
  }

  // QRect's right edge is inclusive, hence the +1. The page is at least as wide as the view and
  // ends a margin below the last line.
  int w = 0;
  for (const PageBox& b : out.boxes) w = std::max(w, b.rect.right() + 1);
  out.size = QSize(std::max(width, w + kMargin), y + kMargin);
  return out;
}

// Areas come first and in order, so an earlier overlapping area takes the point. After that, any
// linked word or picture box containing the point answers.
int LinkAt(const PageLayout& layout, const QPoint& pagePoint) {
  const QPointF p(pagePoint);
  for (const PageArea& area : layout.areas) {
    if (area.shape.contains(p)) return area.link;
  }
  for (const PageBox& box : layout.boxes) {
    if (box.link >= 0 && box.rect.contains(pagePoint)) return box.link;
  }
  return -1;
}

// Each area of the link is tried in turn, and after them the link's boxes. For an area, every
// integer point of its bounding rect is tested through LinkAt, and the nearest point that reaches
// this link wins. Ties keep the first found, scanning rows from the top.
std::optional<QPoint> PointOfLink(const PageLayout& layout, int link) {
  for (const PageArea& area : layout.areas) {
    if (area.link != link) continue;
    // The centre, unless an earlier area covers it: then the point of the area nearest to it
    // that still clicks this link.
    const QRectF r = area.shape.boundingRect();
    const QPoint c(int(std::floor(r.center().x())), int(std::floor(r.center().y())));
    if (LinkAt(layout, c) == link) return c;
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (int y = int(std::floor(r.top())); y <= int(std::ceil(r.bottom())); ++y) {
      for (int x = int(std::floor(r.left())); x <= int(std::ceil(r.right())); ++x) {
        const int d = (x - c.x()) * (x - c.x()) + (y - c.y()) * (y - c.y());
        if ((!best || d < bestDistance) && LinkAt(layout, QPoint(x, y)) == link) {
          best = QPoint(x, y);
          bestDistance = d;
        }
      }
    }
    if (best) return best;
  }
  for (const PageBox& box : layout.boxes) {
    // A box's centre is checked through LinkAt too, because an area may lie over it.
    if (box.link == link && LinkAt(layout, box.rect.center()) == link) return box.rect.center();
  }
  return std::nullopt;
}

// Answers only the first area of the link, so when a map sits on two pictures this is its shape
// over the first one placed.
std::optional<QPainterPath> AreaOfLink(const PageLayout& layout, int link) {
  for (const PageArea& area : layout.areas) {
    if (area.link == link) return area.shape;
  }
  return std::nullopt;
}

}  // namespace platform
