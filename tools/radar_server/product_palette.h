#pragma once
// The colour scale of each product: the value at which each colour starts, its label in the
// legend and the colour. All colours lie on the GIF writer's colour cube (levels 0, 64, 128, 192,
// 255), so they come out exactly as drawn, and none is white, the transparent key of the radar
// images.
#include <QColor>
#include <QString>

#include <vector>

namespace radar_server {

enum class ProductQuantity {
  Reflectivity,
  Velocity,
  StormRelativeVelocity,
  OneHourRain,
  StormTotalRain
};

struct ScaleStep {
  double from;    // the colour is used for values from here to the next step
  QString label;  // as the legend writes it
  QRgb color;
};

struct ProductScale {
  ProductQuantity quantity;
  QString unit;                  // "dBZ", "KT", "IN"
  std::vector<ScaleStep> steps;  // rising values
};

// The scale of a product code ("N0R" ...); reflectivity for an unknown code.
const ProductScale& ScaleFor(const QString& productCode);

// The colour of a value on a scale; false when the value is below the first step.
bool ColorFor(const ProductScale& scale, double value, QRgb* color);

}  // namespace radar_server
