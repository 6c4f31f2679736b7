// The reload of the current set as the main window runs it: the pop-up menu's "Reload Last
// Current Image Set" clears the loop and arms the deferred reload, which reads the loop's record
// and frames again from the working store; the layer panel's Apply goes through the same
// deferred action but rebuilds the loaded frames in place.
#include <QDir>
#include <QFile>

#include <array>
#include <functional>
#include <vector>

#include "display/windows/form2.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/graphics/gif.h"
#include "sets/logic/set_files.h"
#include "sets/windows/set_commands.h"
#include "shell/windows.h"
#include "start_up_fixture.h"
#include "store_loop.h"

namespace app {

namespace {

class SetReloadTest : public StartUpFixture {
 protected:
  sets::SetRecord SaveLoop(int frames, const QString& product = QStringLiteral("N0R")) {
    return SaveStoreLoop(frames, QStringLiteral("ABC"), product);
  }

  QByteArray RecordBytes() {
    QFile file(State().paths.CurrSetRecPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Each loaded tab shows its frame composed from the working store with the layers on now.
  void ExpectFramesComposedFromTheStore(int frames) {
    shell::Form1& f = form1();
    for (int n = 1; n <= frames; ++n) {
      SCOPED_TRACE(n);
      display::Form2 direct;
      ASSERT_TRUE(direct.ComposeImageLayers(n).ok());
      EXPECT_EQ(f.Image1(n).Picture().convertToFormat(QImage::Format_RGB32),
                direct.Picture2.image().convertToFormat(QImage::Format_RGB32));
      EXPECT_EQ(f.Image1(n).Picture().pixel(30 + n, 20) & 0xFFFFFF, 0x00FF00u);
    }
  }

  // The menu command, answered Yes, and the deferred action after it. A record the reload
  // takes clears the loop at once; one it refuses leaves the loop as it is.
  void ReloadFromTheMenu(bool refused = false) {
    shell::Form1& f = form1();
    settings().MsgStopFlags = QString(100, '0');
    const FrameArray<Integer> before = State().process.TabUsed;
    messages_.Add(MsgAnswerYes);
    f.mnuReOpenCurrSet.Trigger();
    for (int n = 1; n <= 20; ++n) {
      EXPECT_EQ(State().process.TabUsed[n], refused ? before[n] : 0) << "at once";
    }
    clock_.advance(600);
  }

  static bool Pending(DeferredCode code) {
    for (const DeferredQueue::Armed& a : State().form1.DeferredAction.pending()) {
      if (a.code == code) return true;
    }
    return false;
  }
  static bool ReloadPending() { return Pending(DeferredCode::ReloadSet); }
  static bool RebuildPending() { return Pending(DeferredCode::RebuildLayers); }
};

}  // namespace

TEST_F(SetReloadTest, TheMenuReloadBringsBackTheSavedLoopAndItsRecord) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  const sets::SetRecord saved = SaveLoop(3);
  const QByteArray bytes = RecordBytes();
  ASSERT_EQ(bytes.size(), 508);
  st.settings.LayerOn = {1, 1, 1, 1, 1, 1, 1};  // the record's layers must win

  ReloadFromTheMenu();
  const std::size_t asked = messages_.calls().size();
  ASSERT_GE(asked, 1u);
  EXPECT_TRUE(messages_.calls().back().text.contains("Do You Want To Reload"));
  EXPECT_FALSE(ReloadPending());
  EXPECT_FALSE(f.Text5.Visible());

  EXPECT_EQ(st.settings.LayerOn, saved.LayerOn);
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(st.process.TabUsed[n], saved.TabUsed[n]);
    EXPECT_EQ(st.process.TabTime[n], saved.TabTimes[n]);
    EXPECT_EQ(f.Check4(n).Enabled(), n <= 3);
    EXPECT_EQ(f.Image1(n).Picture().isNull(), n > 3);
  }
  ExpectFramesComposedFromTheStore(3);
  EXPECT_EQ(f.TabStrip1.SelectedIndex(), 3);
  EXPECT_EQ(f.Text4.Text(), "7");
  EXPECT_EQ(st.process.SiteId, "ABC");
  EXPECT_EQ(st.process.ProductCode, "N0R");
  // The record written after the reload is the one read.
  EXPECT_EQ(RecordBytes(), bytes);
}

// The previous version left a drawn layer's flag as 2 in the loop's record: the reload takes it
// as a drawn layer, and the record written after it holds 1.
TEST_F(SetReloadTest, ALayerFlagOfTwoFromThePreviousVersionReloadsAsDrawn) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  sets::SetRecord record = SaveLoop(3);
  record.LayerOn = {2, 0, 2, 1, 2, 0, 1};
  {
    QFile file(st.paths.CurrSetRecPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray bytes = sets::EncodeSetRecord(record);
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  st.settings.LayerOn = {0, 0, 0, 0, 0, 0, 0};
  ReloadFromTheMenu();
  const QString text = messages_.calls().back().text;
  EXPECT_FALSE(text.contains("Contaminated")) << text.toStdString();
  const std::array<Integer, 7> drawn = {1, 0, 1, 1, 1, 0, 1};
  EXPECT_EQ(st.settings.LayerOn, drawn);
  EXPECT_EQ(st.process.TabUsed[3], 1);
  ExpectFramesComposedFromTheStore(3);
  const platform::Result<sets::SetRecord> written =
      sets::ReadSetRecordFile(st.paths.CurrSetRecPath);
  ASSERT_TRUE(written) << written.error().toStdString();
  EXPECT_EQ(written->LayerOn, drawn);
  EXPECT_EQ(RecordBytes().mid(494, 2), QByteArray("\x01\x00", 2)) << "written back as 1";
}

// A frame whose radar file no longer decodes stops the reload there, and the message says which
// frame, which file and why (it used to say only "Image File Is Bad").
TEST_F(SetReloadTest, AFrameThatDoesNotComposeIsNamedWithItsFileAndWhy) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  SaveLoop(3);
  const QString radar = st.paths.LoopSetPath + QStringLiteral("2/file5.gif");
  QFile file(radar);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("not a picture");
  file.close();

  ReloadFromTheMenu();
  const QString text = messages_.calls().back().text;
  EXPECT_TRUE(text.contains("Image File Is Bad\r\nFrame 2\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(radar)) << text.toStdString();
  EXPECT_TRUE(text.contains("is not a GIF, JPEG or BMP picture")) << text.toStdString();
  EXPECT_EQ(st.process.ProcStage, 1);
  EXPECT_TRUE(st.sets.LoadedInPart);
}

// The program's own site table decides which site ids a record may name: a site of the table in
// any case reloads, a three-letter id that is none is refused with the record left as it is.
TEST_F(SetReloadTest, ARecordOfASiteOutsideTheSiteTableIsRefused) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  for (const char* site : {"ATX", "tlx"}) {
    SCOPED_TRACE(site);
    SaveStoreLoop(3, QString::fromLatin1(site));
    ReloadFromTheMenu();
    EXPECT_EQ(st.process.SiteId, QString::fromLatin1(site));
    EXPECT_EQ(st.process.TabUsed[3], 1);
  }
  SaveStoreLoop(3, QStringLiteral("ZZZ"));
  const QByteArray bytes = RecordBytes();
  ReloadFromTheMenu(true);
  const QString text = messages_.calls().back().text;
  EXPECT_TRUE(text.contains("Contaminated")) << text.toStdString();
  EXPECT_TRUE(text.contains("\"ZZZ\" Is Not A Site Of The Site Table")) << text.toStdString();
  EXPECT_EQ(RecordBytes(), bytes);
}

// A record the reload refuses is found before anything is cleared: the loop on screen stays,
// frame for frame, with the message that says what is wrong with the record.
TEST_F(SetReloadTest, ARecordTheReloadRefusesLeavesTheLoopOnScreen) {
  struct Case {
    const char* name;
    std::function<void(sets::SetRecord&)> damage;
    int cut;  // bytes cut off the end of the record as written
    const char* inMessage;
  };
  const Case cases[] = {
      {"a layer marked 3", [](sets::SetRecord& r) { r.LayerOn[0] = 3; }, 0, "Layer 0 Is Marked 3"},
      {"a site outside the site table", [](sets::SetRecord& r) { r.SiteId = "ZZZ"; }, 0,
       "\"ZZZ\" Is Not A Site Of The Site Table"},
      {"a record cut short", [](sets::SetRecord&) {}, 8, "holds 500 bytes"},
  };
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sets::SetRecord record = SaveLoop(3);
    ReloadFromTheMenu();
    ASSERT_EQ(st.process.TabUsed[3], 1);
    std::vector<QImage> shown;
    for (int n = 1; n <= 20; ++n) shown.push_back(f.Image1(n).Picture());
    const FrameArray<Date> times = st.process.TabTime;

    c.damage(record);
    const QByteArray damaged = sets::EncodeSetRecord(record).chopped(c.cut);
    {
      QFile file(st.paths.CurrSetRecPath);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(damaged), damaged.size());
    }
    ReloadFromTheMenu(true);
    const QString text = messages_.calls().back().text;
    EXPECT_TRUE(text.contains("An Error Occurred Reloading The Image Set")) << text.toStdString();
    EXPECT_TRUE(text.contains(c.inMessage)) << text.toStdString();
    EXPECT_FALSE(ReloadPending());
    for (int n = 1; n <= 20; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(st.process.TabUsed[n], n <= 3 ? 1 : 0);
      EXPECT_EQ(st.process.TabTime[n], times[n]);
      EXPECT_EQ(f.Image1(n).Picture(), shown[static_cast<std::size_t>(n - 1)]);
      EXPECT_EQ(f.Check4(n).Enabled(), n <= 3);
    }
    EXPECT_EQ(RecordBytes(), damaged);
  }
}

// The layer panel's Apply arms the same deferred action, but the loaded frames are composed again
// in place: no question, the record is not read (its layers would undo the choice), and the
// record then carries the layers chosen.
TEST_F(SetReloadTest, TheLayerApplyRebuildsInPlaceAndTheRecordKeepsTheChoice) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  SaveLoop(2);
  ReloadFromTheMenu();
  ASSERT_EQ(st.process.TabUsed[2], 1);
  platform::PictureSurface counties(600, 550, 0xFFFFFF);
  for (int x = 0; x < 600; ++x) counties.PSet(x, 100, 0x0000FF);
  ASSERT_TRUE(SaveGIF(counties, st.paths.UserAppDir + "/Loop Images/file2.gif", false, 0));
  const std::size_t asked = messages_.calls().size();

  f.Command2.Click();
  ASSERT_TRUE(f.Picture10.Visible());
  f.Check3(3).setValue(1);  // counties on
  f.Label8.Click();
  EXPECT_TRUE(RebuildPending());
  EXPECT_FALSE(ReloadPending());
  clock_.advance(600);
  EXPECT_FALSE(RebuildPending());
  EXPECT_EQ(messages_.calls().size(), asked) << "no question, no error";
  EXPECT_EQ(st.settings.LayerOn, (std::array<Integer, 7>{0, 0, 1, 1, 0, 0, 0}));
  EXPECT_EQ(st.form1.KeepLayersOnReload, 0);
  ExpectFramesComposedFromTheStore(2);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(f.Image1(n).Picture().pixel(300, 100) & 0xFFFFFF, 0xFF0000u) << n;
  }
  const auto record = sets::ReadSetRecordFile(st.paths.CurrSetRecPath);
  ASSERT_TRUE(record) << record.error().toStdString();
  EXPECT_EQ(record->LayerOn, st.settings.LayerOn);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(record->TabUsed[n], n <= 2 ? 1 : 0);

  // A later reload from the menu keeps the layers the panel chose.
  ReloadFromTheMenu();
  EXPECT_EQ(st.settings.LayerOn, (std::array<Integer, 7>{0, 0, 1, 1, 0, 0, 0}));
  ExpectFramesComposedFromTheStore(2);
}

// The caption named the product four ways: after a Save As through the sets window N0Z read
// "long base reflect." with a period, after a Save NCR lost its period. One name each, whichever
// way the caption was made.
TEST_F(SetReloadTest, TheCaptionNamesTheProductTheSameAfterAReloadSaveAsAndSave) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  sets::SetCommands* commands = &f.sets();
  const QString root = State().paths.SetsRoot;
  struct Case {
    const char* code;
    const char* name;
  };
  for (const Case& c : {Case{"NCR", "composite reflect."}, Case{"N0Z", "long base reflect"}}) {
    SCOPED_TRACE(c.code);
    State().sets.CurrSetPath.clear();  // a loop of no saved set
    State().sets.CurrSetFile.clear();
    SaveLoop(2, QString::fromLatin1(c.code));
    ReloadFromTheMenu();
    const QString site = State().process.SiteCaption;
    const auto caption = [&](const QString& set) {
      return site + " - " + QString::fromLatin1(c.name) + set + " - Cumulor";
    };
    EXPECT_EQ(f.Caption().toStdString(), caption("").toStdString());

    const QString first = QStringLiteral("First%1").arg(c.code);
    messages_.Add(MsgAnswerOkay);
    {
      platform::ScopedFileDialogScript dialog({root + "/" + first});
      f.mnuSaveSet.Trigger();
    }
    EXPECT_EQ(f.Caption().toStdString(), caption(" - " + first + ".sis").toStdString());
    f.mnuSave.Trigger();
    EXPECT_EQ(f.Caption().toStdString(), caption(" - " + first + ".sis").toStdString());

    // Save As through the image-sets window.
    const QString second = QStringLiteral("Second%1").arg(c.code);
    commands->showSetsWindow = [&] {
      SetsState& sets = State().sets;
      sets.SetRequest = SetRequestKind::SaveAs;
      sets.CurrSetPath = root + "/" + second + ".sis";
      sets.CurrSetFile = second + ".sis";
    };
    f.mnuOpenSetWind.Trigger();
    EXPECT_EQ(f.Caption().toStdString(), caption(" - " + second + ".sis").toStdString());
  }
}

// Apply and, before its rebuild has run, "Reload Last Current Image Set": both used to arm the one
// deferred code, so the rebuild ran over the tabs the reload had cleared and the reload's hold on
// the timers and the menu was never let go (an empty loop, a stopped clock, a dead menu button).
TEST_F(SetReloadTest, AReloadAskedRightAfterAnApplyReloadsTheLoopWithTheLayersApplied) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  SaveLoop(2);
  ReloadFromTheMenu();
  ASSERT_EQ(st.process.TabUsed[2], 1);
  platform::PictureSurface counties(600, 550, 0xFFFFFF);
  for (int x = 0; x < 600; ++x) counties.PSet(x, 100, 0x0000FF);
  ASSERT_TRUE(SaveGIF(counties, st.paths.UserAppDir + "/Loop Images/file2.gif", false, 0));
  const bool clockWasOn = f.Timer2.Enabled();

  f.Command2.Click();
  f.Check3(3).setValue(1);  // counties on
  f.Label8.Click();
  clock_.advance(200);
  ReloadFromTheMenu();
  clock_.advance(1000);

  EXPECT_FALSE(ReloadPending());
  EXPECT_FALSE(RebuildPending());
  EXPECT_TRUE(f.Command3.Enabled()) << "the menu button is given back";
  EXPECT_EQ(f.Timer2.Enabled(), clockWasOn) << "the clock runs again";
  EXPECT_FALSE(f.Text5.Visible());
  EXPECT_EQ(st.settings.LayerOn, (std::array<Integer, 7>{0, 0, 1, 1, 0, 0, 0}));
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(st.process.TabUsed[n], n <= 2 ? 1 : 0) << n;
  ExpectFramesComposedFromTheStore(2);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(f.Image1(n).Picture().pixel(300, 100) & 0xFFFFFF, 0xFF0000u) << n;
  }
  const auto record = sets::ReadSetRecordFile(st.paths.CurrSetRecPath);
  ASSERT_TRUE(record) << record.error().toStdString();
  EXPECT_EQ(record->LayerOn, st.settings.LayerOn);
  EXPECT_EQ(record->TabUsed[2], 1);
}

}  // namespace app
