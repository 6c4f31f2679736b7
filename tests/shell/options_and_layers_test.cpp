// The options window and the layer panel as the main window wires them: the menu entry, the
// settings file written at exit, and the layer apply through the deferred reload.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "app/windows/form4_options.h"
#include "display/windows/form2.h"
#include "display/windows/layer_panel.h"
#include "geo/windows/form7_city_markers.h"
#include "geo/windows/form9_result_list.h"
#include "shell/windows.h"
#include "platform/graphics/gif.h"
#include "start_up_fixture.h"

namespace app {

namespace {

class OptionsShellTest : public StartUpFixture {
 protected:
  // Two loaded frames composed from the working store with the radar and counties on: a county
  // line at y = 20 and frame n's radar echo at x = 30 + n under it.
  void LoadTwoFrames() {
    AppState& st = State();
    const QString loop = st.paths.UserAppDir + "/Loop Images";
    platform::PictureSurface counties(600, 550, 0xFFFFFF);
    for (int x = 0; x < 600; ++x) counties.PSet(x, 20, 0x0000FF);
    ASSERT_TRUE(SaveGIF(counties, loop + "/file2.gif", false, 0));
    st.settings.LayerOn = {0, 0, 1, 1, 0, 0, 0};
    display::Form2& form2 = *program().windows().form2;
    for (int n = 1; n <= 2; ++n) {
      ASSERT_TRUE(QDir().mkpath(st.paths.LoopSetPath + QString::number(n)));
      platform::PictureSurface radar(600, 550, 0xFFFFFF);
      for (int y = 10; y < 30; ++y) radar.PSet(30 + n, y, 0x00FF00);
      ASSERT_TRUE(
          SaveGIF(radar, st.paths.LoopSetPath + QString::number(n) + "/file5.gif", false, 0));
      ASSERT_TRUE(form2.ComposeImageLayers(n).ok());
      form1().Image1(n).setPicture(form2.Picture2.image());
      st.process.TabUsed[n] = 1;
    }
  }
};

enum class Closer { CloseBox, Esc, MainWindow };

void PressEsc(Form4& form) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QApplication::sendEvent(form.Check1.widget(), &press);
  QApplication::processEvents();
}

}  // namespace

TEST_F(OptionsShellTest, MenuEntryShowsOneModelessWindowAndBringsItForward) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  form1().mnuOptionsSett.Trigger();
  QApplication::processEvents();
  Form4* options = form1().optionsWindow();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isVisible());
  EXPECT_FALSE(options->isModal());
  EXPECT_EQ(State().form1.OptionsOpen, 1);
  options->Check1.setValue(1);
  form1().mnuOptionsSett.Trigger();
  EXPECT_EQ(form1().optionsWindow(), options);
  EXPECT_EQ(options->Check1.Value(), 1);  // the open window, not a new load
}

// The deferred tooltips choice used to be lost when the program ended with the window open: the
// settings were written before the options window unloaded.
TEST_F(OptionsShellTest, DeferredOptionsReachTheSettingsFileWhicheverWayTheWindowCloses) {
  for (const Closer closer : {Closer::CloseBox, Closer::Esc, Closer::MainWindow}) {
    SCOPED_TRACE(static_cast<int>(closer));
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    // The file of the round before holds that round's choices.
    settings().ToolTipsOff = 0;
    settings().CustomImageSizes = 0;
    settings().FirstImageDelay = 500;
    form1().mnuOptionsSett.Trigger();
    QApplication::processEvents();
    Form4& options = *form1().optionsWindow();
    options.Check1.setValue(1);   // deferred
    options.Check10.setValue(1);  // immediate, with the rebuild flag deferred
    options.Command71.MouseDown(1, 0, 0, 0);
    options.Command71.MouseUp(1, 0, 0, 0);
    EXPECT_EQ(settings().ToolTipsOff, 0);
    switch (closer) {
      case Closer::CloseBox:
        options.close();
        QApplication::processEvents();
        break;
      case Closer::Esc:
        PressEsc(options);
        break;
      case Closer::MainWindow:
        break;
    }
    if (closer != Closer::MainWindow) {
      EXPECT_FALSE(options.isLoaded());
      EXPECT_EQ(settings().ToolTipsOff, 1);
      EXPECT_EQ(State().process.CitiesChanged, 1);
    }
    closeMainWindow();
    EXPECT_FALSE(options.isLoaded());
    const Settings stored = readFile();
    EXPECT_EQ(stored.ToolTipsOff, 1);
    EXPECT_EQ(stored.CustomImageSizes, 1);
    EXPECT_EQ(stored.FirstImageDelay, 510);
  }
}

// The spinners go down to 0 ms; the next start used to read 0 as unset and put 500 and 1000 back.
TEST_F(OptionsShellTest, DelaysOfNoMillisecondsSurviveARestart) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  form1().mnuOptionsSett.Trigger();
  QApplication::processEvents();
  Form4& options = *form1().optionsWindow();
  for (platform::CommandButton* down : {&options.Command70, &options.Command80}) {
    for (int i = 0; i < 25; ++i) {
      down->MouseDown(1, 2, 0, 0);  // Ctrl: 50 ms a step
      down->MouseUp(1, 2, 0, 0);
    }
  }
  EXPECT_EQ(options.Text15.Text(), "0");
  EXPECT_EQ(options.Text16.Text(), "0");
  closeMainWindow();
  EXPECT_EQ(readFile().FirstImageDelay, 0);
  EXPECT_EQ(readFile().LastImageDelay, 0);

  fresh();
  ASSERT_EQ(start(), shell::MainResult::Shown);
  EXPECT_EQ(settings().FirstImageDelay, 0);
  EXPECT_EQ(settings().LastImageDelay, 0);
  form1().mnuOptionsSett.Trigger();
  QApplication::processEvents();
  EXPECT_EQ(form1().optionsWindow()->Text15.Text(), "0");
  EXPECT_EQ(form1().optionsWindow()->Text16.Text(), "0");
}

TEST_F(OptionsShellTest, LayerApplyRebuildsTheLoadedFramesThroughTheDeferredReload) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  LoadTwoFrames();
  ASSERT_EQ(f.Image1(2).Picture().pixel(32, 20) & 0xFFFFFF, 0xFF0000u);

  f.Command2.Click();
  ASSERT_TRUE(f.Picture10.Visible());
  f.Text6(2).setText("4");
  f.Text6(3).setText("3");
  f.Label8.Click();
  EXPECT_FALSE(f.Picture10.Visible());
  clock_.advance(600);
  // The rebuild has run; the first map load armed at the start waits on for its second.
  for (const DeferredQueue::Armed& a : st.form1.DeferredAction.pending()) {
    EXPECT_NE(a.code, DeferredCode::ReloadSet);
    EXPECT_NE(a.code, DeferredCode::RebuildLayers);
  }
  EXPECT_FALSE(f.Text5.Visible());
  for (int n = 1; n <= 2; ++n) {
    display::Form2 direct;
    ASSERT_TRUE(direct.ComposeImageLayers(n).ok());
    EXPECT_EQ(f.Image1(n).Picture().convertToFormat(QImage::Format_RGB32),
              direct.Picture2.image().convertToFormat(QImage::Format_RGB32))
        << n;
    EXPECT_EQ(f.Image1(n).Picture().pixel(30 + n, 20) & 0xFFFFFF, 0x00FF00u) << n;
  }
  closeMainWindow();
  EXPECT_EQ(readFile().LayerOrder, (std::array<Integer, 7>{1, 2, 4, 3, 5, 6, 7}));
}

// A rebuild that failed used to keep the new layer choice stored: the settings file then named
// layers no frame showed. Now the file holds the layers of the frames shown.
TEST_F(OptionsShellTest, AFailedLayerRebuildLeavesTheShownLayersInTheSettingsFile) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  AppState& st = State();
  shell::Form1& f = form1();
  LoadTwoFrames();
  const QImage kept = f.Image1(2).Picture();
  QFile bad(st.paths.LoopSetPath + "2/file5.gif");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write("GIF89a not really");
  bad.close();
  messages_.Add(MsgOkay);

  f.Command2.Click();
  f.Check3(3).setValue(0);  // counties off
  f.Label8.Click();
  clock_.advance(600);
  ASSERT_EQ(messages_.calls().size(), 1u);
  EXPECT_TRUE(messages_.calls()[0].text.contains("An Error Occurred Rebuilding The Image Set"));
  EXPECT_EQ(f.Image1(2).Picture(), kept);
  EXPECT_FALSE(f.Text5.Visible());
  closeMainWindow();
  EXPECT_EQ(readFile().LayerOn, (std::array<Integer, 7>{0, 0, 1, 1, 0, 0, 0}));
}

// The tooltips choice, applied when the options window closes, reaches the open city-marker
// window and the latest-files window as well as the main window.
TEST_F(OptionsShellTest, TheTooltipsChoiceReachesTheCityMarkerAndLatestFilesWindows) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  AppState& st = State();
  st.process.SiteId = QStringLiteral("ATX");
  st.process.ProductCode = QStringLiteral("N0R");
  st.process.TabUsed[1] = 1;
  f.mnuAddCities.Trigger();
  QApplication::processEvents();
  ASSERT_NE(f.cityMarkers(), nullptr);
  geo::Form7& cities = *f.cityMarkers();
  ASSERT_FALSE(cities.Command1.ToolTipText().isEmpty());
  for (const Integer off : {1, 0}) {
    SCOPED_TRACE(off);
    f.mnuOptionsSett.Trigger();
    QApplication::processEvents();
    Form4& options = *f.optionsWindow();
    options.Check1.setValue(off);
    options.close();
    QApplication::processEvents();
    EXPECT_EQ(settings().ToolTipsOff, off);
    EXPECT_EQ(cities.Command1.ToolTipText().isEmpty(), off == 1);
    EXPECT_EQ(cities.Text3.ToolTipText().isEmpty(), off == 1);
    EXPECT_EQ(f.Command2.ToolTipText().isEmpty(), off == 1);
    EXPECT_EQ(program().windows().form8->Label3.ToolTipText().isEmpty(), off == 1);
  }
}

// The list boxes of the options retitle the result list at once.
TEST_F(OptionsShellTest, TheListChoicesRetitleTheResultList) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  settings().EtaListMode = 1;
  form1().mnuOptionsSett.Trigger();
  QApplication::processEvents();
  Form4& options = *form1().optionsWindow();
  geo::Form9& list = *program().windows().form9;
  ASSERT_TRUE(options.Check8.Enabled());
  struct Case {
    Integer eta, distance;
    const char* caption;
    const char* header;
  };
  for (const Case& c : {Case{1, 1, "Distance/Direction and ETA List", "Distance/Direction or ETA"},
                        Case{0, 1, "Distance/Direction List", "Distance/Direction"},
                        Case{1, 0, "ETA List", "ETA"}}) {
    SCOPED_TRACE(c.caption);
    options.Check8.setValue(c.eta);
    options.Check9.setValue(c.distance);
    EXPECT_EQ(list.Caption(), c.caption);
    EXPECT_EQ(list.ListView1.ColumnHeader(1), c.header);
  }
}

}  // namespace app
