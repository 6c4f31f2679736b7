/*
 * Paints the five built-in colour scales and the legend panel's background with QPainter into
 * RGB32 images. Each is built once inside a function-local static and returned by reference after
 * that. A scale is a title line over a 12-pixel bar that is divided evenly among its bands,
 * strongest at the top. Each label is right-aligned to the left of the bar beside its band's lower
 * edge. The band tables give only colour and label, listed weakest first, and that order drives
 * the painting.
 */
#include "display/logic/legend_builtin.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <vector>

#include "display/logic/legend_strip.h"

namespace display {

namespace {

struct Band {
  QRgb color;
  const char* label;  // written beside the band's lower edge; may be empty
};

// Reflectivity, weakest at the bottom.
const std::vector<Band>& Reflectivity() {
  static const std::vector<Band> bands = {
      {0xFF04E9E7, "5"},  {0xFF019FF4, "10"}, {0xFF0300F4, "15"}, {0xFF02FD02, "20"},
      {0xFF01C501, "25"}, {0xFF008E00, "30"}, {0xFFFDF802, "35"}, {0xFFE5BC00, "40"},
      {0xFFFD9500, "45"}, {0xFFFD0000, "50"}, {0xFFD40000, "55"}, {0xFFBC0000, "60"},
      {0xFFF800FD, "65"}, {0xFF9854C6, "70"}, {0xFFFDFDFD, "75"}};
  return bands;
}

// Velocities from inbound (green) to outbound (red), knots.
const std::vector<Band>& Velocity(bool stormRelative) {
  // The two tables share their colours and differ only in their labels; stormRelative picks one.
  static const std::vector<Band> base = {
      {0xFF02FC02, "-64"}, {0xFF01E401, "-50"}, {0xFF01C501, "-36"}, {0xFF07AC04, "-26"},
      {0xFF068F03, "-10"}, {0xFF044C02, "-1"},  {0xFF7C7C7C, "0"},   {0xFF4C0000, "1"},
      {0xFF890000, "10"},  {0xFFB20000, "26"},  {0xFFD80000, "36"},  {0xFFF50000, "50"},
      {0xFFFF6060, "64"}};
  static const std::vector<Band> relative = {
      {0xFF02FC02, "-50"}, {0xFF01E401, "-40"}, {0xFF01C501, "-30"}, {0xFF07AC04, "-20"},
      {0xFF068F03, "-10"}, {0xFF044C02, "-1"},  {0xFF7C7C7C, "0"},   {0xFF4C0000, "1"},
      {0xFF890000, "10"},  {0xFFB20000, "20"},  {0xFFD80000, "30"},  {0xFFF50000, "40"},
      {0xFFFF6060, "50"}};
  return stormRelative ? relative : base;
}

// Precipitation depths, inches.
const std::vector<Band>& Precipitation(bool stormTotal) {
  // The two depth tables share their colours and differ only in their labels; stormTotal picks
  // one.
  static const std::vector<Band> hour = {
      {0xFFAAAAAA, ".1"}, {0xFF76767A, ".25"},  {0xFF00FFFF, ".5"},  {0xFF00AFAF, ".75"},
      {0xFF00FF00, "1"},  {0xFF008F00, "1.25"}, {0xFFFF00FF, "1.5"}, {0xFFAF32FF, "1.75"},
      {0xFF0000FF, "2"},  {0xFF3232C8, "2.5"},  {0xFFFFFF00, "3"},   {0xFFFFAA00, "4"},
      {0xFFFF0000, "5"},  {0xFFB40000, "6+"}};
  static const std::vector<Band> total = {
      {0xFFAAAAAA, ".3"}, {0xFF76767A, ".6"},  {0xFF00FFFF, "1"}, {0xFF00AFAF, "1.5"},
      {0xFF00FF00, "2"},  {0xFF008F00, "2.5"}, {0xFFFF00FF, "3"}, {0xFFAF32FF, "4"},
      {0xFF0000FF, "5"},  {0xFF3232C8, "6"},   {0xFFFFFF00, "8"}, {0xFFFFAA00, "10"},
      {0xFFFF0000, "12"}, {0xFFB40000, "15+"}};
  return stormTotal ? total : hour;
}

QImage DrawScale(int width, int height, const char* unit, const std::vector<Band>& bands) {
  // RGB32 has no alpha channel, so the fill below becomes the whole opaque background.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF4, 0xF0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(9);
  p.setFont(font);
  p.setPen(QColor(0x20, 0x20, 0x20));
  // The unit title takes the top 12 pixels; the bar starts 2 pixels below it and ends 5 above the
  // foot.
  const int titleH = 12;
  p.drawText(QRect(0, 0, width, titleH), Qt::AlignCenter, QString::fromLatin1(unit));
  // The bar begins 16 pixels from the right and is 12 wide, leaving a 4-pixel margin. Labels end 2
  // pixels short of the bar.
  const int barLeft = width - 16;
  const int top = titleH + 2;
  const int bottom = height - 5;
  const int n = static_cast<int>(bands.size());
  // Band height stays fractional and each edge is truncated on its own, so neighbouring bands
  // share an edge and differ in height by at most one pixel. For 46 x 309 with 15 bands, the bar
  // runs from 14 to 304, each band is about 19.33 tall, and the first spans 14 to 33.
  const double bandH = static_cast<double>(bottom - top) / n;
  for (int i = 0; i < n; ++i) {
    // Strongest at the top.
    const Band& band = bands[static_cast<size_t>(n - 1 - i)];
    const int y0 = top + static_cast<int>(i * bandH);
    const int y1 = top + static_cast<int>((i + 1) * bandH);
    p.fillRect(QRect(barLeft, y0, 12, y1 - y0), QColor::fromRgb(band.color));
    if (band.label[0] != '\0') {
      // The 10-pixel text box starts 7 above the band's lower edge, so a label is centred 2 pixels
      // above that edge.
      p.drawText(QRect(0, y1 - 7, barLeft - 2, 10), Qt::AlignRight | Qt::AlignVCenter,
                 QString::fromLatin1(band.label));
    }
  }
  p.setPen(QColor(0x40, 0x40, 0x40));
  // The frame surrounds the bar one pixel outside it on the left and at the top.
  p.drawRect(QRect(barLeft - 1, top - 1, 13, bottom - top + 1));
  return image;
}

std::array<QImage, kBuiltInLegendCount> DrawAll() {
  // BuiltInLegendImage(k) indexes this list, so reordering it changes which scale each product's
  // index shows.
  return {DrawScale(46, 309, "dBZ", Reflectivity()), DrawScale(38, 222, "SRV kt", Velocity(true)),
          DrawScale(38, 222, "kt", Velocity(false)),
          DrawScale(38, 222, "1h in", Precipitation(false)),
          DrawScale(38, 222, "Tot in", Precipitation(true))};
}

}  // namespace

const QImage& BuiltInLegendImage(int k) {
  // All five scales are drawn together on the first call, whatever k is; later calls only index.
  static const std::array<QImage, kBuiltInLegendCount> images = DrawAll();
  // An out-of-range k gets a reference to one lasting null image, never a temporary.
  static const QImage none;
  if (k < 0 || k >= kBuiltInLegendCount) return none;
  return images[static_cast<size_t>(k)];
}

const QImage& LegendPanelBackground() {
  // The lambda runs once, so the static holds a fully painted image from its first use.
  static const QImage background = [] {
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, kPanelHeight);
    g.setColorAt(0, QColor(0xE8, 0xEC, 0xF2));
    g.setColorAt(1, QColor(0xC8, 0xD0, 0xDC));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(0x90, 0x98, 0xA8));
    // The rectangle is shrunk by one so the border's right and bottom lines stay inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
  }();
  return background;
}

}  // namespace display
