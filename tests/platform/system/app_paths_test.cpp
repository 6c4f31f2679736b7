/*
 * Pins down where data folders are found. AppDirForExeDir takes the folder that holds the program
 * and gives share/cumulor beside it, cleaning the path first. AppDirPath applies that rule to the
 * running test program. UserAppDirPath reads XDG_DATA_HOME, which the UserAppDir fixture saves
 * before each test and restores afterwards.
 */
#include "platform/system/app_paths.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace platform {

TEST(AppDirForExeDir, IsShareCumulorBesideTheProgramsFolder) {
  struct Case {
    const char* exeDir;
    const char* appDir;
  };
  // A trailing slash, a ".." part and a space in a name are all handled, and "/" gives
  // "/share/cumulor" without a double slash.
  const Case cases[] = {
      {"/usr/bin", "/usr/share/cumulor"},
      {"/opt/cumulor/bin/", "/opt/cumulor/share/cumulor"},
      {"/work/main/build/bin", "/work/main/build/share/cumulor"},
      {"/home/me/My Programs/x/../bin", "/home/me/My Programs/share/cumulor"},
      {"/", "/share/cumulor"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppDirForExeDir(c.exeDir), c.appDir) << c.exeDir;
}

TEST(AppDirPath, FindsTheBuildTreesDataFolder) {
  // The test programs lie in the build tree, not in its bin folder, so only the rule is checked.
  EXPECT_EQ(AppDirPath(), AppDirForExeDir(QCoreApplication::applicationDirPath()));
  // CUMULOR_BUILD_DIR and CUMULOR_SHIPPED_DATA come from the build, so the rule applied to the
  // build tree's bin folder must give the shipped data folder.
  EXPECT_EQ(AppDirForExeDir(QStringLiteral(CUMULOR_BUILD_DIR "/bin")),
            QDir::cleanPath(QStringLiteral(CUMULOR_SHIPPED_DATA)));
}

class UserAppDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whether the variable was set is kept apart from its value, so TearDown can unset it again
    // instead of leaving it set but empty.
    hadXdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    savedXdg_ = qgetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    if (hadXdg_) {
      qputenv("XDG_DATA_HOME", savedXdg_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

 private:
  bool hadXdg_ = false;
  QByteArray savedXdg_;
};

TEST_F(UserAppDir, IsCumulorUnderXdgDataHome) {
  testsupport::TempDir tmp;
  // The trailing slash in the setting must not lead to a double slash in the result.
  qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/data/"));
  EXPECT_EQ(UserAppDirPath(), tmp.path() + "/data/Cumulor");
  // Asking for the path must not create the folder.
  EXPECT_FALSE(QDir(tmp.path() + "/data/Cumulor").exists());
}

TEST_F(UserAppDir, DefaultsToLocalShareInHome) {
  const QString expected = QDir::homePath() + "/.local/share/Cumulor";
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserAppDirPath(), expected);
  // A relative setting is not a valid one.
  qputenv("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(UserAppDirPath(), expected);
}

}  // namespace platform
