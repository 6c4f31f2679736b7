/*
 * Paints the 600 x 550 legend picture, and the black message picture that can take its place.
 * DrawLegendImage fills the image white and draws the title bar with site, time stamp and product
 * name through FitText. It then draws the scale that ScaleFor gives for the product into the strip
 * from LegendScaleRect, with the unit on top and one swatch and label per step.
 */
#include "draw_legend.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "product_palette.h"
#include "retrieval/logic/product_table.h"

namespace radar_server {

namespace {

constexpr int kWidth = 600, kHeight = 550;
const QColor kTitleBar(0, 0, 128);

QFont Font(int pixelSize, bool condensed = false) {
  QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Draws text left-aligned in a box, with the largest font size (down to 7 pixels) that fits.
void FitText(QPainter& p, const QRect& box, const QString& text, const QColor& color,
             bool condensed) {
  int size = box.height();
  QFont font = Font(size, condensed);
  // The size starts at the box height and drops one pixel at a time: a 15-pixel box tries 15, 14,
  // 13 and so on. It stops at 7 even if the text is still too wide, and the clip cuts what is
  // left.
  while (size > 7 && QFontMetrics(font).horizontalAdvance(text) > box.width()) {
    font = Font(--size, condensed);
  }
  p.setFont(font);
  p.setPen(color);
  // The clip keeps text out of the neighbouring fields; it is lifted afterwards so that later
  // drawing is not cut.
  p.setClipRect(box);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  p.setClipping(false);
}

QString ProductName(const QString& code) {
  const auto index = retrieval::ProductIndexForCode(code);
  // A code the product table does not know is shown as the code itself.
  return index ? QString::fromLatin1(retrieval::ProductTable()[*index].setListName) : code;
}

}  // namespace

QRect LegendScaleRect(const QString& productCode) {
  const auto index = retrieval::ProductIndexForCode(productCode);
  // Indices 0, 1 and 6 of the product table, and any unknown code, take the taller strip from y
  // 242, and every other product the strip from y 327. Both end at y 547 and x 597: 242 + 306 - 1
  // and 327 + 221 - 1.
  const bool reflectivity = !index || *index == 0 || *index == 1 || *index == 6;
  return reflectivity ? QRect(562, 242, 36, 306) : QRect(562, 327, 36, 221);
}

QString LegendStampText(const QDateTime& utc) {
  return utc.toUTC().toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QStringLiteral(" UTC");
}

QImage DrawLegendImage(const QString& siteCaption, const QString& productCode,
                       const QDateTime& time) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);

  p.fillRect(QRect(0, 0, kWidth, 20), kTitleBar);
  FitText(p, QRect(4, 2, 324, 15), siteCaption, Qt::white, false);
  FitText(p, kLegendStampRect, LegendStampText(time), Qt::white, true);
  FitText(p, QRect(456, 2, 140, 15), ProductName(productCode), Qt::white, false);

  const ProductScale& scale = ScaleFor(productCode);
  const QRect strip = LegendScaleRect(productCode);
  FitText(p, QRect(strip.left() + 1, strip.top(), strip.width() - 2, 12), scale.unit, Qt::black,
          false);
  const int n = static_cast<int>(scale.steps.size());
  const int top = strip.top() + 14;
  // Each step gets an equal share, rounded down, of the strip below the 14-pixel unit line. For
  // the strip from 242, top is 256 and bottom 547, so 16 steps get 291 / 16 = 18 pixels each.
  const int boxH = (strip.bottom() - top) / n;
  for (int i = 0; i < n; ++i) {
    // The highest value at the top, as radar legends read.
    const ScaleStep& step = scale.steps[static_cast<std::size_t>(n - 1 - i)];
    // A height of boxH - 1 leaves a one-pixel gap between swatches; the outline is drawn on the
    // rect shrunk by one so that it stays inside the filled area.
    const QRect swatch(strip.left() + 1, top + i * boxH, 11, boxH - 1);
    p.fillRect(swatch, QColor(step.color));
    p.setPen(Qt::black);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    FitText(p, QRect(strip.left() + 14, top + i * boxH, strip.width() - 14, boxH), step.label,
            Qt::black, true);
  }
  return image;
}

QImage DrawLegendMessage(const QString& message) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(Font(16));
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter | Qt::TextWordWrap, message);
  return image;
}

}  // namespace radar_server
