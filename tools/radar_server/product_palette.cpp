/*
 * Builds the products' colour scales and picks one by code. Reflectivity steps every 5 dBZ; both
 * velocity scales come from one table of knot bounds stretched per product; the rain scales pair
 * lists of inch thresholds with one shared colour list. ScaleFor builds each scale once as a
 * function static and returns references to it, and ColorFor finds a value's step by walking a
 * scale's rising starts.
 */
#include "product_palette.h"

namespace radar_server {

namespace {

// A short name that keeps the colour tables readable.
constexpr QRgb C(int r, int g, int b) { return qRgb(r, g, b); }

// Fifteen steps from 5 to 75 dBZ; ColorFor gives no colour to values under 5 dBZ.
ProductScale Reflectivity() {
  return {ProductQuantity::Reflectivity,
          QStringLiteral("dBZ"),
          {{5, QStringLiteral("5"), C(0, 255, 255)},
           {10, QStringLiteral("10"), C(0, 128, 255)},
           {15, QStringLiteral("15"), C(0, 0, 255)},
           {20, QStringLiteral("20"), C(0, 255, 0)},
           {25, QStringLiteral("25"), C(0, 192, 0)},
           {30, QStringLiteral("30"), C(0, 128, 0)},
           {35, QStringLiteral("35"), C(255, 255, 0)},
           {40, QStringLiteral("40"), C(192, 192, 0)},
           {45, QStringLiteral("45"), C(255, 128, 0)},
           {50, QStringLiteral("50"), C(255, 0, 0)},
           {55, QStringLiteral("55"), C(192, 0, 0)},
           {60, QStringLiteral("60"), C(128, 0, 0)},
           {65, QStringLiteral("65"), C(255, 0, 255)},
           {70, QStringLiteral("70"), C(128, 64, 192)},
           {75, QStringLiteral("75"), C(192, 192, 192)}}};
}

// k maps a knot bound onto the product's range with integer division, which truncates toward zero.
// At scale 64 the bounds stay as written; at scale 50 the bound 26 becomes 20 and -50 becomes -39.
std::vector<ScaleStep> VelocitySteps(int scale) {
  // Toward the radar in greens, away in reds; `scale` stretches the knots.
  auto k = [scale](int kt) { return kt * scale / 64; };
  auto label = [](int kt) { return QString::number(kt); };
  std::vector<ScaleStep> steps;
  const int bounds[] = {-64, -50, -36, -26, -20, -10, -1, 0, 10, 20, 26, 36, 50, 64};
  const QRgb colors[] = {C(0, 255, 128),   C(0, 255, 0),    C(0, 192, 0),     C(0, 128, 0),
                         C(0, 64, 0),      C(64, 128, 64),  C(128, 128, 128), C(128, 64, 64),
                         C(128, 0, 0),     C(192, 0, 0),    C(255, 0, 0),     C(255, 64, 64),
                         C(255, 128, 128), C(255, 192, 128)};
  for (int i = 0; i < 14; ++i) {
    // The first step starts at -1000 instead of at its bound, so any value from -1000 up gets a
    // colour, while its label still shows the scaled bound (-64, or -50 at scale 50).
    const double from = i == 0 ? -1000.0 : k(bounds[i]);
    steps.push_back({from, label(k(bounds[i])), colors[i]});
  }
  return steps;
}

ProductScale Rain(ProductQuantity q, const std::vector<double>& inches) {
  const QRgb colors[] = {C(192, 192, 192), C(128, 128, 128), C(0, 255, 255), C(0, 192, 192),
                         C(0, 128, 255),   C(0, 0, 255),     C(0, 255, 0),   C(0, 128, 0),
                         C(255, 255, 0),   C(255, 192, 0),   C(255, 128, 0), C(255, 0, 0),
                         C(192, 0, 0),     C(255, 0, 255)};
  ProductScale s{q, QStringLiteral("IN"), {}};
  // Stops at whichever list runs out first; both inch lists used here have fourteen entries, like
  // the colours.
  for (std::size_t i = 0; i < inches.size() && i < std::size(colors); ++i)
    s.steps.push_back({inches[i], QString::number(inches[i], 'g', 3), colors[i]});
  return s;
}

}  // namespace

// The statics are built on the first call, once even when threads reach it together, and they live
// until exit, so the returned reference stays valid. The code is compared upper-cased, so "n0v"
// also gives velocity; any code other than the four gives reflectivity.
const ProductScale& ScaleFor(const QString& productCode) {
  static const ProductScale reflectivity = Reflectivity();
  static const ProductScale velocity{ProductQuantity::Velocity, QStringLiteral("KT"),
                                     VelocitySteps(64)};
  static const ProductScale stormRelative{ProductQuantity::StormRelativeVelocity,
                                          QStringLiteral("KT"), VelocitySteps(50)};
  static const ProductScale oneHour =
      Rain(ProductQuantity::OneHourRain,
           {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0});
  static const ProductScale stormTotal =
      Rain(ProductQuantity::StormTotalRain,
           {0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0});
  const QString code = productCode.toUpper();
  if (code == u"N0V") return velocity;
  if (code == u"N0S") return stormRelative;
  if (code == u"N1P") return oneHour;
  if (code == u"NTP") return stormTotal;
  return reflectivity;
}

// Walks forward while the next step starts at or below the value, so a value equal to a start
// takes that step's colour. On reflectivity, 37 stops at the step from 35 (yellow) and 80 at the
// last step, from 75; 4 is below 5, so the result is false and *color is left alone.
bool ColorFor(const ProductScale& scale, double value, QRgb* color) {
  if (scale.steps.empty() || value < scale.steps.front().from) return false;
  std::size_t i = 0;
  while (i + 1 < scale.steps.size() && value >= scale.steps[i + 1].from) ++i;
  *color = scale.steps[i].color;
  return true;
}

}  // namespace radar_server
