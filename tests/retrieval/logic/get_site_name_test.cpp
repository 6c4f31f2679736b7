/*
 * Checks that GetSiteName turns a site id into its table caption without regard to case, gives an
 * empty name for an empty id, and gives "(Unknown Site)" for anything else.
 */
#include "retrieval/logic/get_site_name.h"

#include <gtest/gtest.h>

#include "retrieval/logic/site_table.h"

namespace retrieval {

// Spaces around an id or a leading K make it unknown, so only an exact match ignoring case finds
// the site.
TEST(GetSiteName, AnswersCaptionEmptyOrUnknown) {
  const struct {
    QString id;
    QString name;
  } cases[] = {
      {QStringLiteral("ATX"), QStringLiteral("ATX - Seattle/Tacoma, WA")},
      {QStringLiteral("atx"), QStringLiteral("ATX - Seattle/Tacoma, WA")},
      {QStringLiteral("Atx"), QStringLiteral("ATX - Seattle/Tacoma, WA")},
      {QStringLiteral(""), QStringLiteral("")},
      {QStringLiteral("xyz"), QStringLiteral("(Unknown Site)")},
      {QStringLiteral(" atx"), QStringLiteral("(Unknown Site)")},
      {QStringLiteral("atx "), QStringLiteral("(Unknown Site)")},
      {QStringLiteral("katx"), QStringLiteral("(Unknown Site)")},
      {QStringLiteral(" "), QStringLiteral("(Unknown Site)")},
      {QStringLiteral("lix"), QStringLiteral("LIX - New Orleans/Baton Rouge, LA")},
      {QStringLiteral("ilx"), QStringLiteral("ILX - Central Illinois, IL")},
      {QStringLiteral("AKC"), QStringLiteral("AKC - King Salmon")},
      {QStringLiteral("gua"), QStringLiteral("GUA - Anderson AFB, Guam")},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSiteName(c.id), c.name) << qPrintable(c.id);
}

TEST(GetSiteName, NamesEverySiteOfTheTableByItsCaption) {
  // Every table entry must be found both by its own id and by its id in capitals.
  for (const RadarSite& site : RadarSiteTable()) {
    EXPECT_EQ(GetSiteName(site.id), site.caption);
    EXPECT_EQ(GetSiteName(site.id.toUpper()), site.caption);
  }
}

}  // namespace retrieval
