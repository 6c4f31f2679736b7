// A kill inside the loop shift, and the start after it: the loop and its record agree again.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "retrieval/logic/path_variables.h"
#include "retrieval/windows/refresh_process.h"
#include "sets/logic/loop_record.h"
#include "shell/retrieval_seams.h"
#include "sets/bounded_child.h"
#include "sets/logic/set_files.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_record.h"
#include "sets/set_tree.h"
#include "start_up_fixture.h"
#include "support/tied_child.h"

namespace app {
namespace {

constexpr Date kFirst = 39005.0;  // 15 October 2006

QString SetDir(int n) { return State().paths.LoopSetPath + QString::number(n); }
QByteArray Radar(int n) { return testsupport::readAll(SetDir(n) + QStringLiteral("/file5.gif")); }

class StoreRecoveryTest : public StartUpFixture {
 protected:
  // A full loop of 20 frames on disk, its record written, the process state matching it.
  void FullLoop() {
    AppState& st = State();
    retrieval::SetPathVariables(st.paths, appDir_.path(), userDir(), 0);
    for (int n = 1; n <= 20; ++n) {
      QDir().mkpath(SetDir(n));
      for (int k = 5; k <= 7; ++k) {
        QFile f(SetDir(n) + QStringLiteral("/file%1.gif").arg(k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(n * 10 + k));
      }
      st.process.TabUsed[n] = 1;
      st.process.TabTime[n] = kFirst + n / 288.0;
    }
    st.process.SiteId = QStringLiteral("ATX");
    st.process.ProcStage = 20;
    st.process.NewestImageTime = st.process.TabTime[20];
    WriteRecord();
  }
  static void WriteRecord() {
    const AppState& st = State();
    const auto record = sets::CurrentSetRecord(st.process, st.settings, st.sets);
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(sets::WriteSetRecordFile(State().paths.CurrSetRecPath, *record).ok());
  }
  // Runs the program's shift of the full loop in a child process, then `pass` (what the pass
  // does after the shift), which ends in a kill; answers whether the kill came.
  bool KilledAfterShift(const std::function<void()>& pass) {
    Form1Controls form;
    retrieval::RefreshProcess process(shell::ProcessControlsOf(form),
                                      retrieval::ProcessStatePartsOf(State()), {});
    const pid_t child = testsupport::ForkTied();
    if (child == 0) {
      if (process.ShiftLoopImages()) pass();
      _exit(3);  // the kill never came
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
};

// The pass writes the loop's record once, after the shift and the new frame; a kill before that
// leaves the record of the loop before the shift.
TEST_F(StoreRecoveryTest, AKillAfterTheShiftIsFinishedAtTheNextStart) {
  enum class Record { NotWritten, WithoutNewFrame, WithNewFrame };
  const struct {
    const char* when;
    Record record;
  } cases[] = {{"before the record is written", Record::NotWritten},
               {"after a pass given up wrote the record", Record::WithoutNewFrame},
               {"after the record with the new frame is written", Record::WithNewFrame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    fresh();
    QDir(userDir()).removeRecursively();
    FullLoop();
    const app::FrameArray<Date> times = State().process.TabTime;
    const Date newTime = kFirst + 21 / 288.0;
    ASSERT_TRUE(KilledAfterShift([&] {
      // The new frame's files come in before the record names them; a pass given up takes
      // none in.
      for (int k = 5; k <= 7 && c.record != Record::WithoutNewFrame; ++k) {
        QFile f(SetDir(20) + QStringLiteral("/file%1.gif").arg(k));
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(210 + k));
      }
      ProcessState& p = State().process;
      if (c.record == Record::WithNewFrame) {
        p.TabUsed[20] = 1;
        p.TabTime[20] = newTime;
        p.ProcStage = 20;
      }
      if (c.record != Record::NotWritten) WriteRecord();
      raise(SIGKILL);
    }));
    // The kill left the old first frame aside.
    ASSERT_EQ(QDir(userDir() + QStringLiteral("/Loop Images"))
                  .entryList({QStringLiteral("Set-shift-*")}, QDir::Dirs)
                  .size(),
              1);

    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    const QStringList dirs = QDir(userDir() + QStringLiteral("/Loop Images"))
                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(dirs.size(), 20) << dirs.join(u' ').toStdString();
    const platform::Result<sets::SetRecord> read =
        sets::ReadSetRecordFile(State().paths.CurrSetRecPath);
    ASSERT_TRUE(read);
    const sets::SetRecord& r = *read;
    // Each frame's files are those of the time the record gives it.
    for (int n = 1; n <= 19; ++n) {
      EXPECT_EQ(Radar(n), QByteArray::number((n + 1) * 10 + 5)) << n;
      EXPECT_EQ(r.TabTimes[n], times[n + 1]) << n;
      EXPECT_EQ(r.TabUsed[n], 1) << n;
    }
    if (c.record == Record::WithNewFrame) {
      EXPECT_EQ(Radar(20), QByteArray("215"));
      EXPECT_EQ(r.TabUsed[20], 1);
      EXPECT_EQ(r.TabTimes[20], newTime);
      EXPECT_EQ(r.ImageCount, 20);
    } else {
      EXPECT_TRUE(QDir(SetDir(20)).entryList(QDir::Files).isEmpty());
      EXPECT_EQ(r.TabUsed[20], 0);
      EXPECT_EQ(r.ImageCount, 19);
      EXPECT_EQ(r.ProcStage, 19);
    }
    closeMainWindow();
  }
}

TEST_F(StoreRecoveryTest, FilesAKillLeftHalfWrittenGoAtStart) {
  FullLoop();
  const QString store = userDir() + QStringLiteral("/Loop Images/");
  const QStringList leftovers{store + QStringLiteral("file4.gif.new"),
                              store + QStringLiteral("CurrSetRec.sis.a1b2c3.tmp"),
                              store + QStringLiteral("Set3/file5.gif.new"),
                              userDir() + QStringLiteral("/Ref3img.htm.Xy12Ab")};
  for (const QString& f : leftovers) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QByteArray record = testsupport::readAll(State().paths.CurrSetRecPath);
  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  for (const QString& f : leftovers) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
  EXPECT_EQ(testsupport::readAll(State().paths.CurrSetRecPath), record);
  EXPECT_EQ(Radar(3), QByteArray("35"));
  closeMainWindow();
}

// A change's journal that did not reach the disk whole: the start takes no step of any change
// nor any clean-up, and names the journal and the folders it left as they are.
TEST_F(StoreRecoveryTest, AJournalThatCannotBeReadStopsEveryCleanUpAndIsNamed) {
  FullLoop();
  const QString store = userDir() + QStringLiteral("/Loop Images/");
  const QString sets = userDir() + QStringLiteral("/Saved Image Sets");
  const QString journal = userDir() + QStringLiteral("/SetChange-1f.journal");
  const QStringList kept{journal,
                         userDir() + QStringLiteral("/SetCleanUp-2e.journal"),
                         store + QStringLiteral("CurrSetRec.sis.a1b2c3.tmp"),
                         store + QStringLiteral(".deleting/Set2/file5.gif"),
                         sets + QStringLiteral("/.Storm.old/Storm.sis"),
                         userDir() + QStringLiteral("/Ref3img.htm.Xy12Ab")};
  for (const QString& f : kept) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()));
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (!f.endsWith(".journal")) file.write("kept");
  }
  {
    QFile cleanUp(kept[1]);
    ASSERT_TRUE(cleanUp.open(QIODevice::WriteOnly));
    cleanUp.write(R"({"kind":"save","staging":"","aside":")" + sets.toUtf8() + R"(/.Storm.old"})");
  }
  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  for (const QString& f : kept) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
  ASSERT_EQ(messages_.calls().size(), 1u);
  const QString text = messages_.calls()[0].text;
  EXPECT_TRUE(text.contains(journal)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Loop Images"))) << text.toStdString();
  EXPECT_TRUE(text.contains(sets)) << text.toStdString();
  closeMainWindow();
}

// Journals that name folders no change of the program works on (planted in the data folder, or
// put back from a backup), one of each kind: the start carries none of them out. The user's
// folders, the sets and the store stay byte for byte, the journal stays, and the message names
// it.
TEST_F(StoreRecoveryTest, AJournalNamingAFolderThatIsNoneOfItsChangesChangesNothing) {
  const QString home = data_.path() + QStringLiteral("/home"), docs = home + "/docs";
  const QString sets = userDir() + QStringLiteral("/Saved Image Sets");
  const QString store = userDir() + QStringLiteral("/Loop Images");
  const QByteArray record = sets::EncodeSetRecord(setstest::LoopRecord(1)).toHex();
  const struct {
    const char* what;
    const char* journal;  // the file's name in the user's data folder
    QString text;
  } cases[] = {
      {"a rename of the user's folder", "SetChange-1.journal",
       QStringLiteral(R"({"kind":"rename","from":"%1","to":"%2/moved","oldRecord":"docs.sis",)"
                      R"("newRecord":"moved.sis","store":"%3"})")
           .arg(docs, home, store)},
      {"a rename of a folder of the sets folder that is no set", "SetChange-2.journal",
       QStringLiteral(R"({"kind":"rename","from":"%1/Photos","to":"%1/Gust","oldRecord":)"
                      R"("Photos.sis","newRecord":"Gust.sis","store":"%2"})")
           .arg(sets, store)},
      {"a delete of the user's folder", "SetChange-3.journal",
       QStringLiteral(R"({"kind":"delete","dir":"%1","store":"%2"})").arg(docs, store)},
      {"a delete of the user's folder with a work folder beside it", "SetChange-4.journal",
       QStringLiteral(R"({"kind":"delete","dir":"%1","aside":"%2/.docs.deleting","store":"%3"})")
           .arg(docs, home, store)},
      {"a delete of a folder of the sets folder that is no set", "SetChange-5.journal",
       QStringLiteral(R"({"kind":"delete","dir":"%1/Photos","store":"%2"})").arg(sets, store)},
      {"a save whose old copy is the user's folder", "SetChange-6.journal",
       QStringLiteral(R"({"kind":"save","target":"%1/gone","staging":"%1/.gone.saving",)"
                      R"("aside":"%2","records":["gone.sis"],"recordFile":"gone.sis",)"
                      R"("record":"%3","store":"%4"})")
           .arg(home, docs, QString::fromLatin1(record), store)},
      {"a save over the user's folder", "SetChange-7.journal",
       QStringLiteral(R"({"kind":"save","target":"%1","staging":"%2/.docs.saving",)"
                      R"("aside":"%2/.docs.old","records":["docs.sis"],"recordFile":"docs.sis",)"
                      R"("record":"%3","store":"%4"})")
           .arg(docs, home, QString::fromLatin1(record), store)},
      {"an open into the user's folder", "SetChange-8.journal",
       QStringLiteral(R"({"kind":"open","store":"%1","staging":"%1/.opening",)"
                      R"("aside":"%1/.previous","staged":[]})")
           .arg(docs)},
      {"a delete of frames of the user's folder", "SetChange-9.journal",
       QStringLiteral(R"({"kind":"pack","store":"%1","aside":"%1/.deleting","vacate":[1],)"
                      R"("moves":[],"record":"%2"})")
           .arg(docs, QString::fromLatin1(record))},
      {"the clean-up of a save whose old copy is the user's folder", "SetCleanUp-a.journal",
       QStringLiteral(R"({"kind":"save","target":"%1/gone","staging":"%1/.gone.saving",)"
                      R"("aside":"%2","records":["gone.sis"],"recordFile":"gone.sis",)"
                      R"("record":"%3","store":"%4"})")
           .arg(home, docs, QString::fromLatin1(record), store)},
      {"the clean-up of an open whose work folder is the user's folder", "SetCleanUp-b.journal",
       QStringLiteral(R"({"kind":"open","store":"%1","staging":"%2","aside":"%1/.previous",)"
                      R"("staged":[]})")
           .arg(store, docs)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    QDir(userDir()).removeRecursively();
    QDir(home).removeRecursively();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    closeMainWindow();
    // The user's folder holds files named as a loop's are, and a set folder's look-alike.
    for (const char* rel : {"file0.jpg", "file1.gif", "Set1/file5.gif", "notes.txt"})
      setstest::Put(docs + "/" + rel, QByteArray("the user's ") + rel);
    for (const char* rel : {"file0.jpg", "Set1/file5.gif", "holiday.png"})
      setstest::Put(sets + "/Photos/" + rel, QByteArray("a photo ") + rel);
    const QString journal = userDir() + "/" + c.journal;
    setstest::Put(journal, c.text.toUtf8());
    const auto homeBefore = setstest::Tree(home), setsBefore = setstest::Tree(sets),
               storeBefore = setstest::Tree(store);
    fresh();
    const std::size_t shown = messages_.calls().size();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    EXPECT_EQ(setstest::Tree(home), homeBefore);
    EXPECT_EQ(setstest::Tree(sets), setsBefore);
    EXPECT_EQ(setstest::Tree(store), storeBefore);
    EXPECT_EQ(testsupport::readAll(journal), c.text.toUtf8());
    const QString text = messages_.calls().size() > shown ? messages_.calls()[shown].text : "";
    EXPECT_TRUE(text.contains(journal)) << text.toStdString();
    closeMainWindow();
  }
}

// A journal far longer than any the program writes (sparse: it takes no room on the disk): the
// start reads no more of it than a journal can be, in a child that may take 1 GiB more; it
// carries nothing out, keeps the journal and names it.
TEST_F(StoreRecoveryTest, AJournalLargerThanAnyTheProgramWritesChangesNothing) {
  const QString sets = userDir() + QStringLiteral("/Saved Image Sets");
  ASSERT_EQ(start(), shell::MainResult::Shown);
  closeMainWindow();
  setstest::PutLoop(sets + "/Storm", "STORM", 2, "Storm.sis",
                    sets::EncodeSetRecord(setstest::LoopRecord(2)));
  const QString journal = userDir() + QStringLiteral("/SetChange-3e.journal");
  const qint64 size =
      setstest::kAddressSpaceCanBeLimited ? qint64{3} << 30 : setstest::kHugeFileBytes;
  ASSERT_TRUE(setstest::Sparse(
      journal, size,
      QStringLiteral(R"({"kind":"delete","dir":"%1/Storm","store":"%2/Loop Images"})")
              .arg(sets, userDir())
              .toUtf8() +
          ' '));
  const auto before = setstest::Tree(sets);
  fresh();
  const int rc = setstest::InBoundedChild([&]() -> int {
    if (start() != shell::MainResult::Shown) return 1;
    if (messages_.calls().empty() || !messages_.calls()[0].text.contains(journal)) return 2;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(setstest::Tree(sets), before);
  EXPECT_EQ(QFileInfo(journal).size(), size);
}

}  // namespace
}  // namespace app
