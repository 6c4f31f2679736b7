/*
 * Pins the radar site table: its 155 ids in a fixed order with no repeats, the form and length of
 * each caption, a few captions word for word, positions within the United States and its
 * territories, and FindRadarSite's lookup of whole ids in any letter case. The table is reached
 * only through RadarSiteTable and FindRadarSite.
 */
#include "retrieval/logic/site_table.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace retrieval {

namespace {

// The ids in table order, split on single spaces; a doubled space would give an empty entry and
// break the count of 155.
const QStringList kIdsInOrder =
    QStringLiteral(
        "aec abc akc ahg aih acg apd gua jua atx otx pdt rtx max bhx bbx dax mux rgx lrx cbx msx "
        "tfx sfx mtx icx esx eyx hnx vbx vtx sox nkx hwa hkm hmo hki yux emx iwa fsx gjx riw blx "
        "ggw mbx bis abr mvx udx fsd mpx dlh mqt grb arx dmx oax uex lnx cys ftg pux abx hdx epz "
        "fdx ama lbb maf sjt dyx fws grk ewx dfx crp bro hgx lch poe shv fdr tlx inx vnx ddc gld "
        "ict twx eax sgf srx lzk dvn lot grr apx dtx cle pbz ccx buf bgm tyx enx cxx gyx cbw box "
        "okx dix dox lwx iwx ind ilx lsx pah lvx hpx ohx htx nqa gwx dgx lix mob evx eox mxx bmx "
        "ffc jgx vax tlh tbw byx amx mlb jax clx cae gsp mrx jkl iln rlx fcx rax akq mhx ltx mkx "
        "vwx")
        .split(u' ');

}  // namespace

TEST(RadarSiteTable, HoldsTheSitesInTableOrderEachOnce) {
  const auto& table = RadarSiteTable();
  // Both sizes are asserted first, so the indexed loop cannot run past either list.
  ASSERT_EQ(kIdsInOrder.size(), 155);
  ASSERT_EQ(table.size(), 155u);
  QSet<QString> seen;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, kIdsInOrder[static_cast<int>(i)]) << "row " << i;
    // The set catches an id that appears twice even when the order check above passes.
    EXPECT_FALSE(seen.contains(table[i].id)) << qPrintable(table[i].id);
    seen.insert(table[i].id);
  }
}

// "ID - Place, ST", or "ID - Place" for the rows without a state, never over 36 characters.
TEST(RadarSiteTable, EveryCaptionIsInFormAndFits) {
  // Three capitals equal to the id, " - ", a place that starts with a letter and ends with a
  // letter or dot, then an optional ", " and two capitals. The place part is lazy, so a trailing
  // state goes to group 3. "GUA - Anderson AFB, Guam" has no state because ", Guam" is not two
  // capitals. "SRX - Western Arkansas/Ft. Smith, AR" is exactly 36 characters.
  static const QRegularExpression form(
      QStringLiteral("^([A-Z]{3}) - ([A-Za-z][A-Za-z .,/'-]*?[A-Za-z.])(, [A-Z]{2})?$"));
  // Exactly these rows must have an empty state group.
  static const QSet<QString> withoutState = {
      QStringLiteral("akc"), QStringLiteral("gua"), QStringLiteral("jua"), QStringLiteral("grk"),
      QStringLiteral("htx"), QStringLiteral("evx"), QStringLiteral("mxx")};
  for (const RadarSite& site : RadarSiteTable()) {
    SCOPED_TRACE(site.caption.toStdString());
    const auto match = form.match(site.caption);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1), site.id.toUpper());
    EXPECT_LE(site.caption.size(), 36);
    EXPECT_EQ(match.captured(3).isEmpty(), withoutState.contains(site.id));
  }
}

TEST(RadarSiteTable, QuotedCaptionsAreExact) {
  const struct {
    const char* id;
    const char* caption;
  } cases[] = {
      {"aec", "AEC - Nome, AK"},
      {"atx", "ATX - Seattle/Tacoma, WA"},
      {"srx", "SRX - Western Arkansas/Ft. Smith, AR"},
      {"akc", "AKC - King Salmon"},
      {"gua", "GUA - Anderson AFB, Guam"},
      {"jua", "JUA - Puerto Rico/Virgin Islands"},
      {"grk", "GRK - Central Texas"},
      {"htx", "HTX - Northern Alabama"},
      {"evx", "EVX - Northwest Florida"},
      {"mxx", "MXX - East Alabama"},
      {"ilx", "ILX - Central Illinois, IL"},
      {"lix", "LIX - New Orleans/Baton Rouge, LA"},
  };
  for (const auto& c : cases) {
    // A null pointer means no site; the assertion stops the case before it is dereferenced.
    const RadarSite* site = FindRadarSite(QString::fromLatin1(c.id));
    ASSERT_NE(site, nullptr) << c.id;
    EXPECT_EQ(site->caption, QString::fromLatin1(c.caption));
  }
}

// The United States and its territories: the lower 48, Alaska, Hawaii, Puerto Rico and Guam.
TEST(RadarSiteTable, PositionsLieInTheUnitedStatesAndTerritories) {
  // Guam lies east of the date line, so its longitude is positive and has its own window.
  for (const RadarSite& site : RadarSiteTable()) {
    SCOPED_TRACE(site.id.toStdString());
    EXPECT_GE(site.lat, 13.0);
    EXPECT_LE(site.lat, 72.0);
    const bool west = site.lon >= -180.0 && site.lon <= -64.0;
    const bool guam = site.lon >= 144.0 && site.lon <= 146.0;
    EXPECT_TRUE(west || guam) << site.lon;
  }
  const RadarSite* atx = FindRadarSite(QStringLiteral("atx"));
  ASSERT_NE(atx, nullptr);
  EXPECT_NEAR(atx->lat, 48.1946, 1e-3);
  EXPECT_NEAR(atx->lon, -122.4957, 1e-3);
}

// Spaces are not trimmed, and the id must match in full. The Kelvin-sign case shows that case is
// not compared by full Unicode lower-casing.
TEST(FindRadarSite, MatchesIdsInAnyCaseAndNothingElse) {
  const struct {
    QString id;
    const char* found;  // nullptr: no site
  } cases[] = {
      {QStringLiteral("atx"), "atx"},
      {QStringLiteral("ATX"), "atx"},
      {QStringLiteral("Atx"), "atx"},
      {QStringLiteral("vwx"), "vwx"},
      {QStringLiteral(""), nullptr},
      {QStringLiteral(" atx"), nullptr},
      {QStringLiteral("atx "), nullptr},
      {QStringLiteral("atxx"), nullptr},
      {QStringLiteral("at"), nullptr},
      {QStringLiteral("zzz"), nullptr},
      // The Kelvin sign lower-cases to "k" in Unicode but is not the letter K.
      {QStringLiteral("A\u212AC"), nullptr},
  };
  for (const auto& c : cases) {
    const RadarSite* site = FindRadarSite(c.id);
    if (c.found) {
      ASSERT_NE(site, nullptr) << qPrintable(c.id);
      EXPECT_EQ(site->id, QString::fromLatin1(c.found));
    } else {
      EXPECT_EQ(site, nullptr) << qPrintable(c.id);
    }
  }
}

}  // namespace retrieval
