/*
 * Keeps the seven product rows in one function-local static array, built on the first call. Rows
 * are looked up by index or by code. A lookup by code upper-cases the argument and scans the rows
 * in order. The caption name and the range word both go through ProductIndexForCode.
 */
#include "retrieval/logic/product_table.h"

namespace retrieval {

const std::array<ProductRow, ProductCount>& ProductTable() {
  static const std::array<ProductRow, ProductCount> rows = {{
      {"N0R", "base reflectivity", "Base Reflectivity", "Base Reflectivity", false},
      {"NCR", "composite reflect.", "Composite Reflect.", "Composite Reflectivity", false},
      {"N0S", "storm velocity", "Storm Velocity", "Storm Velocity", false},
      {"N0V", "base velocity", "Base Velocity", "Base Velocity", false},
      {"N1P", "1-hour rainfall", "1-Hour Rainfall", "1-Hour Rainfall", false},
      {"NTP", "storm total rain", "Storm Total Rain", "Storm Total Rainfall", false},
      {"N0Z", "long base reflect", "Long Base Reflect.", "Base Reflectivity", true},
  }};
  return rows;
}

QString ProductCodeForIndex(Integer productIndex) {
  // A negative or too large index gives an empty string before any element of the array is read.
  if (productIndex < 0 || productIndex >= ProductCount) return QString();
  return QString::fromLatin1(ProductTable()[productIndex].code);
}

std::optional<Integer> ProductIndexForCode(const QString& productCode) {
  const QString upper = productCode.toUpper();
  // A linear scan over the seven rows. Each code stands in one row only, so at most one index can
  // match.
  for (int i = 0; i < ProductCount; ++i) {
    if (upper == QLatin1String(ProductTable()[i].code)) return static_cast<Integer>(i);
  }
  return std::nullopt;
}

QString ProductCaptionName(const QString& productCode) {
  const auto index = ProductIndexForCode(productCode);
  if (!index) return QString();
  return QString::fromLatin1(ProductTable()[static_cast<size_t>(*index)].captionName);
}

QString RangeWord(const QString& productCode) {
  const auto index = ProductIndexForCode(productCode);
  // A code of no row has no index and so counts as short range: "xyz" gives "Short".
  const bool longRange = index && ProductTable()[*index].longRange;
  return longRange ? QStringLiteral("Long") : QStringLiteral("Short");
}

}  // namespace retrieval
