#include "sets/windows/set_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/timing/clock.h"
#include "platform/timing/virtual_clock.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_files.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_layout.h"
#include "sets/record_faults.h"
#include "sets/set_tree.h"
#include "sets/windows/sets_objects.h"
#include "sets/windows/form10_image_sets.h"
#include "shell/sets_seams.h"
#include "sets/bounded_child.h"
#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"
#include "sets/message_fit.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace sets {
namespace {

using setstest::Files;
using setstest::Link;
using setstest::Put;
using setstest::Tree;

struct LegendLog : app::DisplayServices {
  QStringList legends;
  void ComposeLegendPanel(const QString& path) override { legends << path; }
  void LoadLegendImage(const QString& path, Integer) override { legends << path; }
};

struct CommandsFixture : ::testing::Test {
  // Timers fire only as the test moves the clock on.
  platform::VirtualClock clock;
  platform::ScopedClock useClock{clock};
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  testsupport::TempDir tmp;
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, st.form1.DeferredAction};
  LegendLog display;
  int held = 0;  // DisableEnableTimers depth
  int heldMax = 0;
  DiskFileSystem disk;
  std::unique_ptr<SetCommands> sets;
  QString store, root;

  CommandsFixture() {
    store = tmp.file("Loop Images");
    root = tmp.file("Saved Image Sets");
    QDir().mkpath(root);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
    st.paths.CurrSetRecPath = store + "/CurrSetRec.sis";
    st.paths.LoopSetPath = store + "/Set";
    st.paths.SetsRoot = root;
    st.settings.SetsDir = root;
    st.settings.MsgStopFlags = QString(100, '1');  // confirmations answered Yes
    SetHooks h;
    h.Display = [this]() -> app::DisplayServices& { return display; };
    // A frame's picture carries the bytes of its radar file, so the test can tell frames apart.
    // A frame without its radar file shows no picture.
    h.ComposeImageLayers = [this](Integer n) -> platform::Result<QImage> {
      QImage img(4, 4, QImage::Format_RGB32);
      img.fill(Qt::white);
      QFile f(store + "/Set" + QString::number(n) + "/file5.gif");
      if (!f.open(QIODevice::ReadOnly))
        return platform::Failure{f.fileName() + ": " + f.errorString()};
      img.setText("radar", QString::fromUtf8(f.readAll()));
      return img;
    };
    h.DisableEnableTimers = [this](bool on) {
      held += on ? -1 : 1;
      heldMax = std::max(heldMax, held);
    };
    h.ProductIndex = [](const QString& c) -> std::optional<Integer> {
      return c == "N0R" ? std::optional<Integer>(0) : std::nullopt;
    };
    h.ProductCaptionName = [](const QString&) { return QString("base reflectivity"); };
    h.GetSiteName = [](const QString& id) { return "Site " + id; };
    h.IsKnownSite = setstest::KnownSite;
    sets = std::make_unique<SetCommands>(
        shell::SetControlsOf(form, deferred), std::move(h),
        SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
        std::make_unique<SetsObjects>(SetsControls{form.StatusBar1},
                                      SetsStateParts{st.paths, st.process, st.settings, st.sets}));
  }

  // The store holds a loop of `frames` frames tagged `tag`, and the state shows it.
  SetRecord Loop(const QString& tag, int frames) {
    for (const QString& name : OverlayFileNames()) Put(store + "/" + name, (tag + name).toUtf8());
    const SetRecord r = setstest::LoopRecord(frames);
    for (int n = 1; n <= 20; ++n) {
      for (const QString& name : FrameFileNames()) {
        const QString path = store + "/Set" + QString::number(n) + "/" + name;
        QFile::remove(path);
        if (n <= frames) Put(path, QStringLiteral("%1-%2-%3").arg(tag).arg(n).arg(name).toUtf8());
      }
      st.process.TabUsed[n] = r.TabUsed[n];
      st.process.TabTime[n] = r.TabTimes[n];
    }
    st.process.SiteUrl = r.SiteUrl;
    st.process.SiteId = r.SiteId;
    st.process.ProcStage = r.ProcStage;
    st.process.ProductCode = "N0R";
    st.settings.RefreshInterval = 7;
    EXPECT_TRUE(WriteSetRecordFile(st.paths.CurrSetRecPath, r));
    return r;
  }
  // The radar file each shown frame was composed from; "" for an empty frame.
  QStringList Shown() {
    QStringList out;
    for (int n = 1; n <= 20; ++n) out << form.Image1(n).Picture().text("radar");
    return out;
  }
  QStringList OnDisk() {
    QStringList out;
    const auto rec = ReadSetRecordFile(st.paths.CurrSetRecPath);
    for (int n = 1; n <= 20; ++n) {
      QFile f(store + "/Set" + QString::number(n) + "/file5.gif");
      const bool used = rec && rec->TabUsed[n] == 1;
      out << (used && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    return out;
  }
  // Waits until `done` holds for what the removal's thread leaves on the disk; false when it
  // never does (a guard against a hang, not a measure of time).
  static bool Eventually(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // The entries of a folder, hidden ones too.
  static QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // The set changes keep their journals in a folder of the test's own.
  void UseDataDir() {
    st.paths.UserAppDir = tmp.file("data");
    QDir().mkpath(st.paths.UserAppDir);
  }
  // What runs a moment after a change: its work folders go.
  void RemoveWork() { RemoveFinishedWork(disk, st.paths.UserAppDir); }
  // A set command from the menu, its file dialog answered with `chosen`.
  void Menu(void (SetCommands::*command)(), const QString& chosen) {
    platform::ScopedFileDialogScript dialog({chosen});
    ((*sets).*command)();
  }
  // A save as that shows no message.
  void SaveAsUnasked(const QString& chosen) {
    app::ScopedMsgScript none;
    Menu(&SetCommands::mnuSaveSet_Click, chosen);
  }
  void RunTimer6() {
    const app::DeferredCode code = st.form1.DeferredAction.newest();
    if (code == app::DeferredCode::OpenSet)
      sets->OpenSavedSet(st.sets.CurrSetPath, st.sets.CurrSetFile);
    if (code == app::DeferredCode::ReloadSet) sets->ReloadImageSet();
    st.form1.DeferredAction.clear();
  }
};

TEST_F(CommandsFixture, ReloadRebuildsTheLoopAndLoadsOnlyUsedFramesLegends) {
  Loop("A", 3);
  app::ScopedMsgScript msgs;
  sets->ReloadImageSet();
  EXPECT_TRUE(msgs.calls().empty());
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_EQ(Shown()[2], "A-3-file5.gif");
  EXPECT_EQ(display.legends.size(), 3);
  EXPECT_TRUE(form.Check4(3).Enabled());
  EXPECT_FALSE(form.Check4(4).Enabled());
  EXPECT_EQ(form.TabStrip1.SelectedIndex(), 3);
  EXPECT_EQ(form.Text4.Text(), "7");
  EXPECT_EQ(held, 0);
  EXPECT_EQ(st.process.ServerBase, "http://h/");
}

TEST_F(CommandsFixture, ReloadRefusesABadRecordAndSaysWhat) {
  for (const setstest::RecordFault& c : setstest::RecordFaults()) {
    SCOPED_TRACE(c.what);
    SetRecord r = Loop("A", 3);
    c.spoil(r);
    ASSERT_TRUE(WriteSetRecordFile(st.paths.CurrSetRecPath, r));
    const QByteArray before = setstest::Files(store)["CurrSetRec.sis"];
    form.Image1(1).setPicture(QImage());
    display.legends.clear();
    app::ScopedMsgScript msgs;
    sets->ReloadImageSet();
    ASSERT_EQ(msgs.calls().size(), 1u);
    EXPECT_TRUE(msgs.calls()[0].text.contains(QString::fromUtf8(c.says)))
        << msgs.calls()[0].text.toStdString();
    EXPECT_TRUE(form.Image1(1).Picture().isNull());
    EXPECT_TRUE(display.legends.isEmpty());
    EXPECT_EQ(held, 0);
    EXPECT_EQ(setstest::Files(store)["CurrSetRec.sis"], before);  // not rewritten
  }
  // A missing record is reported and not created.
  QFile::remove(st.paths.CurrSetRecPath);
  app::ScopedMsgScript msgs;
  sets->ReloadImageSet();
  ASSERT_EQ(msgs.calls().size(), 1u);
  EXPECT_TRUE(msgs.calls()[0].text.contains("Contaminated"));
  EXPECT_FALSE(QFile::exists(st.paths.CurrSetRecPath));
}

// The layers come from the record, unless the layer panel asked for the reload: then the
// layers chosen stay, once, and the record takes them.
TEST_F(CommandsFixture, ReloadTakesTheRecordsLayersUnlessThePanelAskedToKeepThem) {
  SetRecord r = Loop("A", 2);
  r.LayerOn = {1, 0, 1, 0, 0, 0, 0};
  ASSERT_TRUE(WriteSetRecordFile(st.paths.CurrSetRecPath, r));
  const std::array<Integer, 7> chosen{0, 1, 1, 1, 0, 0, 1};
  st.settings.LayerOn = chosen;
  st.form1.KeepLayersOnReload = 1;
  sets->ReloadImageSet();
  EXPECT_EQ(st.settings.LayerOn, chosen);
  EXPECT_EQ(st.form1.KeepLayersOnReload, 0);
  const auto written = ReadSetRecordFile(st.paths.CurrSetRecPath);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->LayerOn, chosen);

  ASSERT_TRUE(WriteSetRecordFile(st.paths.CurrSetRecPath, r));
  sets->ReloadImageSet();
  EXPECT_EQ(st.settings.LayerOn, r.LayerOn);
}

TEST_F(CommandsFixture, TheReloadMenuHoldsTheProcessUntilTheReloadHasRun) {
  Loop("A", 4);
  st.process.NavActive = app::NavChain::Live;  // a process runs
  st.settings.MsgStopFlags = QString(100, '0');
  {
    app::ScopedMsgScript msgs({app::MsgAnswerNo});
    sets->mnuReOpenCurrSet_Click();
    EXPECT_EQ(held, 0);
    EXPECT_EQ(heldMax, 1);  // held before the question
    EXPECT_EQ(st.process.TabUsed[1], 1);
  }
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  sets->mnuReOpenCurrSet_Click();
  EXPECT_EQ(held, 1);  // still held while Timer6 waits
  EXPECT_EQ(st.process.TabUsed[1], 0);
  RunTimer6();
  EXPECT_EQ(held, 0);
  EXPECT_EQ(Shown(), OnDisk());
}

// Each numbered message of the loop's and the sets' commands is asked under its own number with
// the check box, and once silenced the command goes on as if the user had agreed.
TEST_F(CommandsFixture, EachNumberedMessageIsAskedUnderItsNumberAndSkippedOnceSilenced) {
  platform::ScopedFileDialogScript dialog;  // every file dialog is cancelled
  std::size_t dialogsBefore = 0;
  auto loaded = [&] {
    Loop("A", 3);
    sets->ReloadImageSet();
  };
  auto deleteTicked = [&] {
    loaded();
    form.Check4(2).setValue(1);
    sets->mnuDelete_Click();
  };
  auto packed = [&] { return st.process.ProcStage == 2 && st.process.TabUsed[3] == 0; };
  auto dialogShown = [&] { return dialog.requests().size() > dialogsBefore; };
  struct Case {
    Integer msgId;
    Integer answer;  // to the first question
    std::function<void()> act;
    std::function<bool()> wentOn;
  };
  const Case cases[] = {
      {app::MsgDeleteImages, app::MsgAnswerNo, deleteTicked, packed},
      {app::MsgDeletePacked, app::MsgAnswerYes, deleteTicked, packed},
      {app::MsgDeleteAll, app::MsgAnswerNo,
       [&] {
         loaded();
         form.TabStrip1.setSelectedIndex(1);
         sets->mnuReset_Click();
       },
       [&] { return st.process.TabUsed[1] == 1 && st.process.TabUsed[2] == 0; }},
      {app::MsgDeleteSetHelp, app::MsgAnswerCancel, [&] { sets->mnuDeleteSet_Click(); },
       dialogShown},
      {app::MsgSaveSetHelp, app::MsgAnswerCancel,
       [&] {
         loaded();
         sets->mnuSaveSet_Click();
       },
       dialogShown},
      {app::MsgOpenSetHelp, app::MsgAnswerCancel, [&] { sets->mnuOpenSet_Click(); }, dialogShown},
      // Last: the reload it asks for waits for Timer6.
      {app::MsgReloadSet, app::MsgAnswerNo,
       [&] {
         loaded();
         sets->mnuReOpenCurrSet_Click();
       },
       [&] { return st.process.TabUsed[1] == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msgId);
    QString flags(100, QChar('0'));
    st.settings.MsgStopFlags = flags;
    {
      app::ScopedMsgScript msgs({c.answer});
      c.act();
      const auto& calls = msgs.calls();
      const auto asked = std::find_if(calls.begin(), calls.end(),
                                      [&](const app::MsgCall& m) { return m.msgId == c.msgId; });
      ASSERT_NE(asked, calls.end());
      EXPECT_EQ(asked->kind % 2, 0) << "a numbered message offers the check box";
    }
    flags[c.msgId - 1] = QChar('1');
    st.settings.MsgStopFlags = flags;
    dialogsBefore = dialog.requests().size();
    app::ScopedMsgScript msgs({c.answer});
    c.act();
    for (const app::MsgCall& m : msgs.calls()) EXPECT_NE(m.msgId, c.msgId);
    EXPECT_TRUE(c.wentOn());
  }
}

// A name typed with blanks around it: the set, the caption and "&Save" all use the trimmed name.
TEST_F(CommandsFixture, SaveAsWithBlanksAroundTheNameNamesTheSetSaved) {
  Loop("A", 3);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  for (const char* typed : {"  Spaced  ", " Spaced .sis "}) {
    SCOPED_TRACE(typed);
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    st.sets.CurrSetPath.clear();
    st.sets.CurrSetFile.clear();
    Menu(&SetCommands::mnuSaveSet_Click, root + "/" + typed);
    ASSERT_TRUE(QFile::exists(root + "/Spaced/Spaced.sis"))
        << (msgs.calls().empty() ? "" : msgs.calls().back().text.toStdString());
    EXPECT_EQ(st.sets.CurrSetPath, root + "/Spaced.sis");
    EXPECT_EQ(st.sets.CurrSetFile, "Spaced.sis");
    EXPECT_TRUE(form.Caption().contains(" - Spaced.sis - ")) << form.Caption().toStdString();
    const std::size_t shown = msgs.calls().size();
    Put(store + "/Set2/file5.gif", "changed");
    sets->mnuSave_Click();
    EXPECT_EQ(msgs.calls().size(), shown);
    EXPECT_EQ(Files(root + "/Spaced")["Set2/file5.gif"], "changed");
  }
}

TEST_F(CommandsFixture, SaveAsThenSaveTargetsTheNewSetAndOpenBringsBackEveryFile) {
  Loop("A", 5);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  st.settings.SetsDir.clear();  // first use: the dialog starts in the sets folder
  {
    platform::ScopedFileDialogScript dialog({root + "/Storm"});  // typed without ".sis"
    sets->mnuSaveSet_Click();
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].initialDir, root);
  }
  ASSERT_TRUE(QFile::exists(root + "/Storm/Storm.sis"))
      << (msgs.calls().empty() ? "" : msgs.calls()[0].text.toStdString());
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Storm.sis");
  EXPECT_EQ(st.sets.CurrSetFile, "Storm.sis");
  EXPECT_TRUE(form.Caption().contains(" - Storm.sis - "));
  const auto saved = Tree(root + "/Storm");

  // A changed frame, then "&Save": the new set takes it.
  Put(store + "/Set2/file5.gif", "changed");
  sets->mnuSave_Click();
  EXPECT_EQ(Files(root + "/Storm")["Set2/file5.gif"], "changed");

  // Another loop, then open the set again through the dialog.
  Loop("B", 9);
  sets->ReloadImageSet();
  Menu(&SetCommands::mnuOpenSet_Click, root + "/Storm/Storm.sis");
  EXPECT_EQ(st.form1.DeferredAction.newest(), app::DeferredCode::OpenSet);
  EXPECT_EQ(st.process.TabUsed[1], 0);  // cleared at once
  RunTimer6();
  EXPECT_TRUE(msgs.calls().empty()) << msgs.calls()[0].text.toStdString();
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_EQ(Shown()[1], "changed");
  EXPECT_EQ(Shown()[5], "");  // nothing of the bigger loop
  EXPECT_FALSE(QFile::exists(store + "/Set9/file5.gif"));
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Storm.sis");
}

TEST_F(CommandsFixture, SaveRefusesAnEmptyLoopAndTheWorkingStore) {
  Loop("A", 2);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Keep.sis");
  const auto kept = Tree(root + "/Keep");
  ASSERT_FALSE(kept.empty());
  st.process.TabUsed = {};
  sets->mnuSave_Click();
  ASSERT_EQ(msgs.calls().size(), 1u);
  EXPECT_TRUE(msgs.calls()[0].text.contains("No Images"));
  EXPECT_EQ(Tree(root + "/Keep"), kept);

  Loop("A", 2);
  const auto storeBefore = Tree(store);
  platform::ScopedFileDialogScript dialog({tmp.path() + "/Loop Images.sis"});
  sets->mnuSaveSet_Click();
  EXPECT_EQ(Tree(store), storeBefore);
  EXPECT_TRUE(msgs.calls().back().text.contains("Working Image Store"));
}

// An open failing at any step: the store and the loop shown are the old ones, and the set that
// was shown before is still the set shown.
TEST_F(CommandsFixture, AnOpenFailingAtAnyStepBringsTheOldLoopBack) {
  Loop("SET", 3);
  st.sets.CurrSetPath.clear();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Small.sis");
  // Every step is failed in the store-level test; here a spread of them, through the window.
  for (int failAt = 1;; failAt += failAt < 8 ? 1 : 11) {
    SCOPED_TRACE(failAt);
    // The loop shown is the set "Old", and says so in the store.
    Put(root + "/Old/Old.sis", EncodeSetRecord(Loop("OLD", 6)));
    Put(store + "/CurrSetName.txt", EncodeLoopName({root + "/Old.sis", "Old.sis"}));
    st.sets.CurrSetPath = root + "/Old.sis";
    st.sets.CurrSetFile = "Old.sis";
    const auto old = Files(store);
    FailingFileSystem failing(disk, failAt);
    sets->setFileSystem(&failing);
    platform::ScopedFileDialogScript dialog({root + "/Small/Small.sis"});
    sets->mnuOpenSet_Click();
    RunTimer6();
    sets->setFileSystem(nullptr);
    EXPECT_EQ(Shown(), OnDisk());
    auto frames = [](std::map<QString, QByteArray> files) {
      files.erase("CurrSetRec.sis");  // rewritten by every reload
      return files;
    };
    if (Shown()[0] == "SET-1-file5.gif") {
      EXPECT_EQ(st.sets.CurrSetPath, root + "/Small.sis");
    } else {
      EXPECT_EQ(Shown()[0], "OLD-1-file5.gif");
      EXPECT_EQ(frames(Files(store)), frames(old));
      EXPECT_EQ(st.sets.CurrSetFile, "Old.sis");
      EXPECT_TRUE(msgs.calls().back().text.contains("An Error Occurred Loading Saved Image Set"));
    }
    for (const QString& n : QDir(store).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
      if (n.startsWith('.')) RemoveTree(disk, store + "/" + n).ok();
    if (!failing.failed()) break;
  }
}

TEST_F(CommandsFixture, DeleteAndPackMovesFilesPicturesAndRecordTogether) {
  Loop("A", 5);
  sets->ReloadImageSet();
  form.Check4(2).setValue(1);
  form.Check4(4).setValue(1);
  app::ScopedMsgScript msgs;
  sets->mnuDelete_Click();
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_EQ(Shown().mid(0, 4),
            QStringList({"A-1-file5.gif", "A-3-file5.gif", "A-5-file5.gif", ""}));
  EXPECT_EQ(st.process.ProcStage, 3);
  EXPECT_TRUE(form.mnuDelete.Enabled());
  EXPECT_EQ(held, 0);

  // A failure half-way changes nothing: files, pictures and record stay together.
  for (int failAt = 1; failAt <= 6; ++failAt) {
    SCOPED_TRACE(failAt);
    Loop("B", 5);
    sets->ReloadImageSet();
    const QStringList before = Shown();
    form.Check4(1).setValue(1);
    FailingFileSystem failing(disk, failAt);
    sets->setFileSystem(&failing);
    sets->mnuDelete_Click();
    sets->setFileSystem(nullptr);
    EXPECT_EQ(Shown(), OnDisk());
    if (failing.failed()) {
      EXPECT_EQ(Shown(), before);
    }
  }
}

}  // namespace
}  // namespace sets

namespace sets {
namespace {

// The set the loop is comes back with the loop after a kill (no clean close wrote it into the
// settings), and is dropped when the loop is no longer that set's site and product.
TEST_F(CommandsFixture, TheLoopsSetNameFollowsTheLoopWhateverWasClosedLast) {
  Loop("A", 3);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Storm.sis");
  ASSERT_EQ(st.sets.CurrSetPath, root + "/Storm.sis");
  const auto storm = Tree(root + "/Storm");
  // A kill, and a start whose settings name the set closed cleanly before.
  auto restart = [&] {
    st.sets = {};
    st.settings.LastSetPath = root + "/Old.sis";
    st.settings.LastSetFile = "Old.sis";
    sets->ReloadImageSet();
  };
  Put(root + "/Old/Old.sis", EncodeSetRecord(Loop("A", 3)));
  restart();
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Storm.sis");
  EXPECT_TRUE(form.Caption().contains(" - Storm.sis - ")) << form.Caption().toStdString();

  // A new loop of another site starts (the process forgets the set), and is killed later.
  st.sets.CurrSetPath.clear();
  st.sets.CurrSetFile.clear();
  SetRecord other = Loop("B", 2);
  other.SiteUrl = "http://h/ridge/?product=N0R&site=TLX";
  other.SiteId = "TLX";
  st.process.SiteUrl = other.SiteUrl;
  st.process.SiteId = other.SiteId;
  sets->WriteSetRecord();
  restart();
  EXPECT_EQ(st.sets.CurrSetPath, "");
  const std::size_t shown = msgs.calls().size();
  sets->mnuSave_Click();
  ASSERT_EQ(msgs.calls().size(), shown + 1);
  EXPECT_TRUE(msgs.calls().back().text.contains("No Existing Saved Set Is Loaded"));
  EXPECT_EQ(Tree(root + "/Storm"), storm);

  // The store's name names "Storm", but the loop is of another site: not that set.
  Put(store + "/CurrSetName.txt", EncodeLoopName({root + "/Storm.sis", "Storm.sis"}));
  restart();
  EXPECT_EQ(st.sets.CurrSetPath, "");

  // "&Save" with the loop of another site named after "Storm": a question first.
  st.sets.CurrSetPath = root + "/Storm.sis";
  st.sets.CurrSetFile = "Storm.sis";
  msgs.Add(app::MsgAnswerNo);
  sets->mnuSave_Click();
  EXPECT_TRUE(msgs.calls().back().text.contains("Replace The Set With The Loop?"))
      << msgs.calls().back().text.toStdString();
  EXPECT_EQ(Tree(root + "/Storm"), storm);
}

// A record that only looks whole is refused before the loop shown is cleared, through the open
// dialog and through the image-sets window alike.
TEST_F(CommandsFixture, AnOpenChecksTheWholeRecordBeforeAnythingChanges) {
  SetRecord good = Loop("SET", 3);
  for (const QString& name : OverlayFileNames()) Put(root + "/Bad/" + name, "o");
  Loop("A", 4);
  sets->ReloadImageSet();
  const QStringList shown = Shown();
  const auto before = Tree(store);
  for (const setstest::RecordFault& c : setstest::RecordFaults()) {
    SCOPED_TRACE(c.what);
    SetRecord r = good;
    c.spoil(r);
    Put(root + "/Bad/Bad.sis", EncodeSetRecord(r));
    app::ScopedMsgScript msgs;
    platform::ScopedFileDialogScript dialog({root + "/Bad/Bad.sis"});
    sets->mnuOpenSet_Click();
    ASSERT_EQ(msgs.calls().size(), 1u);
    EXPECT_TRUE(msgs.calls()[0].text.contains("Is Damaged")) << msgs.calls()[0].text.toStdString();
    EXPECT_TRUE(msgs.calls()[0].text.contains(QString::fromUtf8(c.says)))
        << msgs.calls()[0].text.toStdString();
    EXPECT_NE(st.form1.DeferredAction.newest(), app::DeferredCode::OpenSet);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Tree(store), before);
    // The window refuses it too, and stays open.
    Form10 window(SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1}, {}, {},
                  setstest::KnownSite, {}, disk, nullptr);
    window.Load();
    const auto& rows = window.rows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [](const SetRow& row) { return row.name == "Bad"; });
    ASSERT_NE(it, rows.end()) << "a damaged set is listed, so that it can be deleted there";
    window.SelectRow(static_cast<int>(it - rows.begin()));
    window.Command1_Click();
    EXPECT_TRUE(msgs.calls().back().text.contains("The Set Could Not Be Opened"));
    EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::None);
    window.Unload();
  }
}

// A loop that a reload could show only in part is not saved over the set it came from, what is
// saved opens again, and a set with more frames is replaced only after a question.
TEST_F(CommandsFixture, APartLoadedSetIsNotSavedOverAndWhatIsSavedReopens) {
  Loop("A", 5);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Storm.sis");
  const auto storm = Tree(root + "/Storm");
  QFile::remove(store + "/Set3/file5.gif");  // the composer shows no picture without it
  sets->ReloadImageSet();
  ASSERT_TRUE(msgs.calls().back().text.contains("Image File Is Bad"));
  EXPECT_EQ(st.process.ProcStage, 2);
  sets->mnuSave_Click();
  EXPECT_TRUE(msgs.calls().back().text.contains("Loaded Only In Part"))
      << msgs.calls().back().text.toStdString();
  EXPECT_EQ(Tree(root + "/Storm"), storm);
  // Saved as a new set, it opens again.
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Part.sis");
  EXPECT_TRUE(CheckSetToOpen(disk, root + "/Part/Part.sis", setstest::KnownSite));
  // Saving two frames over the set of five asks first.
  st.sets.LoadedInPart = false;
  st.sets.CurrSetPath = root + "/Storm.sis";
  st.sets.CurrSetFile = "Storm.sis";
  msgs.Add(app::MsgAnswerNo);
  sets->mnuSave_Click();
  EXPECT_TRUE(msgs.calls().back().text.contains("Holds 5 Images, The Loop Only 2"))
      << msgs.calls().back().text.toStdString();
  EXPECT_EQ(Tree(root + "/Storm"), storm);
}

// A name the settings record cannot hold stays the loop's name across a start; blanks at
// either end of a typed name go, at a save and at a rename alike.
TEST_F(CommandsFixture, AnyNameTheFileSystemTakesIsKeptAndBlanksAtTheEndsGo) {
  Loop("A", 2);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  const QString name = QStringLiteral("Ωmega Sturm 日本");
  Menu(&SetCommands::mnuSaveSet_Click, root + "/" + name + ".sis");
  ASSERT_TRUE(QFile::exists(root + "/" + name + "/" + name + ".sis"));
  st.sets = {};  // a new start: the settings could not hold the name
  st.settings.LastSetPath.clear();
  st.settings.LastSetFile.clear();
  sets->ReloadImageSet();
  EXPECT_EQ(st.sets.CurrSetFile, name + ".sis");
  Put(store + "/Set1/file5.gif", "changed");
  const std::size_t shown = msgs.calls().size();
  sets->mnuSave_Click();
  EXPECT_EQ(msgs.calls().size(), shown);
  EXPECT_EQ(Files(root + "/" + name)["Set1/file5.gif"], "changed");

  Menu(&SetCommands::mnuSaveSet_Click, root + "/  Gale .sis");
  EXPECT_TRUE(QFile::exists(root + "/Gale/Gale.sis"));
  ASSERT_TRUE(RenameSet(disk, ChangePlacesOf(st.paths), root, root + "/Gale", " Gust  "));
  EXPECT_TRUE(QFile::exists(root + "/Gust/Gust.sis"));
}

// A copy the disk refuses names the cause and the folder; the loop stays as it was.
TEST_F(CommandsFixture, AnOpenThatCannotWriteSaysWhyAndWhere) {
  Loop("SET", 3);
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Small.sis");
  Loop("A", 4);
  sets->ReloadImageSet();
  const QStringList shown = Shown();
  Menu(&SetCommands::mnuOpenSet_Click, root + "/Small/Small.sis");
  {
    testsupport::FileSizeLimit full(4);
    ASSERT_TRUE(full.ok());
    RunTimer6();
  }
  const QString text = msgs.calls().back().text;
  EXPECT_TRUE(text.contains("An Error Occurred Loading Saved Image Set"));
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(store))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << text.toStdString();
  EXPECT_FALSE(text.contains("Unknown error"));
  EXPECT_EQ(Shown(), shown);
}

// Save As through the file dialog onto folders that only look like sets (the user's pictures,
// another program's record of that name, chosen itself or typed as a new name) and onto a link
// to a saved set: refused with a message naming the folder, every question answered Yes, and
// every file on disk, the link and the set it leads to, byte for byte as before.
TEST_F(CommandsFixture, SaveAsKeepsLookAlikeFoldersAndLinksWhateverTheAnswers) {
  UseDataDir();
  Loop("A", 2);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/alpha.sis");
  ASSERT_TRUE(QFile::exists(root + "/alpha/alpha.sis"));
  RemoveWork();
  const QString home = tmp.file("home");
  Put(home + "/pics/file0.jpg", "the user's photo");
  Put(home + "/game/game.sis", "another program's saved game");
  ASSERT_TRUE(Link(root + "/alpha", home + "/alpha"));
  const auto before = Tree(tmp.path());
  struct Case {
    QString chosen, folder;
  };
  for (const Case& k :
       {Case{home + "/pics.sis", home + "/pics"}, Case{home + "/pics", home + "/pics"},
        Case{home + "/game/game.sis", home + "/game"}, Case{home + "/game.sis", home + "/game"},
        Case{home + "/alpha.sis", home + "/alpha"},
        Case{home + "/alpha/alpha.sis", home + "/alpha"}}) {
    SCOPED_TRACE(k.chosen.toStdString());
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes,
                                  app::MsgAnswerYes, app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({k.chosen});
    sets->mnuSaveSet_Click();
    RemoveWork();
    ASSERT_FALSE(answers.calls().empty());
    const QString text = answers.calls().back().text;
    EXPECT_TRUE(text.contains("An Error Occurred Saving The Image Set")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(k.folder))) << text.toStdString();
    EXPECT_EQ(Tree(tmp.path()), before);
  }
  EXPECT_EQ(testsupport::readAll(home + "/pics/file0.jpg"), "the user's photo");
  EXPECT_EQ(testsupport::readAll(home + "/game/game.sis"), "another program's saved game");
}

// A record of 6 GiB (sparse; see kHugeFileBytes) where the loop's set was, and chosen in the
// Save As dialog: the reload and the save read no more than a record, in a child that may take
// 1 GiB more.
TEST_F(CommandsFixture, AHugeRecordIsNeverReadWhole) {
  UseDataDir();
  const SetRecord loop = Loop("A", 2);
  QDir().mkpath(root + "/big");
  ASSERT_TRUE(
      setstest::Sparse(root + "/big/big.sis", setstest::kHugeFileBytes, EncodeSetRecord(loop)));
  ASSERT_TRUE(WriteLoopName(disk, store, {root + "/big.sis", "big.sis"}));
  const int rc = setstest::InBoundedChild([this]() -> int {
    sets->ReloadImageSet();
    if (!st.sets.CurrSetPath.isEmpty()) return 1;  // no record: not the loop's set
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({root + "/big/big.sis"});
    sets->mnuSaveSet_Click();
    if (answers.calls().empty() ||
        !answers.calls().back().text.contains("An Error Occurred Saving The Image Set"))
      return 2;
    return QFileInfo(root + "/big/big.sis").size() == setstest::kHugeFileBytes ? 0 : 3;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(QDir(root + "/big").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"big.sis"});
}

// The quick disk, noting each change made on the window thread, and holding each change made on
// any other thread until open() is called.
class GatedDisk : public setstest::SteppedDisk {
 public:
  int onWindowThread() {
    const std::lock_guard lock(mutex_);
    return onWindow_;
  }
  void open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  void step() override {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == window_) {
      ++onWindow_;
      return;
    }
    opened_.wait(lock, [this] { return open_; });
  }
  const std::thread::id window_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  int onWindow_ = 0;
};

// "&Save" over the set shown: its old copy waits aside with its clean-up journal, and a moment
// later goes, off the window thread: the tick that hands it over returns with no file touched,
// and the copy goes once the removal's thread may work.
TEST_F(CommandsFixture, TheOldCopyOfASavedSetGoesOffTheWindowThread) {
  UseDataDir();
  GatedDisk gate;
  sets->setFileSystem(&gate);
  Loop("A", 3);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/alpha.sis");
  const auto first = Tree(root + "/alpha");
  Put(store + "/Set2/file5.gif", "changed");
  sets->mnuSave_Click();
  ASSERT_EQ(Tree(root + "/.alpha.old"), first);
  const int before = gate.onWindowThread();
  clock.advance(1000);  // the removal's turn
  EXPECT_EQ(gate.onWindowThread(), before);
  EXPECT_EQ(Tree(root + "/.alpha.old"), first);
  gate.open();
  EXPECT_TRUE(Eventually([&] {
    return Entries(root) == QStringList{"alpha"} && Entries(st.paths.UserAppDir).isEmpty();
  })) << Entries(root).join(' ').toStdString()
      << " / " << Entries(st.paths.UserAppDir).join(' ').toStdString();
  EXPECT_EQ(Files(root + "/alpha")["Set2/file5.gif"], "changed");
  EXPECT_TRUE(msgs.calls().empty());
  sets.reset();  // before the disk it works on goes
}

// A journal that cannot be read lies in the data folder (a change cut short at a power cut):
// it waits for the user, but each "&Save" still removes its own old copy, and no copy or clean-up
// journal piles up.
TEST_F(CommandsFixture, EachSaveRemovesItsOldCopyBesideAJournalThatCannotBeRead) {
  st.paths.UserAppDir = tmp.file("data");
  const QString unreadable = st.paths.UserAppDir + "/SetChange-0bad.journal";
  Put(unreadable, "");
  Loop("A", 3);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/alpha.sis");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Put(store + "/Set2/file5.gif", QByteArray::number(n));
    sets->mnuSave_Click();
    clock.advance(1000);  // the removal's turn
    ASSERT_TRUE(Eventually([&] {
      return Entries(root) == QStringList{"alpha"} &&
             Entries(st.paths.UserAppDir) == QStringList{"SetChange-0bad.journal"};
    })) << Entries(root).join(' ').toStdString()
        << " / " << Entries(st.paths.UserAppDir).join(' ').toStdString();
    EXPECT_EQ(Files(root + "/alpha")["Set2/file5.gif"], QByteArray::number(n));
  }
  EXPECT_TRUE(msgs.calls().empty());
}

// The program closes right after the old copy of a save was handed to the removal (before it
// began, during it or after it, as the threads meet): the close waits for the removal's thread,
// which takes no step after the one under way, and the next start finishes what is left.
TEST_F(CommandsFixture, AProgramClosedRightAfterASaveLeavesTheOldCopyToTheNextStart) {
  UseDataDir();
  Loop("A", 20);
  sets->ReloadImageSet();
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/alpha.sis");
  sets->mnuSave_Click();
  const auto saved = Tree(root + "/alpha");
  ASSERT_TRUE(QFileInfo(root + "/.alpha.old").isDir());
  clock.advance(1000);  // the removal's turn
  sets.reset();         // the close
  const SetRecovery recovery = RecoverSetChanges(disk, st.paths.UserAppDir, store, root);
  EXPECT_TRUE(recovery.message.isEmpty()) << recovery.message.toStdString();
  EXPECT_EQ(Entries(root), QStringList{"alpha"});
  EXPECT_EQ(Tree(root + "/alpha"), saved);
  EXPECT_TRUE(Entries(st.paths.UserAppDir).isEmpty());
}

}  // namespace
}  // namespace sets

namespace sets {
namespace {

// The questions among the messages shown: those with Yes and No.
std::vector<app::MsgCall> Questions(const std::vector<app::MsgCall>& calls) {
  std::vector<app::MsgCall> asked;
  for (const app::MsgCall& m : calls)
    if (m.kind >= app::MsgYesNo && m.kind <= app::MsgYesNoCancelStop) asked.push_back(m);
  return asked;
}

// The tree without what lies in `dir` (a path relative to the tree's root).
std::map<QString, QByteArray> Outside(std::map<QString, QByteArray> tree, const QString& dir) {
  std::erase_if(tree, [&](const auto& entry) {
    return entry.first == dir || entry.first.startsWith(dir + "/");
  });
  return tree;
}

// "Delete A Saved Image Set" through the file dialog, every question answered Yes: a folder goes
// only when it is the set its chosen record names (a set record, nothing but a set's files beside
// it, no links); anything else is refused before any question, with the folder named and what in
// it is not a set's, and every file stays byte for byte.
TEST_F(CommandsFixture, TheMenusDeleteRemovesOnlyTheFolderOfASet) {
  UseDataDir();
  const QString home = tmp.file("home");
  const QByteArray record = EncodeSetRecord(setstest::LoopRecord(2));
  auto set = [&](const QString& dir, const QString& name) {
    Put(dir + "/" + name + ".sis", record);
    for (const QString& file : OverlayFileNames())
      Put(dir + "/" + file, "overlay " + file.toUtf8());
    for (const QString& file : FrameFileNames())
      Put(dir + "/Set1/" + file, "frame " + file.toUtf8());
  };
  // Another program's folder: its 15-byte file named like a record, and a photo named like an
  // overlay.
  Put(home + "/game/game.sis", "saved game 0042");
  Put(home + "/game/file0.jpg", "the user's photo");
  // A set with the user's own files beside it, in the folder and in a frame folder.
  set(home + "/trip", "trip");
  Put(home + "/trip/holiday.jpg", "a photo");
  Put(home + "/trip/Set1/notes.txt", "notes");
  // A set's folder holding a folder of the user's.
  set(home + "/docs", "docs");
  Put(home + "/docs/letters/letter.txt", "a letter");
  // A record of the right length with no server address; one whose address lost "product=".
  SetRecord noServer = setstest::LoopRecord(2);
  noServer.SiteUrl = "radar/ridge/?product=N0R";
  set(home + "/noserver", "noserver");
  Put(home + "/noserver/noserver.sis", EncodeSetRecord(noServer));
  SetRecord noProduct = setstest::LoopRecord(2);
  noProduct.SiteUrl = "http://h/ridge/?site=ABC";
  set(home + "/noproduct", "noproduct");
  Put(home + "/noproduct/noproduct.sis", EncodeSetRecord(noProduct));
  // A set, a stray copy of its record in another folder, and a link to a set elsewhere.
  set(home + "/keep/storm", "storm");
  Put(home + "/keep/old/storm.sis", record);
  Put(home + "/keep/old/file0.jpg", "a photo of the old house");
  set(home + "/elsewhere/linked", "linked");
  ASSERT_TRUE(Link(home + "/elsewhere/linked", home + "/linked"));

  struct Case {
    QString chosen;  // the file chosen in the dialog
    QString says;    // a part of the refusal beside the folder's name
  };
  const Case refused[] = {
      {home + "/game/game.sis", "\"game.sis\" Is Not A Set Record"},
      {home + "/trip/trip.sis", "holiday.jpg"},
      {home + "/trip/trip.sis", "Set1/notes.txt"},
      {home + "/docs/docs.sis", "letters/"},
      {home + "/keep/old/storm.sis", "Is Not Named After Its Record"},
      {home + "/linked/linked.sis", "Is A Link"},
  };
  const auto before = Tree(tmp.path());
  for (const Case& k : refused) {
    SCOPED_TRACE(k.chosen.toStdString());
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({k.chosen});
    sets->mnuDeleteSet_Click();
    RemoveWork();
    EXPECT_TRUE(Questions(answers.calls()).empty()) << answers.calls()[0].text.toStdString();
    ASSERT_EQ(answers.calls().size(), 1u);
    const QString text = answers.calls()[0].text;
    EXPECT_TRUE(text.contains("An Error Occurred Deleting The Image Set")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(QFileInfo(k.chosen).path())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(k.says)) << text.toStdString();
    EXPECT_EQ(Tree(tmp.path()), before);
  }
  EXPECT_EQ(testsupport::readAll(home + "/game/game.sis"), "saved game 0042");
  EXPECT_EQ(testsupport::readAll(home + "/game/file0.jpg"), "the user's photo");

  // The set itself goes, after a question that names its folder; so does a set whose record
  // decodes but whose site address is damaged, as in the image-sets window. Nothing else changes.
  auto left = before;
  for (const QString gone : {"keep/storm", "noserver", "noproduct"}) {
    SCOPED_TRACE(gone.toStdString());
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog(
        {home + "/" + gone + "/" + QFileInfo(gone).fileName() + ".sis"});
    sets->mnuDeleteSet_Click();
    RemoveWork();
    ASSERT_EQ(Questions(answers.calls()).size(), 1u);
    EXPECT_EQ(answers.calls().size(), 1u) << answers.calls().back().text.toStdString();
    EXPECT_TRUE(answers.calls()[0].text.contains(QDir::toNativeSeparators(home + "/" + gone)));
    EXPECT_FALSE(QFileInfo::exists(home + "/" + gone));
    left = Outside(left, "home/" + gone);
    EXPECT_EQ(Tree(tmp.path()), left);
  }
}

// "Save Current Image Set As" through the file dialog, every question answered Yes: the set goes
// into the folder the chosen path names, "<folder>/<name>/", whatever file was chosen there; the
// set whose own record was chosen in its own folder is replaced after a question that names that
// folder. Every other file stays byte for byte, and "&Save" then goes to the set just written.
TEST_F(CommandsFixture, SaveAsGoesIntoTheFolderChosenAndAsksNamingIt) {
  UseDataDir();
  const QString home = tmp.file("home");
  Loop("A", 3);
  sets->ReloadImageSet();
  QDir().mkpath(home + "/keep/old");
  {
    app::ScopedMsgScript answers;
    platform::ScopedFileDialogScript dialog({home + "/keep/storm.sis"});
    sets->mnuSaveSet_Click();
    RemoveWork();
    ASSERT_TRUE(QFile::exists(home + "/keep/storm/storm.sis"));
  }
  // A stray copy of the set's record, and the user's text file named like a record.
  QFile::copy(home + "/keep/storm/storm.sis", home + "/keep/old/storm.sis");
  Put(home + "/report.sis", "my report");

  struct Case {
    QString chosen;  // the file chosen or typed in the dialog
    QString setDir;  // where the set goes
    bool asked;      // a set is replaced there: one question first
  };
  const Case cases[] = {
      {home + "/keep/old/storm.sis", home + "/keep/old/storm", false},
      {home + "/report.sis", home + "/report", false},
      {home + "/keep/storm/storm.sis", home + "/keep/storm", true},
      // The set beside the stray record is the set that path names: it is not replaced unasked.
      {home + "/keep/old/storm.sis", home + "/keep/old/storm", true},
      {home + "/keep/old/storm/storm.sis", home + "/keep/old/storm", true},
  };
  int round = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chosen.toStdString());
    Loop(QStringLiteral("R%1-").arg(++round), 3);
    sets->ReloadImageSet();
    const auto before = Tree(home);
    const QStringList top = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes,
                                  app::MsgAnswerYes, app::MsgAnswerYes});
    Menu(&SetCommands::mnuSaveSet_Click, k.chosen);
    RemoveWork();
    const auto asked = Questions(answers.calls());
    EXPECT_EQ(asked.size(), k.asked ? 1u : 0u);
    for (const app::MsgCall& m : asked)
      EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(k.setDir))) << m.text.toStdString();
    const auto set = Files(k.setDir);
    EXPECT_EQ(set.at("Set3/file5.gif"), QStringLiteral("R%1--3-file5.gif").arg(round).toUtf8());
    EXPECT_EQ(set.at("file0.jpg"), QStringLiteral("R%1-file0.jpg").arg(round).toUtf8());
    EXPECT_TRUE(set.count(QFileInfo(k.setDir).fileName() + ".sis"));
    // Nothing else changed, nothing was made beside the home folder.
    EXPECT_EQ(Outside(Tree(home), QDir(home).relativeFilePath(k.setDir)),
              Outside(before, QDir(home).relativeFilePath(k.setDir)));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), top);
    // "&Save" writes the same set again, without a question.
    EXPECT_EQ(sets->LoadedSetDir(), k.setDir);
    Put(store + "/Set2/file5.gif", "saved again");
    const auto others = Outside(Tree(home), QDir(home).relativeFilePath(k.setDir));
    const std::size_t shown = answers.calls().size();
    sets->mnuSave_Click();
    RemoveWork();
    EXPECT_EQ(answers.calls().size(), shown) << answers.calls().back().text.toStdString();
    EXPECT_EQ(Files(k.setDir)["Set2/file5.gif"], "saved again");
    EXPECT_EQ(Outside(Tree(home), QDir(home).relativeFilePath(k.setDir)), others);
  }
  EXPECT_EQ(testsupport::readAll(home + "/report.sis"), "my report");
}

// The image-sets window over the fixture's sets folder, shown as the menu shows it.
std::unique_ptr<Form10> SetsWindow(app::AppState& st, SetFileSystem& fs) {
  auto w = std::make_unique<Form10>(
      SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
      [](const QString& id) { return "Site " + id; },
      [](const QString&) { return QString("Base Reflectivity"); }, setstest::KnownSite, QString(),
      fs, nullptr);
  w->Show();
  return w;
}

// The user clicks the row of the set `name`, then `button`.
void ClickRowThen(Form10& w, const QString& name, platform::CommandButton& button) {
  QTreeWidget* tree = w.ListView1.tree();
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0) == name) row = tree->topLevelItem(i);
  ASSERT_TRUE(row) << name.toStdString() << " is not listed";
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
  ASSERT_EQ(w.ListView1.SelectedItem(), tree->indexOfTopLevelItem(row) + 1);
  QTest::mouseClick(button.widget(), Qt::LeftButton);
}

// Every path a message names in quotes that does not exist on disk.
QStringList MissingPathsNamed(const QString& text) {
  static const QRegularExpression quoted(QStringLiteral("\"(/[^\"]*)\""));
  QStringList missing;
  for (auto m = quoted.globalMatch(text); m.hasNext();) {
    const QString path = m.next().captured(1);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) missing << path;
  }
  return missing;
}

// "Save Current Image Set As" onto a name whose folder holds a saved set of the same site and
// product, typed as a new name (with or without ".sis") or as a stray record lying beside the
// sets: one question that names the folder; No leaves every file byte for byte, Yes replaces the
// set with the loop.
TEST_F(CommandsFixture, SaveAsNeverReplacesASetUnasked) {
  UseDataDir();
  Loop("OLD", 3);
  sets->ReloadImageSet();
  for (const char* name : {"Storm", "Old"}) {
    app::ScopedMsgScript none;
    platform::ScopedFileDialogScript dialog({root + "/" + name + ".sis"});
    sets->mnuSaveSet_Click();
    ASSERT_TRUE(none.calls().empty()) << none.calls()[0].text.toStdString();
  }
  RemoveWork();
  ASSERT_TRUE(QFile::copy(root + "/Old/Old.sis", root + "/Old.sis"));  // a stray copy
  struct Case {
    QString chosen, setDir;
  };
  const Case cases[] = {{root + "/Storm.sis", root + "/Storm"},
                        {root + "/Storm", root + "/Storm"},
                        {root + "/Old.sis", root + "/Old"}};
  int round = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chosen.toStdString());
    const QString tag = QStringLiteral("NEW%1").arg(++round);
    Loop(tag, 3);
    sets->ReloadImageSet();
    const auto before = Tree(root);
    {
      app::ScopedMsgScript answers({app::MsgAnswerNo});
      platform::ScopedFileDialogScript dialog({k.chosen});
      sets->mnuSaveSet_Click();
      RemoveWork();
      ASSERT_EQ(Questions(answers.calls()).size(), 1u);
      EXPECT_EQ(answers.calls().size(), 1u);
      EXPECT_TRUE(answers.calls()[0].text.contains("Already Exists"));
      EXPECT_TRUE(answers.calls()[0].text.contains(QDir::toNativeSeparators(k.setDir)))
          << answers.calls()[0].text.toStdString();
      EXPECT_EQ(Tree(root), before);
    }
    app::ScopedMsgScript answers({app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({k.chosen});
    sets->mnuSaveSet_Click();
    RemoveWork();
    EXPECT_EQ(Questions(answers.calls()).size(), 1u);
    EXPECT_EQ(Files(k.setDir)["Set3/file5.gif"], (tag + "-3-file5.gif").toUtf8());
    EXPECT_EQ(Outside(Tree(root), QFileInfo(k.setDir).fileName()),
              Outside(before, QFileInfo(k.setDir).fileName()));
  }
  // A loop of another product: still one question, which says what the set shows.
  Loop("VEL", 3);
  st.process.SiteUrl = "http://h/ridge/?product=N0V&site=ABC";
  const auto before = Tree(root);
  app::ScopedMsgScript answers({app::MsgAnswerNo, app::MsgAnswerNo});
  platform::ScopedFileDialogScript dialog({root + "/Storm.sis"});
  sets->mnuSaveSet_Click();
  RemoveWork();
  ASSERT_EQ(answers.calls().size(), 1u);
  EXPECT_TRUE(
      answers.calls()[0].text.contains("It Shows Site ABC N0R, The Loop Shows Site ABC N0V"))
      << answers.calls()[0].text.toStdString();
  EXPECT_EQ(Tree(root), before);
}

// One rule for every delete: a folder of the sets folder whose record is no set record (a text
// file named like one, alone or beside the user's photo) is refused by the image-sets window, as
// the menu refuses it, in the same words and before any question, and every file stays; a set
// whose record decodes but lost its product is deleted by both.
TEST_F(CommandsFixture, TheWindowAndTheMenuDeleteByOneRule) {
  UseDataDir();
  Put(root + "/NotASet/NotASet.sis", "8 bytes!");
  Put(root + "/Photo/Photo.sis", "my notes");
  Put(root + "/Photo/photo.jpg", "the user's photo");
  SetRecord lost = setstest::LoopRecord(2);
  lost.SiteUrl = "http://h/ridge/?site=ABC";
  for (const char* name : {"LostA", "LostB"}) {
    const QString dir = root + "/" + name;
    Put(dir + "/" + name + ".sis", EncodeSetRecord(lost));
    Put(dir + "/Set1/file5.gif", "a frame");
  }
  const auto before = Tree(root);
  for (const QString name : {"NotASet", "Photo"}) {
    SCOPED_TRACE(name.toStdString());
    QString menuSays, windowSays;
    {
      app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
      platform::ScopedFileDialogScript dialog({root + "/" + name + "/" + name + ".sis"});
      sets->mnuDeleteSet_Click();
      ASSERT_EQ(answers.calls().size(), 1u);
      EXPECT_TRUE(Questions(answers.calls()).empty());
      menuSays = answers.calls()[0].text;
    }
    {
      app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
      auto window = SetsWindow(st, disk);
      ClickRowThen(*window, name, window->Command2);
      ASSERT_EQ(answers.calls().size(), 1u);
      EXPECT_TRUE(Questions(answers.calls()).empty()) << answers.calls()[0].text.toStdString();
      windowSays = answers.calls()[0].text;
      EXPECT_NE(window->ListView1.Count(), 0);
    }
    RemoveWork();
    EXPECT_EQ(Tree(root), before);
    EXPECT_TRUE(windowSays.contains(QDir::toNativeSeparators(root + "/" + name)))
        << windowSays.toStdString();
    // The same reason in both, after each one's own first line.
    EXPECT_EQ(windowSays.section("\r\n", 2), menuSays.section("\r\n", 2))
        << windowSays.toStdString() << "\n"
        << menuSays.toStdString();
  }
  EXPECT_EQ(testsupport::readAll(root + "/Photo/photo.jpg"), "the user's photo");
  {
    app::ScopedMsgScript answers({app::MsgAnswerYes});
    auto window = SetsWindow(st, disk);
    ClickRowThen(*window, "LostA", window->Command2);  // its question is silenced here
    EXPECT_TRUE(answers.calls().empty()) << answers.calls()[0].text.toStdString();
  }
  {
    app::ScopedMsgScript answers({app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({root + "/LostB/LostB.sis"});
    sets->mnuDeleteSet_Click();
    EXPECT_EQ(Questions(answers.calls()).size(), 1u);
  }
  RemoveWork();
  EXPECT_EQ(Tree(root), Outside(Outside(before, "LostA"), "LostB"));
}

// A set whose folder was renamed by hand ("Keep" moved to "KeepHand", its record still
// "Keep.sis"): the menu's open and delete refuse it at once and say what to do, naming only what
// exists, and nothing changes; done as they say, the set opens, saves back and is deleted.
TEST_F(CommandsFixture, AHandRenamedSetSaysWhatToDoAndThenWorks) {
  UseDataDir();
  Loop("KEEP", 3);
  sets->ReloadImageSet();
  SaveAsUnasked(root + "/Keep.sis");
  RemoveWork();
  ASSERT_TRUE(QDir(root).rename("Keep", "KeepHand"));
  Loop("SHOWN", 2);
  sets->ReloadImageSet();
  const QStringList shown = Shown();
  const auto before = Tree(tmp.path());
  const std::function<void()> steps[] = {[&] { sets->mnuOpenSet_Click(); },
                                         [&] { sets->mnuDeleteSet_Click(); }};
  for (const auto& step : steps) {
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
    platform::ScopedFileDialogScript dialog({root + "/KeepHand/Keep.sis"});
    step();
    EXPECT_NE(st.form1.DeferredAction.newest(), app::DeferredCode::OpenSet);
    RemoveWork();
    ASSERT_EQ(answers.calls().size(), 1u);
    const QString text = answers.calls()[0].text;
    EXPECT_TRUE(Questions(answers.calls()).empty()) << text.toStdString();
    EXPECT_TRUE(text.contains("Rename The Folder")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Keep\"")) << text.toStdString();
    EXPECT_TRUE(MissingPathsNamed(text).isEmpty()) << text.toStdString();
    EXPECT_EQ(Tree(tmp.path()), before);
    EXPECT_EQ(Shown(), shown);
  }
  // Renamed back, as the message says: open, save back, delete.
  ASSERT_TRUE(QDir(root).rename("KeepHand", "Keep"));
  app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes});
  Menu(&SetCommands::mnuOpenSet_Click, root + "/Keep/Keep.sis");
  RunTimer6();
  EXPECT_EQ(Shown()[2], "KEEP-3-file5.gif");
  Put(store + "/Set2/file5.gif", "saved back");
  sets->mnuSave_Click();
  RemoveWork();
  EXPECT_EQ(Files(root + "/Keep")["Set2/file5.gif"], "saved back");
  Menu(&SetCommands::mnuDeleteSet_Click, root + "/Keep/Keep.sis");
  EXPECT_FALSE(QFileInfo::exists(root + "/Keep"));
  EXPECT_EQ(Questions(answers.calls()).size(), 1u);
  EXPECT_EQ(answers.calls().size(), 1u)
      << (answers.calls().empty() ? std::string() : answers.calls().back().text.toStdString());
}

// A save as that was declined (or refused) leaves the set dialogs' folder as it was: the next
// dialog does not start inside the set that was not replaced. One that was written starts the
// next dialog beside it.
TEST_F(CommandsFixture, ADeclinedSaveLeavesTheDialogsFolderAsItWas) {
  UseDataDir();
  Loop("A", 3);
  sets->ReloadImageSet();
  SaveAsUnasked(root + "/Storm.sis");
  RemoveWork();
  st.settings.SetsDir = root;
  {
    app::ScopedMsgScript answers({app::MsgAnswerNo});
    platform::ScopedFileDialogScript dialog({root + "/Storm/Storm.sis"});
    sets->mnuSaveSet_Click();
    ASSERT_EQ(Questions(answers.calls()).size(), 1u);
  }
  {
    platform::ScopedFileDialogScript dialog;  // cancelled
    sets->mnuOpenSet_Click();
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].initialDir, root);
  }
  const QString other = tmp.file("other");
  QDir().mkpath(other);
  SaveAsUnasked(other + "/Gale.sis");
  EXPECT_TRUE(QFile::exists(other + "/Gale/Gale.sis"));
  platform::ScopedFileDialogScript dialog;
  sets->mnuOpenSet_Click();
  ASSERT_EQ(dialog.requests().size(), 1u);
  EXPECT_EQ(dialog.requests()[0].initialDir, other);
}

// The refusals of the set commands and of the image-sets window, each shown in the message
// window itself: it fits (no scroll bar, no name broken inside), ends with what the user can do,
// speaks the user's words, names no file that does not exist, and a set that cannot be opened is
// refused before the question whether to open it.
TEST_F(CommandsFixture, EachRefusalFitsTheMessageWindowAndSaysWhatToDo) {
  UseDataDir();
  const QString home = tmp.file("home");
  Loop("A", 3);
  sets->ReloadImageSet();
  SaveAsUnasked(root + "/Keep.sis");
  RemoveWork();
  ASSERT_TRUE(QDir(root).rename("Keep", "KeepHand"));
  Put(root + "/NotASet/NotASet.sis", "8 bytes!");
  SetRecord lost = setstest::LoopRecord(2);
  lost.SiteUrl = "http://h/ridge/?site=ABC";
  Put(root + "/Lost/Lost.sis", EncodeSetRecord(lost));
  Put(home + "/pics/file0.jpg", "the user's photo");
  Put(home + "/pics/holiday.jpg", "a photo");
  Put(home + "/pics/notes.txt", "notes");
  Put(home + "/pics/more.txt", "more");
  Put(home + "/game/game.sis", "another program's saved game");
  ASSERT_TRUE(Link(root + "/KeepHand", home + "/Keep"));
  Put(home + "/trip/trip.sis", EncodeSetRecord(setstest::LoopRecord(2)));
  Put(home + "/trip/Set1/file5.gif", "a frame");
  Put(home + "/trip/holiday.jpg", "a photo");
  Put(home + "/trip/Set1/notes.txt", "notes");
  ASSERT_TRUE(Link(home + "/trip/holiday.jpg", home + "/trip/file0.jpg"));
  const auto before = Tree(tmp.path());
  // The window's own questions are shown: a refusal comes before them.
  for (const Integer asked : {app::MsgOpenSet, app::MsgDeleteSet, app::MsgSaveSetAs})
    st.settings.MsgStopFlags[asked - 1] = QLatin1Char('0');

  auto menu = [&](const QString& chosen, void (SetCommands::*command)()) {
    return [this, chosen, command] { Menu(command, chosen); };
  };
  auto window = [&](const QString& row, int button, const QString& typed = {}) {
    return [&, row, button, typed] {
      auto w = SetsWindow(st, disk);
      st.sets.SetsLoaded = 1;
      w->Text1.setText(typed);
      platform::CommandButton* buttons[] = {&w->Command1, &w->Command2, &w->Command3};
      if (row.isEmpty())
        QTest::mouseClick(buttons[button]->widget(), Qt::LeftButton);
      else
        ClickRowThen(*w, row, *buttons[button]);
    };
  };
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"save as onto the user's pictures",
       menu(home + "/pics.sis", &SetCommands::mnuSaveSet_Click)},
      {"save as onto another program's file",
       menu(home + "/game/game.sis", &SetCommands::mnuSaveSet_Click)},
      {"save as of a name too long",
       menu(root + "/" + QString(248, 'n') + ".sis", &SetCommands::mnuSaveSet_Click)},
      {"save as onto a link", menu(home + "/Keep.sis", &SetCommands::mnuSaveSet_Click)},
      {"save as onto a set with links and the user's files",
       menu(home + "/trip/trip.sis", &SetCommands::mnuSaveSet_Click)},
      {"menu delete of a set with links and the user's files",
       menu(home + "/trip/trip.sis", &SetCommands::mnuDeleteSet_Click)},
      {"menu delete through a link",
       menu(home + "/Keep/Keep.sis", &SetCommands::mnuDeleteSet_Click)},
      {"menu delete of no set",
       menu(root + "/NotASet/NotASet.sis", &SetCommands::mnuDeleteSet_Click)},
      {"menu delete of the user's pictures",
       menu(home + "/pics/file0.jpg", &SetCommands::mnuDeleteSet_Click)},
      {"menu delete of a renamed set",
       menu(root + "/KeepHand/Keep.sis", &SetCommands::mnuDeleteSet_Click)},
      {"menu open of a renamed set",
       menu(root + "/KeepHand/Keep.sis", &SetCommands::mnuOpenSet_Click)},
      {"menu open of a damaged set", menu(root + "/Lost/Lost.sis", &SetCommands::mnuOpenSet_Click)},
      {"menu open of no set", menu(root + "/NotASet/NotASet.sis", &SetCommands::mnuOpenSet_Click)},
      {"window delete of no set", window("NotASet", 1)},
      {"window open of no set", window("NotASet", 0)},
      {"window open of a damaged set", window("Lost", 0)},
      {"window save as onto no set", window({}, 2, "NotASet")},
      {"window save as onto a damaged set", window({}, 2, "Lost")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::ScopedMsgScript answers({app::MsgAnswerYes, app::MsgAnswerYes, app::MsgAnswerYes});
    c.act();
    RemoveWork();
    EXPECT_EQ(Tree(tmp.path()), before);
    ASSERT_EQ(answers.calls().size(), 1u)
        << (answers.calls().empty() ? std::string() : answers.calls()[0].text.toStdString());
    const app::MsgCall& refusal = answers.calls()[0];
    const QString text = refusal.text;
    EXPECT_EQ(refusal.kind, app::MsgOkay) << text.toStdString();
    const QString fit = setstest::WhyNotFitting(text);
    EXPECT_TRUE(fit.isEmpty()) << fit.toStdString() << "\n" << text.toStdString();
    const QString last = text.trimmed().section("\r\n", -2);
    static const QRegularExpression advice(
        QStringLiteral("Choose|Rename|Delete It|Move|Remove It|Use "));
    EXPECT_TRUE(last.contains(advice)) << text.toStdString();
    for (const char* internal : {"508", "product=", "Bytes Long", "Lacks", "Work Folders"})
      EXPECT_FALSE(text.contains(internal)) << text.toStdString();
    EXPECT_TRUE(MissingPathsNamed(text).isEmpty()) << text.toStdString();
  }
}

// An open of a set whose frame folder the user may not read is refused before the loop
// changes, naming the folder and why. Run as an ordinary user, whoever runs the tests: folder
// permissions do not bind root.
TEST_F(CommandsFixture, AnOpenOfASetWithAFrameFolderThatCannotBeReadChangesNothing) {
  st.paths.UserAppDir = tmp.path();  // the journals go there
  Loop("SET", 3);
  app::ScopedMsgScript msgs;
  Menu(&SetCommands::mnuSaveSet_Click, root + "/Storm.sis");
  Loop("A", 4);
  sets->ReloadImageSet();
  const QStringList shown = Shown();
  const auto before = Tree(store);
  const std::size_t told = msgs.calls().size();
  ASSERT_TRUE(testsupport::GiveToOrdinaryUser(tmp.path()));
  const QByteArray frame = QFile::encodeName(root + "/Storm/Set2");
  {
    const testsupport::ScopedOrdinaryFiles asUser;
    ASSERT_EQ(::chmod(frame.constData(), 0), 0);
    Menu(&SetCommands::mnuOpenSet_Click, root + "/Storm/Storm.sis");
    RunTimer6();
    EXPECT_EQ(::chmod(frame.constData(), 0755), 0);
  }
  EXPECT_GT(msgs.calls().size(), told) << "the user is told";
  const QString text = msgs.calls().size() > told ? msgs.calls().back().text : QString();
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(root + "/Storm/Set2"))) << text.toStdString();
  EXPECT_TRUE(text.contains("Permission denied")) << text.toStdString();
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Tree(store), before);
}

}  // namespace
}  // namespace sets
