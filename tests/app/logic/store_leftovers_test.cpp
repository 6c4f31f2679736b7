#include "app/logic/store_leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/temp_dir.h"

namespace app {
namespace {

TEST(StoreLeftovers, OnlyTheProgramsOwnHalfWrittenFilesGo) {
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {"file4.gif.new", true},
      {"file0.jpg.new", true},
      {"CurrSetRec.sis.1a2b3c.tmp", true},
      {"CurrSetRec.sis.Ab12Cd", true},
      {"Ref3img.htm.XyZ123", true},
      {"CurrWorld.txt.new", true},
      {"Cumulor.ini.9f.tmp", true},
      {"file4.gif", false},
      {"CurrSetRec.sis", false},
      {"Cumulor.ini.bad", false},
      {"Cumulor.ini.backup", false},
      {"notes.txt.new", false},
      {"file8.gif.new", false},
      {"CurrSetRec.sis.new.keep", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsLeftoverFileName(QString::fromLatin1(c.name)), c.leftover) << c.name;
}

TEST(StoreLeftovers, RemovedFromTheDataFolderTheStoreAndTheFrames) {
  testsupport::TempDir dir;
  Paths paths;
  paths.UserAppDir = dir.path();
  paths.LoopSetPath = dir.file(QStringLiteral("Loop Images/Set"));
  QDir().mkpath(paths.LoopSetPath + QStringLiteral("7"));
  const QStringList gone{QStringLiteral("Ref3img.htm.Qw12Er"),
                         QStringLiteral("Loop Images/file4.gif.new"),
                         QStringLiteral("Loop Images/CurrSetRec.sis.0c.tmp"),
                         QStringLiteral("Loop Images/Set7/file5.gif.new")};
  const QStringList kept{QStringLiteral("Ref3img.htm"), QStringLiteral("Loop Images/file4.gif"),
                         QStringLiteral("Loop Images/Set7/file5.gif"),
                         QStringLiteral("Loop Images/Set7/mine.new")};
  for (const QString& f : gone + kept) dir.write(f, "x");
  EXPECT_EQ(RemoveLeftoverFiles(paths).size(), gone.size());
  for (const QString& f : gone) EXPECT_FALSE(QFile::exists(dir.file(f))) << f.toStdString();
  for (const QString& f : kept) EXPECT_TRUE(QFile::exists(dir.file(f))) << f.toStdString();
}

}  // namespace
}  // namespace app
