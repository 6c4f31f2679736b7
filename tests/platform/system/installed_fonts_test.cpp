/*
 * Checks that family lookup finds an installed family under any letter case and rejects unknown or
 * empty names.
 */
#include "platform/system/installed_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace platform {

TEST(FontFamilyInstalled, KnowsInstalledFamiliesOnly) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty()) << "no fonts installed";
  EXPECT_TRUE(FontFamilyInstalled(families.first()));
  EXPECT_TRUE(FontFamilyInstalled(families.first().toUpper()));
  EXPECT_FALSE(FontFamilyInstalled("No Such Family Cumulor Test"));
  EXPECT_FALSE(FontFamilyInstalled(""));
}

}  // namespace platform
