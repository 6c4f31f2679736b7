#pragma once
// The layer panel's order boxes: what a change of one box does, and the order the seven boxes
// give when the panel is applied.
#include <QString>

#include <array>
#include <vector>

#include "display/logic/layer_model.h"
#include "platform/system/result.h"
#include "platform/system/types.h"

namespace display {

using OrderTexts = std::array<QString, kLayerCount>;

enum class OrderBoxVerdict : Integer {
  Accept = 0,  // the digit stays; the boxes listed lose theirs
  Refuse = 1,  // beep and put every box back to the stored order
};

struct OrderBoxOutcome {
  OrderBoxVerdict verdict = OrderBoxVerdict::Accept;
  std::vector<int> boxesToEmpty;   // other boxes that held the same digit
  bool topographyMessage = false;  // "1" was typed: tell why layer 1 is fixed
};

// Box `index` now holds texts[index]: an empty box or one digit 2 to 7 is accepted and takes the
// digit from any other box that held it; "1", any other character or more than one character
// is refused.
OrderBoxOutcome OrderBoxChanged(int index, const OrderTexts& texts);

// The order the boxes give: each box one digit, the seven a permutation of 1 to 7. An empty or
// doubled box answers why no order is taken, naming the layers.
platform::Result<std::array<Integer, kLayerCount>> ReadLayerOrder(const OrderTexts& texts);

// The boxes' texts for a stored order.
OrderTexts OrderTextsOf(const std::array<Integer, kLayerCount>& order);

// The message shown when "1" is typed into an order box.
QString TopographyOrderMessage();

}  // namespace display
