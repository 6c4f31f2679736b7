/*
 * Checks the product table for indexes 0 to 6, giving each row's code, caption name and range. It
 * also covers the lookups from index to code, from code to index, from code to caption name and
 * from code to range word. Code lookups ignore case, and an unknown or empty code gives no index,
 * an empty caption, or the range word Short.
 */
#include "retrieval/logic/product_table.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

TEST(ProductTable, CodesAndNamesByIndex) {
  struct Case {
    Integer index;
    const char* code;
    const char* caption;
    const char* range;
  };
  // Only N0Z, at index 6, is long range; the other six rows have the range word Short.
  const Case cases[] = {
      {0, "N0R", "base reflectivity", "Short"}, {1, "NCR", "composite reflect.", "Short"},
      {2, "N0S", "storm velocity", "Short"},    {3, "N0V", "base velocity", "Short"},
      {4, "N1P", "1-hour rainfall", "Short"},   {5, "NTP", "storm total rain", "Short"},
      {6, "N0Z", "long base reflect", "Long"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProductCodeForIndex(c.index).toStdString(), c.code) << c.index;
    EXPECT_STREQ(ProductTable()[c.index].captionName, c.caption) << c.index;
    EXPECT_EQ(RangeWord(c.code).toStdString(), c.range) << c.code;
  }
  EXPECT_STREQ(ProductTable()[6].setListName, "Long Base Reflect.");
  EXPECT_STREQ(ProductTable()[1].optionCaption, "Composite Reflectivity");
}

// The caption names by code, in any case of the code; none for a code of no row.
TEST(ProductTable, CaptionNamesByCode) {
  // Looking up each row both as stored and in lower case shows that ProductCaptionName matches
  // codes without regard to case.
  for (const ProductRow& row : ProductTable()) {
    const QString code = QString::fromLatin1(row.code);
    EXPECT_EQ(ProductCaptionName(code), QString::fromLatin1(row.captionName)) << row.code;
    EXPECT_EQ(ProductCaptionName(code.toLower()), QString::fromLatin1(row.captionName)) << row.code;
  }
  EXPECT_EQ(ProductCaptionName(QStringLiteral("XYZ")), QString());
}

TEST(ProductTable, OutOfRangeIndexGivesNoCode) {
  // -1, 7 and 32767 all fall outside the rows and give an empty code instead of a failure.
  for (const Integer index : {Integer{-1}, Integer{7}, Integer{32767}}) {
    EXPECT_TRUE(ProductCodeForIndex(index).isEmpty()) << index;
  }
}

TEST(ProductTable, StoredCodeFindsItsRowInAnyCase) {
  EXPECT_EQ(ProductIndexForCode("n0v"), Integer{3});
  EXPECT_EQ(ProductIndexForCode("N0Z"), Integer{6});
  EXPECT_FALSE(ProductIndexForCode("NOR"));  // letter O, not digit zero
  EXPECT_FALSE(ProductIndexForCode(""));
  EXPECT_EQ(RangeWord("n0z").toStdString(), "Long");
  // An empty or unknown code falls back to Short.
  EXPECT_EQ(RangeWord("").toStdString(), "Short");
  EXPECT_EQ(RangeWord("XYZ").toStdString(), "Short");
}

}  // namespace
}  // namespace retrieval
