/*
 * Checks the stacking-place text boxes: the verdict when one box's text changes, which boxes must
 * then be emptied, and reading all seven boxes into an order or an error naming the layers.
 */
#include "display/logic/layer_order.h"

#include <gtest/gtest.h>

namespace display {

namespace {
// Starts from the default texts 1 to 7 and replaces only the box under test.
OrderTexts With(int index, const QString& text) {
  OrderTexts t = OrderTextsOf({1, 2, 3, 4, 5, 6, 7});
  t[static_cast<size_t>(index)] = text;
  return t;
}
}  // namespace

TEST(LayerOrder, OrderBoxChanges) {
  const struct {
    const char* what;
    int index;
    QString text;
    OrderBoxVerdict verdict;
    std::vector<int> emptied;
    bool message;
  } cases[] = {
      {"3 into rivers takes it from counties", 1, "3", OrderBoxVerdict::Accept, {2}, false},
      {"blanks around are trimmed", 1, " 4 ", OrderBoxVerdict::Accept, {3}, false},
      {"cleared box accepted", 4, "", OrderBoxVerdict::Accept, {}, false},
      {"1 refused with the message", 3, "1", OrderBoxVerdict::Refuse, {}, true},
      {"8 refused", 3, "8", OrderBoxVerdict::Refuse, {}, false},
      {"0 refused", 3, "0", OrderBoxVerdict::Refuse, {}, false},
      {"letter refused", 3, "a", OrderBoxVerdict::Refuse, {}, false},
      {"second digit refused", 3, "45", OrderBoxVerdict::Refuse, {}, false},
  };
  // In the defaults box 2 holds 3 and box 3 holds 4, so typing 3 or 4 elsewhere empties that box.
  // Place 1 typed outside the topography box is refused with the topography message.
  for (const auto& c : cases) {
    const OrderBoxOutcome out = OrderBoxChanged(c.index, With(c.index, c.text));
    EXPECT_EQ(out.verdict, c.verdict) << c.what;
    EXPECT_EQ(out.boxesToEmpty, c.emptied) << c.what;
    EXPECT_EQ(out.topographyMessage, c.message) << c.what;
  }
}

TEST(LayerOrder, ReadingTheBoxes) {
  const auto valid = ReadLayerOrder(OrderTextsOf({1, 3, 2, 4, 7, 6, 5}));
  ASSERT_TRUE(valid);
  EXPECT_EQ(*valid, (std::array<Integer, 7>{1, 3, 2, 4, 7, 6, 5}));

  OrderTexts empty = OrderTextsOf({1, 2, 3, 4, 5, 6, 7});
  empty[3] = " ";
  const auto noOrder = ReadLayerOrder(empty);
  ASSERT_FALSE(noOrder);
  EXPECT_TRUE(noOrder.error().contains("Counties")) << noOrder.error().toStdString();

  // Errors name the layers by their display names, not by their index.
  const auto doubled = ReadLayerOrder(OrderTextsOf({1, 2, 2, 4, 5, 6, 7}));
  ASSERT_FALSE(doubled);
  EXPECT_TRUE(doubled.error().contains("Rivers and Radar Data both have place 2"))
      << doubled.error().toStdString();

  EXPECT_FALSE(ReadLayerOrder(With(5, "x")));
}

}  // namespace display
