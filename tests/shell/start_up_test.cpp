#include "shell/start_up.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWindow>

#include "start_up_fixture.h"
#include "support/fifo_watch.h"
#include "support/lock_holder.h"
#include "support/unusual_entries.h"

#include <memory>

namespace app {

TEST_F(StartUpFixture, FirstRunBuildsTheTreeCopiesTheTemplateAndPlacesTheWindow) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_TRUE(messages_.calls().empty());
  for (const char* dir : {"OpCities", "Loop Images", "Saved Image Sets"}) {
    EXPECT_TRUE(QFileInfo(userDir() + "/" + dir).isDir()) << dir;
  }
  for (int n = 1; n <= 20; ++n) {
    EXPECT_TRUE(QFileInfo(userDir() + "/Loop Images/Set" + QString::number(n)).isDir()) << n;
  }
  // The file as the first start leaves it: the template's record with RecordState 0.
  EXPECT_EQ(readFile().RecordState, 0);
  EXPECT_EQ(readFile().WindowRectSet, 0);
  // The rectangle from the 1280 x 1024 work area, and the latest-files window beside it.
  EXPECT_EQ(settings().WindowRectSet, 1);
  EXPECT_FLOAT_EQ(settings().MainWidth, 12405);
  EXPECT_FLOAT_EQ(settings().MainLeft, 3397.5f);
  EXPECT_FLOAT_EQ(settings().MainTop, 900);
  EXPECT_FLOAT_EQ(settings().MainHeight, 13560);
  // Left of the main window by the width it opens with (its title may widen it), not over it.
  const retrieval::Form8& files = *program().windows().form8;
  EXPECT_GE(files.Width(), 2250.0f);
  EXPECT_FLOAT_EQ(settings().FilesLeft, 3397.5f - files.Width());
  EXPECT_FLOAT_EQ(settings().FilesTop, 2400);
  EXPECT_FLOAT_EQ(files.Left(), settings().FilesLeft);
  EXPECT_LE(files.Left() + files.Width(), settings().MainLeft);
  // Paths of the start.
  const AppState& st = State();
  EXPECT_EQ(st.startup.IniPath, iniPath());
  EXPECT_EQ(st.paths.LoopSetPath, userDir() + "/Loop Images/Set");
  EXPECT_EQ(st.paths.StartBlankPath, appDir_.path() + "/StartBlank.htm");
  EXPECT_TRUE(st.paths.StartBlankUrl.startsWith("file:///"));
  EXPECT_EQ(st.paths.CurrSetRecPath, userDir() + "/Loop Images/CurrSetRec.sis");
  EXPECT_EQ(st.startup.CaptionNoSite, "      (No Site Loaded)");
  EXPECT_TRUE(st.process.RadarImgBase.endsWith("/ridge/RadarImg"));
  // The hidden windows are loaded, the main window shows.
  EXPECT_TRUE(program().windows().form8->isLoaded());
  EXPECT_FALSE(program().windows().form8->isVisible());
  EXPECT_TRUE(program().windows().form2->isLoaded());
  EXPECT_TRUE(program().windows().form6->isLoaded());
  EXPECT_TRUE(form1().isVisible());
}

TEST_F(StartUpFixture, SecondRunKeepsTheStoredRectangle) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  closeMainWindow();
  EXPECT_EQ(readFile().WindowRectSet, 1);
  EXPECT_FLOAT_EQ(readFile().MainWidth, 12405);

  fresh();
  // Another screen now, as large: the stored rectangle stands.
  {
    platform::ScopedScreen same(QRectF(0, 0, 19200, 15360), QRectF(0, 0, 19200, 15360));
    ASSERT_EQ(start(), shell::MainResult::Shown);
    EXPECT_TRUE(messages_.calls().empty());
    EXPECT_FLOAT_EQ(settings().MainLeft, 3397.5f);
    EXPECT_FLOAT_EQ(settings().MainWidth, 12405);
    EXPECT_FLOAT_EQ(settings().MainHeight, 13560);
    EXPECT_FLOAT_EQ(form1().Width(), 12405);
    closeMainWindow();
  }

  fresh();
  // A smaller screen: the window comes back inside it, no larger than it.
  platform::ScopedScreen small(QRectF(0, 0, 12000, 9000), QRectF(0, 0, 12000, 9000));
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_TRUE(messages_.calls().empty());
  EXPECT_FLOAT_EQ(settings().MainLeft, 0);
  EXPECT_FLOAT_EQ(settings().MainTop, 0);
  EXPECT_FLOAT_EQ(settings().MainWidth, 12000);
  EXPECT_FLOAT_EQ(settings().MainHeight, 9000);
  EXPECT_FLOAT_EQ(form1().Width(), 12000);
}

// The result list's first place is beside the main window, not over it; a place the user left
// it in is kept at the next start.
TEST_F(StartUpFixture, TheResultListStartsBesideTheMainWindowAndKeepsItsStoredPlace) {
  platform::ScopedScreen wide(QRectF(0, 0, 28800, 16200), QRectF(0, 0, 28800, 16200));
  ASSERT_EQ(start(), shell::MainResult::Shown);
  geo::Form9& list = *program().windows().form9;
  EXPECT_FLOAT_EQ(settings().ListLeft, settings().MainLeft + settings().MainWidth);
  EXPECT_FLOAT_EQ(settings().ListTop, settings().MainTop + 1500);
  EXPECT_FLOAT_EQ(list.Left(), settings().ListLeft);
  EXPECT_FLOAT_EQ(list.Top(), settings().ListTop);
  EXPECT_FLOAT_EQ(list.Width(), settings().ListWidth);
  EXPECT_LE(list.Left() + list.Width(), 28800);
  list.Show();
  list.Move(600, 900, list.Width(), list.Height());
  list.close();  // the user's close keeps the place
  closeMainWindow();
  EXPECT_FLOAT_EQ(readFile().ListLeft, 600);

  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_FLOAT_EQ(settings().ListLeft, 600);
  EXPECT_FLOAT_EQ(settings().ListTop, 900);
  EXPECT_FLOAT_EQ(program().windows().form9->Left(), 600);
}

// A template that is missing, or a pipe or a folder in its place (read at once, never waited
// on), is named as missing or unreadable, and the program opens with defaults.
enum class TemplatePlace { Missing, Pipe, Folder };

struct TemplateAtItsPlace : StartUpFixture, ::testing::WithParamInterface<TemplatePlace> {};

TEST_P(TemplateAtItsPlace, IsNamedAndTheProgramOpensWithDefaults) {
  QFile::remove(templatePath());
  std::unique_ptr<testsupport::FifoWatch> watch;
  if (GetParam() == TemplatePlace::Pipe) {
    ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Pipe, templatePath(), {}));
    watch = std::make_unique<testsupport::FifoWatch>(templatePath());
  } else if (GetParam() == TemplatePlace::Folder) {
    ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Folder, templatePath(), {}));
  }
  ASSERT_EQ(start(), shell::MainResult::Shown);
  ASSERT_EQ(messages_.calls().size(), 1u);
  const QString text = messages_.calls()[0].text;
  EXPECT_TRUE(text.startsWith("Open Error - \r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("The settings template ") +
                            QDir::toNativeSeparators(templatePath()) +
                            QStringLiteral(" is missing, or could not be read")))
      << text.toStdString();
  EXPECT_EQ(messages_.calls()[0].kind, MsgOkay);
  EXPECT_FALSE(QFileInfo::exists(iniPath()));
  EXPECT_FLOAT_EQ(settings().Zoom, 1.0f);
  EXPECT_TRUE(form1().isVisible());
  if (watch) {
    EXPECT_FALSE(watch->held()) << "the start waited on a pipe";
  }
  // Nothing of the user's is replaced with defaults.
  closeMainWindow();
  EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

INSTANTIATE_TEST_SUITE_P(StartUpFixture, TemplateAtItsPlace,
                         ::testing::Values(TemplatePlace::Missing, TemplatePlace::Pipe,
                                           TemplatePlace::Folder));

TEST_F(StartUpFixture, TruncatedSettingsFileIsSetAsideAndReplacedAtClose) {
  QDir().mkpath(userDir());
  QFile file(iniPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(100, 'x'));
  file.close();

  ASSERT_EQ(start(), shell::MainResult::Shown);
  ASSERT_EQ(messages_.calls().size(), 1u);
  const QString text = messages_.calls()[0].text;
  EXPECT_TRUE(text.startsWith("Open Error - \r\n"));
  EXPECT_TRUE(text.contains("could not be read")) << text.toStdString();
  EXPECT_TRUE(text.contains(".bad")) << text.toStdString();
  EXPECT_EQ(testsupport::readAll(iniPath() + ".bad"), QByteArray(100, 'x'));
  // Set aside by its name, nothing written at the start; the close writes a whole record, the
  // file set aside stays.
  EXPECT_FALSE(QFileInfo::exists(iniPath()));
  closeMainWindow();
  EXPECT_EQ(QFileInfo(iniPath()).size(), 1923);
  EXPECT_EQ(testsupport::readAll(iniPath() + ".bad"), QByteArray(100, 'x'));
}

// A settings file kept as a link to a file of the user's elsewhere (as dotfile managers keep
// it) is read as the settings, with no word; the close writes the settings into that file and
// leaves the link where it was.
TEST_F(StartUpFixture, ASettingsFileKeptAsALinkIsReadAndTheCloseWritesThroughIt) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  closeMainWindow();
  Settings stored = readFile();
  stored.LoopInterval = 250;
  const QString dotfiles = data_.file("dotfiles");
  ASSERT_TRUE(QDir().mkpath(dotfiles));
  const QString target = dotfiles + "/Cumulor.ini";
  ASSERT_TRUE(WriteSettingsFile(target, stored, "", ""));
  ASSERT_TRUE(QFile::remove(iniPath()));
  ASSERT_TRUE(QFile::link(target, iniPath()));

  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_TRUE(messages_.calls().empty()) << messages_.calls().front().text.toStdString();
  EXPECT_EQ(settings().LoopInterval, 250);
  settings().RefreshInterval = 42;
  closeMainWindow();
  EXPECT_EQ(QFileInfo(iniPath()).symLinkTarget(), target);
  EXPECT_FALSE(QFileInfo::exists(iniPath() + ".bad"));
  const platform::Result<SettingsAsRead> written = ReadSettingsFile(target);
  ASSERT_TRUE(written) << written.error().toStdString();
  EXPECT_EQ(written->settings.RefreshInterval, 42);
  EXPECT_EQ(written->settings.LoopInterval, 250);
  EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden), QStringList{"Cumulor.ini"});
}

TEST_F(StartUpFixture, UnreadableSettingsFileIsNeverOverwritten) {
  QDir().mkpath(iniPath());  // a directory where the file should be
  ASSERT_EQ(start(), shell::MainResult::Shown);
  ASSERT_EQ(messages_.calls().size(), 1u);
  EXPECT_TRUE(messages_.calls()[0].text.startsWith("Open Error - \r\n"));
  closeMainWindow();
  EXPECT_TRUE(QFileInfo(iniPath()).isDir());
  EXPECT_FALSE(form1().lastSettingsWriteError().isEmpty());
}

// Another copy of the program on the same data folder, started from elsewhere (another session,
// a su shell, another machine sharing the folder): the start is refused before anything in the
// folder is read, made or cleaned up. Once that copy is killed, with no chance to give its lock
// up, the next start goes ahead.
TEST_F(StartUpFixture, AnotherCopyOnTheDataFolderRefusesTheStartUntilItIsKilled) {
  ASSERT_TRUE(QDir().mkpath(userDir()));
  // The other copy's settings write under way: a start's clean-up removes such a file.
  const QString writing = userDir() + "/Cumulor.ini.new";
  ASSERT_TRUE(QFile::copy(templatePath(), writing));
  testsupport::LockHolder other(userDir());
  ASSERT_TRUE(other.locked());

  EXPECT_EQ(start(), shell::MainResult::Refused);
  ASSERT_EQ(messages_.calls().size(), 1u);
  EXPECT_EQ(messages_.calls()[0].text,
            "\r\n\r\n\r\nRunning Multiple Instances Of\r\nCumulor\r\nIs Not Supported.");
  EXPECT_EQ(messages_.calls()[0].msgId, 0);
  EXPECT_EQ(program().form1(), nullptr);
  EXPECT_EQ(QDir(userDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"Cumulor.ini.new", "cumulor.lock"}));

  other.kill();
  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_EQ(messages_.calls().size(), 1u);
  EXPECT_FALSE(QFile::exists(writing));
  EXPECT_TRUE(QFile::exists(iniPath()));
}

}  // namespace app

namespace app {

// The windows the program opens by itself (a legend message, the latest files) stay above
// the main window.
TEST_F(StartUpFixture, WindowsOpenedByTheProgramAreOwnedByTheMainWindow) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Windows& w = program().windows();
  w.form6->ShowLegendMessage(QImage(10, 10, QImage::Format_RGB32), QStringLiteral("Legend"));
  w.form8->Show();
  for (platform::Form* shown :
       {static_cast<platform::Form*>(w.form6.get()), static_cast<platform::Form*>(w.form8.get())}) {
    ASSERT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowHandle()->transientParent(), form1().windowHandle())
        << shown->Caption().toStdString();
  }
}

}  // namespace app

namespace app {

// A template installed read-only gives the user a settings file of the user's own mode, and
// the close saves into it.
TEST_F(StartUpFixture, ReadOnlyTemplateGivesAWritableSettingsFile) {
  ASSERT_TRUE(QFile::setPermissions(templatePath(),
                                    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_EQ(start(), shell::MainResult::Shown);
  const QFile::Permissions mode = QFileInfo(iniPath()).permissions();
  EXPECT_TRUE(mode & QFile::WriteOwner);
  EXPECT_TRUE(mode & QFile::ReadOwner);
  closeMainWindow();
  EXPECT_TRUE(messages_.calls().empty());
  EXPECT_EQ(readFile().WindowRectSet, 1);
  EXPECT_FLOAT_EQ(readFile().MainWidth, 12405);
}

}  // namespace app

namespace app {

// A stored rectangle with huge or invalid values still gives a window on the screen, with its
// title bar within the work area.
TEST_F(StartUpFixture, HugeStoredRectangleIsBoundedToTheWorkArea) {
  struct Case {
    const char* name;
    Single left, top, width, height;
  };
  const Case cases[] = {
      {"1e30", 1e30f, 1e30f, 1e30f, 1e30f},
      {"1e7", 1e7f, 1e7f, 1e7f, 1e7f},
      {"far above and left", -1e7f, -1e7f, 12405, 13560},
  };
  ASSERT_EQ(start(), shell::MainResult::Shown);
  closeMainWindow();
  for (const Case& c : cases) {
    Settings stored = readFile();
    stored.MainLeft = c.left;
    stored.MainTop = c.top;
    stored.MainWidth = c.width;
    stored.MainHeight = c.height;
    ASSERT_TRUE(WriteSettingsFile(iniPath(), stored, QString(), QString())) << c.name;
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown) << c.name;
    const QRect window = form1().frameGeometry();
    EXPECT_TRUE(form1().isVisible()) << c.name;
    EXPECT_GE(window.top(), 0) << c.name;
    EXPECT_LE(window.top(), 1024 - 100) << c.name;
    EXPECT_GE(window.right(), 100) << c.name;
    EXPECT_LE(window.left(), 1280 - 100) << c.name;
    EXPECT_LE(window.width(), 2 * 1280) << c.name;
    EXPECT_LE(window.height(), 2 * 1024) << c.name;
    closeMainWindow();
  }
}

}  // namespace app

namespace app {

// The lock goes with the main window: a new start right after the window has closed is not
// refused, however long the rest of the program takes to end.
TEST_F(StartUpFixture, LockIsFreeOnceTheMainWindowHasClosed) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  platform::SingleInstanceLock other(userDir());
  EXPECT_FALSE(other.tryLock(0));
  closeMainWindow();
  EXPECT_TRUE(other.tryLock(0));
}

}  // namespace app
