#include "app/logic/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

#include "app/logic/settings_record.h"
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

TEST(SettingsFile, KeepsACopyOfAFileItCouldNotRead) {
  testsupport::TempDir dir;
  const QByteArray damaged("half a record");
  const QString path = dir.write("Cumulor.ini", damaged);
  dir.write("Cumulor.ini.bad", "an older copy");
  ASSERT_FALSE(ReadSettingsFile(path));
  const platform::Result<QString> kept = KeepBadSettingsFile(path);
  ASSERT_TRUE(kept) << kept.error().toStdString();
  EXPECT_EQ(*kept, dir.file("Cumulor.ini.bad"));
  EXPECT_EQ(testsupport::readAll(*kept), damaged);
  EXPECT_EQ(testsupport::readAll(path), damaged);

  // Defaults written at close then leave the user's old bytes in the copy.
  ASSERT_TRUE(WriteSettingsFile(path, Settings{}, "", ""));
  EXPECT_EQ(testsupport::readAll(*kept), damaged);

  EXPECT_FALSE(KeepBadSettingsFile(dir.file("missing.ini")));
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
