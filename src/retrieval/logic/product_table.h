#pragma once
// The seven radar products: the code the radar image server uses in its paths and file names,
// the names the windows show, and the range whose overlays a product uses.
#include <QString>

#include <array>
#include <optional>

#include "platform/system/types.h"

namespace retrieval {

struct ProductRow {
  const char* code;           // "N0R": digit zero, upper case
  const char* captionName;    // main window caption, the same after a start, reload or save
  const char* setListName;    // "View" column of the image-sets window
  const char* optionCaption;  // product option of the navigate window
  bool longRange;             // true only for "N0Z"
};

inline constexpr int ProductCount = 7;

// The rows by ProductIndex 0 to 6.
const std::array<ProductRow, ProductCount>& ProductTable();

// The code of a ProductIndex; empty outside 0 to 6.
QString ProductCodeForIndex(Integer productIndex);
// The ProductIndex of a code, compared upper-cased; nothing when no row has it.
std::optional<Integer> ProductIndexForCode(const QString& productCode);

// The product's name in the main window's caption ("base reflectivity" ...), by its code in any
// case; empty for a code of no row. Every caption the window takes names a product by it.
QString ProductCaptionName(const QString& productCode);

// "Long" for the long-range product "N0Z" (in any case), "Short" for every other code.
QString RangeWord(const QString& productCode);

}  // namespace retrieval
