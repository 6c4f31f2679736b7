/*
 * Checks the layer panel's order boxes at two moments. OrderBoxChanged judges one box as it is
 * edited and lists the other boxes that must give up the same digit. ReadLayerOrder checks all
 * seven when the panel is applied and answers either the order or a message naming the layers at
 * fault. OrderTextsOf goes the other way, filling the boxes from a stored order.
 */
#include "display/logic/layer_order.h"

#include <QStringList>

namespace display {

OrderBoxOutcome OrderBoxChanged(int index, const OrderTexts& texts) {
  OrderBoxOutcome out;
  // Only the edited box is trimmed; the other boxes are compared below by their raw text.
  const QString t = texts[static_cast<size_t>(index)].trimmed();
  // "1" is refused before the digit test, with the message, since place 1 is the Topography's.
  if (t == QStringLiteral("1")) {
    out.verdict = OrderBoxVerdict::Refuse;
    out.topographyMessage = true;
    return out;
  }
  // A trimmed text keeps no space and "1" has already gone, so this passes only one digit from 2
  // to 7. For example, "8" or "23" falls through to Refuse.
  if (t.size() < 2 && (t.isEmpty() || QStringLiteral(" 1234567").contains(t))) {
    // An empty box is accepted, with no other box to clear.
    if (t.isEmpty()) return out;
    for (int i = 0; i < kLayerCount; ++i) {
      // Every other box holding the same digit is listed for emptying, so the digit moves instead
      // of being doubled.
      if (i != index && texts[static_cast<size_t>(i)] == t) out.boxesToEmpty.push_back(i);
    }
    return out;
  }
  out.verdict = OrderBoxVerdict::Refuse;
  return out;
}

platform::Result<std::array<Integer, kLayerCount>> ReadLayerOrder(const OrderTexts& texts) {
  std::array<Integer, kLayerCount> order{};
  // holder[v] is the layer that has taken place v so far; slot 0 is unused and -1 marks a free
  // place.
  std::array<int, kLayerCount + 1> holder;
  holder.fill(-1);
  QStringList empty;
  for (int i = 0; i < kLayerCount; ++i) {
    const QString t = texts[static_cast<size_t>(i)].trimmed();
    // Empty boxes are gathered so one message can name them all, but a bad or doubled box later in
    // the loop still fails first.
    if (t.isEmpty()) {
      empty << LayerName(i);
      continue;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    // The one-character test refuses texts that toInt would accept, e.g. "07" parses as 7 but is
    // refused.
    if (!ok || t.size() != 1 || v < 1 || v > kLayerCount) {
      return platform::Failure{QStringLiteral("The order box of %1 holds \"%2\"; only 1 to 7 "
                                              "can be used.")
                                   .arg(LayerName(i), t)};
    }
    // Both the earlier holder and this layer are named, e.g. "Rivers and Counties both have place
    // 3."
    if (holder[static_cast<size_t>(v)] >= 0) {
      return platform::Failure{QStringLiteral("%1 and %2 both have place %3.")
                                   .arg(LayerName(holder[static_cast<size_t>(v)]), LayerName(i))
                                   .arg(v)};
    }
    holder[static_cast<size_t>(v)] = i;
    order[static_cast<size_t>(i)] = static_cast<Integer>(v);
  }
  if (!empty.isEmpty()) {
    return platform::Failure{
        QStringLiteral("The order box of %1 is empty: give every layer a place from 2 to 7.")
            .arg(empty.join(QStringLiteral(", ")))};
  }
  return order;
}

OrderTexts OrderTextsOf(const std::array<Integer, kLayerCount>& order) {
  OrderTexts texts;
  for (int i = 0; i < kLayerCount; ++i) {
    texts[static_cast<size_t>(i)] = QString::number(order[static_cast<size_t>(i)]);
  }
  return texts;
}

QString TopographyOrderMessage() {
  return QStringLiteral(
      "\r\nBecause The Topography layer is opaque,\r\n"
      "it is always Layer 1, the bottom layer, if it's \r\n"
      "check box is selected.  If it is not selected,\r\n"
      "the Color selection becomes Layer 1.\r\n"
      "Only layers 2 through 7 can be changed.");
}

}  // namespace display
