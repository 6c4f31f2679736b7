#include "app/logic/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>

#include <unistd.h>

#include "app/logic/settings_record.h"
#include "sets/bounded_child.h"
#include "support/unusual_entries.h"
#include "support/temp_dir.h"

namespace app {

namespace {

QByteArray StoredRecord() {
  Settings s;
  s.RecordState = 0;
  s.LoopInterval = 250;
  s.Reserved748 = QString(248, u'r');
  return EncodeSettingsRecord(s, "/sets/a.sis", "a.sis");
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

TEST(SettingsFile, ReadsOneWholeRecord) {
  testsupport::TempDir dir;
  const QString path = dir.write("Cumulor.ini", StoredRecord());
  const platform::Result<SettingsAsRead> read = ReadSettingsFile(path);
  ASSERT_TRUE(read) << read.error().toStdString();
  EXPECT_EQ(read->settings.LoopInterval, 250);
  EXPECT_EQ(read->settings.LastSetFile, "a.sis");
  EXPECT_EQ(read->record, StoredRecord());
}

TEST(SettingsFile, AFileThatIsNotOneRecordGivesNoSettings) {
  testsupport::TempDir dir;
  QDir().mkpath(dir.file("folder.ini"));
  struct Case {
    const char* what;
    QString path;
    QString inError;
  };
  const Case cases[] = {
      {"empty", dir.write("empty.ini", {}), "holds 0 bytes"},
      {"short", dir.write("short.ini", StoredRecord().left(1922)), "holds 1922 bytes"},
      {"long", dir.write("long.ini", StoredRecord() + "x"), "holds 1924 bytes"},
      {"much longer", dir.write("big.ini", QByteArray(100000, 'x')), "holds 100000 bytes"},
      {"missing", dir.file("missing.ini"), "could not be read"},
      {"a directory", dir.file("folder.ini"), "could not be read"},
  };
  for (const auto& c : cases) {
    const platform::Result<SettingsAsRead> read = ReadSettingsFile(c.path);
    EXPECT_FALSE(read) << c.what;
    EXPECT_TRUE(read.error().contains(c.inError)) << c.what << ": " << read.error().toStdString();
    EXPECT_TRUE(read.valueOr({}).record.isEmpty()) << c.what;
  }
}

TEST(SettingsFile, SetsAsideAFileItCouldNotRead) {
  testsupport::TempDir dir;
  const QByteArray damaged("half a record");
  const QString path = dir.write("Cumulor.ini", damaged);
  dir.write("Cumulor.ini.bad", "an older copy");
  ASSERT_FALSE(ReadSettingsFile(path));
  const platform::Result<QString> kept = KeepBadSettingsFile(path);
  ASSERT_TRUE(kept) << kept.error().toStdString();
  EXPECT_EQ(*kept, dir.file("Cumulor.ini.bad"));
  EXPECT_EQ(testsupport::readAll(*kept), damaged);
  EXPECT_FALSE(QFileInfo::exists(path));

  // Defaults written at close then leave the user's old bytes where they were set aside.
  ASSERT_TRUE(WriteSettingsFile(path, Settings{}, "", ""));
  EXPECT_EQ(testsupport::readAll(*kept), damaged);

  const platform::Result<QString> missing = KeepBadSettingsFile(dir.file("missing.ini"));
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.error().contains(dir.file("missing.ini"))) << missing.error().toStdString();
}

// What else can lie at the settings file's name: a file grown huge, a pipe, a device, or a link
// to any of these, to a folder, to another user's file or to nothing. None is read further than
// a record and a byte, none is waited on, and each is set aside by its name, as it is; what a
// link leads to stays as it was. Each case runs in a child that may take little more memory
// than it holds, and that a hold-up cannot keep.
TEST(SettingsFile, AFileThatIsNoRecordIsNeverReadWholeAndIsSetAsideByItsName) {
  enum class What { Huge, Special };
  struct Case {
    const char* name;
    What what;
    testsupport::Special special;  // for a link: what it leads to
    bool link;
    const char* inError;
  };
  using testsupport::Special;
  const Case cases[] = {
      {"a huge file", What::Huge, Special::Link, false, "holds"},
      {"a pipe", What::Special, Special::Pipe, false, "it is not a plain file"},
      {"a device", What::Special, Special::Device, false, "it is not a plain file"},
      {"a link to a huge file", What::Huge, Special::Link, true, "holds"},
      {"a link to a pipe", What::Special, Special::Pipe, true, "not a plain file"},
      {"a link to a device", What::Special, Special::Device, true, "not a plain file"},
      {"a link to a folder", What::Special, Special::Folder, true, "a directory"},
      {"a link to another user's file", What::Special, Special::OthersFile, true,
       "a file of another user"},
      {"a link to nowhere", What::Special, Special::LinkToNowhere, true, "cannot be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QString path = dir.file("Cumulor.ini");
    // A link's end lies in a folder of its own.
    QDir().mkpath(dir.file("elsewhere"));
    const QString end = c.link ? dir.file("elsewhere/Cumulor.ini") : path;
    const QString victim = dir.write("notes.ini", StoredRecord());
    bool made = true;
    if (c.what == What::Huge) {
      made = setstest::Sparse(end, setstest::kHugeFileBytes, StoredRecord());
    } else if (c.special == Special::LinkToNowhere) {
      made = testsupport::MakeSpecial(Special::LinkToNowhere, path, dir.file("elsewhere/none"));
    } else {
      made = testsupport::MakeSpecial(c.special, end, victim);
    }
    if (made && c.link && c.special != Special::LinkToNowhere)
      made = testsupport::MakeSpecial(Special::Link, path, end);
    if (!made) {
      std::printf("[ passed over ] %s: this user may not make one\n", c.name);
      continue;
    }
    const std::string entry = testsupport::EntryAt(path);
    const std::string endEntry = testsupport::EntryAt(end);
    const int rc = setstest::InBoundedChild([&] {
      ::alarm(20);
      const platform::Result<SettingsAsRead> read = ReadSettingsFile(path);
      if (read) return 1;
      if (!read.error().contains(c.inError)) return 2;
      const platform::Result<QString> kept = KeepBadSettingsFile(path);
      if (!kept || *kept != path + ".bad") return 3;
      return 0;
    });
    EXPECT_EQ(rc, 0) << "1: read, 2: other words, 3: not set aside, 99: out of memory, "
                        "128 + 14: held up";
    EXPECT_EQ(testsupport::EntryAt(path), "missing");
    EXPECT_EQ(testsupport::EntryAt(path + ".bad"), entry);
    if (c.link) {
      EXPECT_EQ(testsupport::EntryAt(end), endEntry);
    }
    EXPECT_EQ(testsupport::readAll(victim), StoredRecord());
  }
}

// A settings file kept as a link (a dotfile manager's way) to a plain file of the user's: that
// file is read, and the settings are written into it, replaced whole by a file made in its own
// folder, while the link stays as it was. Links that name their end from their own folder, and
// links to links, lead there too.
TEST(SettingsFile, ALinkToAFileOfTheUsersIsReadAndWrittenThrough) {
  struct Case {
    const char* name;
    const char* linkTo;  // what the link at data/Cumulor.ini holds
  };
  const Case cases[] = {
      {"a link by the full path", nullptr},
      {"a link relative to its folder", "../dotfiles/cumulor/Cumulor.ini"},
      {"a link to a link", "../dotfiles/current.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    QDir().mkpath(dir.file("data"));
    QDir().mkpath(dir.file("dotfiles/cumulor"));
    const QString target = dir.write("dotfiles/cumulor/Cumulor.ini", StoredRecord());
    ASSERT_EQ(::symlink("cumulor/Cumulor.ini", QFile::encodeName(dir.file("dotfiles/current.ini"))),
              0);
    const QString path = dir.file("data/Cumulor.ini");
    const QByteArray linkTo = c.linkTo ? QByteArray(c.linkTo) : QFile::encodeName(target);
    ASSERT_EQ(::symlink(linkTo.constData(), QFile::encodeName(path).constData()), 0);
    // A second name of the old file: a write that replaces the file whole leaves it as it was.
    const QString oldName = dir.file("dotfiles/old.ini");
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(oldName).constData()),
              0);

    const platform::Result<SettingsAsRead> read = ReadSettingsFile(path);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->settings.LoopInterval, 250);
    EXPECT_EQ(read->record, StoredRecord());

    Settings s = read->settings;
    s.RefreshInterval = 42;
    ASSERT_TRUE(WriteSettingsFile(path, s, "/sets/b.sis", "b.sis"));
    EXPECT_EQ(testsupport::EntryAt(path), "link -> " + linkTo.toStdString());
    EXPECT_EQ(Entries(dir.file("data")), QStringList{"Cumulor.ini"});
    EXPECT_EQ(Entries(dir.file("dotfiles/cumulor")), QStringList{"Cumulor.ini"});
    EXPECT_EQ(testsupport::readAll(oldName), StoredRecord()) << "the file was written in place";
    const QByteArray written = testsupport::readAll(target);
    ASSERT_EQ(written.size(), kSettingsRecordSize);
    const platform::Result<SettingsAsRead> back = ReadSettingsFile(path);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->settings.RefreshInterval, 42);
    EXPECT_EQ(back->settings.LastSetFile, "b.sis");
    EXPECT_EQ(back->record, written);
  }
}

// Any layer flag but 0 draws its layer: it reads as 1, the only other value the loop's record
// takes, so that a loop built from these settings can be saved and reloaded.
TEST(SettingsFile, ALayerFlagOtherThanZeroReadsAsOne) {
  testsupport::TempDir dir;
  Settings s;
  s.RecordState = 0;
  s.LayerOn = {2, 0, -1, 1, 32767, 0, 1};
  const QString path = dir.write("Cumulor.ini", EncodeSettingsRecord(s, "", ""));
  const platform::Result<SettingsAsRead> read = ReadSettingsFile(path);
  ASSERT_TRUE(read) << read.error().toStdString();
  const std::array<Integer, 7> drawn = {1, 0, 1, 1, 1, 0, 1};
  EXPECT_EQ(read->settings.LayerOn, drawn);
  // Written back as read.
  ASSERT_TRUE(WriteSettingsFile(path, read->settings, "", ""));
  EXPECT_EQ(ReadSettingsFile(path)->settings.LayerOn, drawn);
  EXPECT_EQ(qFromLittleEndian<qint16>(testsupport::readAll(path).constData() + 1002), 1);
}

TEST(SettingsFile, WritesTheWorkingCopiesAndReadsThemBack) {
  testsupport::TempDir dir;
  const QString path = dir.write("Cumulor.ini", StoredRecord());
  Settings s = ReadSettingsFile(path)->settings;
  s.RefreshInterval = 42;
  s.Spare736 = 5;
  ASSERT_TRUE(WriteSettingsFile(path, s, "/sets/b.sis", "b.sis"));
  EXPECT_EQ(QFileInfo(path).size(), kSettingsRecordSize);
  const platform::Result<SettingsAsRead> back = ReadSettingsFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->settings.RefreshInterval, 42);
  EXPECT_EQ(back->settings.Spare736, 0);
  EXPECT_EQ(back->settings.LastSetPath, "/sets/b.sis");
  EXPECT_EQ(back->settings.Reserved748, QString(248, u'r'));
  EXPECT_EQ(Entries(dir.path()), QStringList{"Cumulor.ini"});  // no temporary file left
}

TEST(SettingsFile, FirstRunWriteIsTheRecordAsReadWithRecordStateZero) {
  testsupport::TempDir dir;
  const QByteArray asRead = TemplateSettingsRecord();
  const QString path = dir.write("Cumulor.ini", asRead);
  ASSERT_TRUE(WriteFirstRunSettingsFile(path, asRead));
  const QByteArray written = testsupport::readAll(path);
  ASSERT_EQ(written.size(), kSettingsRecordSize);
  EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 1056), 0);
  EXPECT_EQ(written.left(1056), asRead.left(1056));
  EXPECT_EQ(written.mid(1060), asRead.mid(1060));

  EXPECT_FALSE(WriteFirstRunSettingsFile(path, asRead.left(100)));
  EXPECT_EQ(testsupport::readAll(path), written);
}

TEST(SettingsFile, AFailedWriteIsReportedAndKeepsWhatWasThere) {
  testsupport::TempDir dir;
  // The target is a directory: nothing may replace it.
  const QString folder = dir.file("Cumulor.ini");
  QDir().mkpath(folder);
  dir.write("Cumulor.ini/inside.txt", "kept");
  platform::Result<> w = WriteSettingsFile(folder, Settings{}, "", "");
  EXPECT_FALSE(w);
  EXPECT_TRUE(w.error().contains("could not be written")) << w.error().toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(testsupport::readAll(dir.file("Cumulor.ini/inside.txt")), "kept");

  // The directory is missing.
  w = WriteSettingsFile(dir.file("gone/Cumulor.ini"), Settings{}, "", "");
  EXPECT_FALSE(w);
  EXPECT_FALSE(QFileInfo::exists(dir.file("gone")));

  // A directory the program may not write to keeps the old file (a check that means nothing
  // when the tests run with rights that ignore permissions).
  const QString locked = dir.file("locked");
  QDir().mkpath(locked);
  const QString old = dir.write("locked/Cumulor.ini", StoredRecord());
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  QFile probe(locked + "/probe");
  if (probe.open(QIODevice::WriteOnly)) {
    probe.remove();
  } else {
    w = WriteSettingsFile(old, Settings{}, "", "");
    EXPECT_FALSE(w);
    EXPECT_EQ(testsupport::readAll(old), StoredRecord());
    EXPECT_EQ(Entries(locked), QStringList{"Cumulor.ini"});
  }
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(SettingsFile, ShippedTemplateIsTheTemplateRecord) {
  const QString path = QStringLiteral(CUMULOR_SHIPPED_DATA) + "/Cumulor.ini";
  ASSERT_TRUE(QFileInfo::exists(path)) << "build the data files first: " << path.toStdString();
  const platform::Result<SettingsAsRead> read = ReadSettingsFile(path);
  ASSERT_TRUE(read) << read.error().toStdString();
  EXPECT_EQ(read->settings.RecordState, -1);
  EXPECT_EQ(read->record, TemplateSettingsRecord());
}

// A run that never reloaded or opened a set still names, at its exit, the set the previous run
// showed: its next run's reload shows that set again. A set shown now wins.
TEST(SettingsFile, ARunWithoutAReloadKeepsThePreviousRunsSet) {
  testsupport::TempDir dir;
  const QString path = dir.write("Cumulor.ini", StoredRecord());
  const platform::Result<SettingsAsRead> first = ReadSettingsFile(path);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->settings.LastSetFile, "a.sis");
  const QString lastPath = first->settings.LastSetPath;
  ASSERT_FALSE(lastPath.isEmpty());

  // Nothing shown now: the set of the previous exit stays named.
  ASSERT_TRUE(WriteSettingsFile(path, first->settings, QString(), QString()));
  const platform::Result<SettingsAsRead> second = ReadSettingsFile(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->settings.LastSetPath, lastPath);
  EXPECT_EQ(second->settings.LastSetFile, "a.sis");

  // The first reload (or an open, or a new loop) empties the working copy: nothing is kept.
  Settings used = second->settings;
  used.LastSetPath.clear();
  used.LastSetFile.clear();
  ASSERT_TRUE(WriteSettingsFile(path, used, QString(), QString()));
  const platform::Result<SettingsAsRead> third = ReadSettingsFile(path);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->settings.LastSetPath.isEmpty());
  EXPECT_TRUE(third->settings.LastSetFile.isEmpty());

  // A set shown now is the one stored.
  ASSERT_TRUE(WriteSettingsFile(path, second->settings, "/s/b.sis", "b.sis"));
  const platform::Result<SettingsAsRead> fourth = ReadSettingsFile(path);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->settings.LastSetPath, "/s/b.sis");
  EXPECT_EQ(fourth->settings.LastSetFile, "b.sis");
}

}  // namespace app
