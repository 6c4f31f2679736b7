/*
 * Builds the site-title picture: chooses the title text and point size, from the pane length or
 * from the record's position, shrinks it to fit, draws it in two colours across a strip, turns it
 * upright and hands it to a GIF writer. Widths are always measured with SiteTitleFont, the same
 * font DrawTitleAcross paints with, so a size judged to fit is the size drawn.
 */
#include "geo/logic/site_title.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/system/twips.h"

namespace geo {

namespace {

// Inner height of the side pane as designed (6915 twips).
constexpr int kDesignedPaneLength = static_cast<int>(6915 / platform::TwipsPerPixel);

// Takes red from the low byte and blue from the third: 0x00FFFF gives red 255, green 255, blue 0.
QRgb Rgb(Long bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

// The narrow faces go before the regular ones, so a system without them falls back to the regular
// bold face.
QFont SiteTitleFont(int points, bool narrow) {
  QFont font;
  QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans")};
  if (narrow) {
    families = QStringList{QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                           QStringLiteral("Nimbus Sans Narrow")} +
               families;
  }
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  // The picture boxes work in screen pixels at 96 dots per inch.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

int SiteTitleWidth(const QString& text, int points, bool narrow) {
  return QFontMetrics(SiteTitleFont(points, narrow)).horizontalAdvance(text);
}

SiteTitleChoice FitSiteTitle(const SiteTitleChoice& choice, int maxLength) {
  const auto fits = [maxLength](const SiteTitleChoice& c) {
    return SiteTitleWidth(c.Text, c.FontSize, c.Narrow) <= maxLength;
  };
  // Without a pane, or when it already fits, the choice comes back unchanged.
  if (maxLength < 1 || fits(choice)) return choice;
  SiteTitleChoice narrow = choice;
  narrow.Narrow = true;
  while (!fits(narrow) && narrow.FontSize > kSmallestTitlePoints) --narrow.FontSize;
  return narrow;
}

SiteTitleChoice ChooseSiteTitle(const std::optional<QString>& recordTitle, int maxLength) {
  if (!recordTitle) return {QLatin1String(kUnknownSiteTitle), 20};
  // The smaller sizes use one space before "Radar" instead of two; every width here is measured in
  // the regular face.
  if (maxLength < 1) maxLength = kDesignedPaneLength;
  const QString title = recordTitle->trimmed();
  const SiteTitleChoice wide{u' ' + title + QStringLiteral("  Radar "), 20};
  if (SiteTitleWidth(wide.Text, wide.FontSize) <= maxLength) return wide;
  const QString narrow = u' ' + title + QStringLiteral(" Radar ");
  for (const int points : {18, 16, 14}) {
    if (SiteTitleWidth(narrow, points) <= maxLength) return {narrow, points};
  }
  // 12 points is taken without measuring, so this title may still be longer than the pane.
  return {narrow, 12};
}

SiteTitleChoice SiteTitleForRecord(const std::optional<QString>& recordTitle, int recordPosition) {
  if (!recordTitle) return {QLatin1String(kUnknownSiteTitle), 20};
  const QString title = recordTitle->trimmed();
  // Positions count from 1, as FindSiteScaleRecord returns them.
  constexpr int kNarrowRecords[] = {18, 91, 93, 97, 127};
  if (std::find(std::begin(kNarrowRecords), std::end(kNarrowRecords), recordPosition) !=
      std::end(kNarrowRecords)) {
    return {u' ' + title + QStringLiteral(" Radar "), 18};
  }
  return {u' ' + title + QStringLiteral("  Radar "), 20};
}

QImage DrawTitleAcross(const SiteTitleChoice& choice) {
  const QFont font = SiteTitleFont(choice.FontSize, choice.Narrow);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(choice.Text);
  // Empty text has no width and gives a null image, which WriteSiteLabelGif reports as not drawn.
  if (width < 1) return {};
  QImage across(width, kTitleStripHeight, QImage::Format_RGB32);
  if (across.isNull()) return {};
  const QRgb back = Rgb(kTitleBackColor);
  const QRgb fore = Rgb(kTitleForeColor);
  across.fill(back);
  {
    QPainter painter(&across);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(fore));
    // A baseline at the ascent puts the tops of the tallest letters at row 0.
    painter.drawText(QPointF(0, metrics.ascent()), choice.Text);
  }
  // Whatever the rasteriser did at the edges, leave only the two colours: a pixel nearer white
  // than silver is text.
  for (int y = 0; y < across.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(across.scanLine(y));
    for (int x = 0; x < across.width(); ++x) {
      const QRgb p = line[x];
      if (p == back || p == fore) continue;
      // The cut lies halfway between the two greys: silver is 192 and white 255, so a pixel whose
      // grey is above 223 becomes white.
      line[x] = qGray(p) > (qGray(back) + qGray(fore)) / 2 ? fore : back;
    }
  }
  return across;
}

QImage TurnQuarterClockwise(const QImage& across) {
  if (across.isNull()) return {};
  // Converted so that every scan line holds 32-bit pixels that can be copied as QRgb.
  const QImage source = across.convertToFormat(QImage::Format_RGB32);
  const int sw = source.width();
  const int sh = source.height();
  QImage upright(sh, sw, QImage::Format_RGB32);
  if (upright.isNull()) return {};
  for (int y = 0; y < sh; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < sw; ++x) {
      // In a 100 x 30 strip the top-left pixel (0, 0) lands at (29, 0), the top-right corner of
      // the 30 x 100 result, so the letter tops face right.
      reinterpret_cast<QRgb*>(upright.scanLine(x))[sh - 1 - y] = from[x];
    }
  }
  return upright;
}

QImage WriteSiteLabelGif(const SiteTitleChoice& choice, const QString& path,
                         const GifWriter& writer, QString* error) {
  const QImage upright = TurnQuarterClockwise(DrawTitleAcross(choice));
  if (upright.isNull()) {
    SetError(error, QStringLiteral("the title could not be drawn"));
    return {};
  }
  // A writer that is not set counts as a failed write; silver goes in as the transparent colour.
  if (!writer || !writer(upright, path, true, kTitleBackColor)) {
    SetError(error, QStringLiteral("the title picture could not be written to %1").arg(path));
    return {};
  }
  return upright;
}

}  // namespace geo
