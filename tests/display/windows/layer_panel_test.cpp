#include "display/windows/layer_panel.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "display/windows/form2.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/graphics/gif.h"
#include "platform/timing/clock.h"
#include "platform/timing/virtual_clock.h"
#include "shell/display_seams.h"
#include "support/temp_dir.h"

namespace display {

namespace {

constexpr int kFrames = 3;
constexpr Long kCountyRed = 0x0000FF;
constexpr Long kRadarGreen = 0x00FF00;

// Three frames whose radar echo at (10, 10) lies under a county line by the default order.
struct LayerPanelFixture : ::testing::Test {
  platform::VirtualClock vc;
  platform::ScopedClock use{vc};
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  app::ScopedMsgScript messages;
  testsupport::TempDir tmp;
  app::Form1Controls form;
  app::DeferredTimer deferred{form.Timer6, st.form1.DeferredAction};
  Form2 form2;
  int clearClicks = 0;
  int replaced = 0;
  std::unique_ptr<LayerPanel> panel;

  LayerPanelFixture() {
    st.paths.UserAppDir = tmp.path();
    st.paths.LoopSetPath = tmp.path() + "/Loop Images/Set";
    st.settings.LayerOn = {0, 0, 1, 1, 0, 0, 0};  // radar and counties
    st.settings.LayerColor = 0x404040;
    platform::PictureSurface counties(600, 550, 0xFFFFFF);
    for (int x = 0; x < 600; ++x) counties.PSet(x, 10, kCountyRed);
    EXPECT_TRUE(QDir(tmp.path()).mkpath("Loop Images"));
    EXPECT_TRUE(SaveGIF(counties, tmp.file("Loop Images/file2.gif"), false, 0));
    for (int n = 1; n <= kFrames; ++n) {
      EXPECT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Loop Images/Set%1").arg(n)));
      platform::PictureSurface radar(600, 550, 0xFFFFFF);
      for (int y = 5; y < 15; ++y) radar.PSet(10 + n, y, kRadarGreen);
      EXPECT_TRUE(SaveGIF(radar, radarPath(n), false, 0));
      EXPECT_TRUE(form2.ComposeImageLayers(n).ok());
      form.Image1(n).setPicture(form2.Picture2.image());
      st.process.TabUsed[n] = 1;
    }
    LayerPanelHooks hooks;
    hooks.ClearClicks = [this] { ++clearClicks; };
    hooks.SetComposeBackColor = [this](Long c) { form2.Picture2.setBackColor(c); };
    hooks.ComposeFrame = [this](Integer n) { return form2.ComposeImageLayers(n); };
    hooks.FramesReplaced = [this](QSize) { ++replaced; };
    panel = std::make_unique<LayerPanel>(shell::DisplayLayerPanelControls(form, deferred),
                                         shell::DisplayLayerPanelState(st), std::move(hooks));
    panel->Wire();
  }

  QString radarPath(int n) const {
    return tmp.file(QStringLiteral("Loop Images/Set%1/file5.gif").arg(n));
  }
  QString orderText() const {
    QString t;
    for (int i = 0; i < 7; ++i) t += form.Text6(i).Text().isEmpty() ? "_" : form.Text6(i).Text();
    return t;
  }
  // The frame composed directly from the layer files with the working settings.
  QImage direct(int n) {
    Form2 fresh;
    EXPECT_TRUE(fresh.ComposeImageLayers(n).ok());
    return fresh.Picture2.image().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
};

}  // namespace

TEST_F(LayerPanelFixture, OpensFromTheWorkingSettingsBelowTheMiscGroup) {
  form.Command2.Click();
  EXPECT_TRUE(form.Picture10.Visible());
  EXPECT_EQ(orderText(), "1234567");
  EXPECT_EQ(form.Check3(2).Value(), 1);
  EXPECT_EQ(form.Check3(0).Value(), 0);
  EXPECT_EQ(form.Label12(1).BackColor(), 0x404040);
  EXPECT_FLOAT_EQ(form.Picture10.Left(), form.Frame4.Left() - form.Picture10.Width());
  form.Command2.Click();
  EXPECT_FALSE(form.Picture10.Visible());
}

TEST_F(LayerPanelFixture, OrderBoxesMoveADigitAndRefuseTheRest) {
  form.Command2.Click();
  form.Text6(1).setText("3");  // rivers takes 3 from radar
  EXPECT_EQ(orderText(), "13_4567");
  form.Text6(5).setText("x");  // refused: every box back to the stored order
  EXPECT_EQ(orderText(), "1234567");
  EXPECT_TRUE(messages.calls().empty());
  form.Text6(4).setText("1");
  EXPECT_EQ(orderText(), "1234567");
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_TRUE(messages.calls()[0].text.contains("Only layers 2 through 7 can be changed."));
  form.Text6(6).setText("");  // clearing is accepted
  EXPECT_EQ(orderText(), "123456_");
}

// An empty box used to leave the order silently unapplied.
TEST_F(LayerPanelFixture, ApplyWithAnEmptyBoxSaysSoAndStillAppliesTheRest) {
  form.Command2.Click();
  form.Text6(1).setText("3");  // the radar box is now empty
  form.Check3(5).setValue(1);  // cities on
  form.Label8.Click();
  EXPECT_EQ(st.settings.LayerOrder, (std::array<Integer, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(st.settings.LayerOn[5], 1);
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_TRUE(messages.calls()[0].text.contains("The layer order was not applied."));
  EXPECT_TRUE(messages.calls()[0].text.contains("Radar Data"));
  EXPECT_TRUE(form.Picture10.Visible());  // left open to fix the order
  EXPECT_EQ(st.form1.DeferredAction.newest(),
            app::DeferredCode::RebuildLayers);  // the cities change still rebuilds
}

TEST_F(LayerPanelFixture, ApplyRecomposesEveryFrameWithTheNewOrder) {
  const QImage before = form.Image1(2).Picture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(at(before, 12, 10), static_cast<QRgb>(0xFF0000));  // county line over the radar
  form.Command2.Click();
  form.Text6(2).setText("4");  // radar to 4: counties' box empties
  form.Text6(3).setText("3");
  ASSERT_EQ(orderText(), "1243567");
  form.Label8.Click();
  EXPECT_FALSE(form.Picture10.Visible());
  EXPECT_EQ(st.settings.LayerOrder, (std::array<Integer, 7>{1, 2, 4, 3, 5, 6, 7}));
  EXPECT_EQ(clearClicks, 1);
  EXPECT_EQ(st.form1.DeferredAction.newest(),
            app::DeferredCode::RebuildLayers);  // the rebuild, not the reload of the set
  EXPECT_EQ(st.form1.KeepLayersOnReload, 1);
  EXPECT_TRUE(form.Timer6.Enabled());
  EXPECT_EQ(form.Timer6.Interval(), 500);
  EXPECT_EQ(form.Text5.Text(), "Loading");

  const platform::Result<int> rebuilt = panel->RebuildLoadedFrames();
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt.value(), kFrames);
  EXPECT_EQ(st.form1.KeepLayersOnReload, 0);
  EXPECT_EQ(replaced, 1);
  for (int n = 1; n <= kFrames; ++n) {
    const QImage shown = form.Image1(n).Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, direct(n)) << "frame " << n;
    EXPECT_EQ(at(shown, 10 + n, 10), 0x00FF00u) << "radar now over the county line, frame " << n;
    EXPECT_EQ(st.process.TabUsed[n], 1);
  }
}

// A rebuild that fails half-way used to leave an empty loop; and then it kept the new choice
// stored: the panel showed the new layers, the frames the old ones, the next frames the new ones,
// and Apply again did nothing.
TEST_F(LayerPanelFixture, FailedRebuildKeepsTheFramesAndTheirLayersAndApplyTriesAgain) {
  QImage kept[kFrames + 1];
  for (int n = 1; n <= kFrames; ++n) kept[n] = form.Image1(n).Picture();
  QFile bad(radarPath(2));
  ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
  const QByteArray good = bad.readAll();
  bad.close();
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write("GIF89a not really");
  bad.close();
  const std::array<Integer, 7> shownLayers = st.settings.LayerOn;
  form.Command2.Click();
  form.Check3(3).setValue(0);
  form.Text6(5).setText("7");  // cities and warnings change places
  form.Text6(6).setText("6");
  platform::ScopedColorDialogScript dialog{0xC0C0C0};
  form.Label12(1).Click();
  form.Label8.Click();
  ASSERT_EQ(st.settings.LayerOn[3], 0);  // stored for the rebuild to compose with
  const platform::Result<int> rebuilt = panel->RebuildLoadedFrames();
  ASSERT_FALSE(rebuilt);
  EXPECT_TRUE(rebuilt.error().contains("Image 2")) << rebuilt.error().toStdString();
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_TRUE(messages.calls()[0].text.contains("An Error Occurred Rebuilding The Image Set"));
  EXPECT_TRUE(messages.calls()[0].text.contains("file5.gif"));
  for (int n = 1; n <= kFrames; ++n) {
    EXPECT_EQ(form.Image1(n).Picture(), kept[n]) << n;
    EXPECT_EQ(st.process.TabUsed[n], 1);
  }
  EXPECT_EQ(replaced, 0);
  // The settings are those the frames show, so is the panel, and a new frame would be too.
  EXPECT_EQ(st.settings.LayerOn, shownLayers);
  EXPECT_EQ(st.settings.LayerOrder, (std::array<Integer, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(st.settings.LayerColor, 0x404040);
  EXPECT_EQ(form2.Picture2.BackColor(), 0x404040);
  EXPECT_EQ(st.form1.KeepLayersOnReload, 0);
  form.Command2.Click();
  EXPECT_EQ(form.Check3(3).Value(), 1);
  EXPECT_EQ(orderText(), "1234567");

  // With the file mended, the same choice applied again rebuilds.
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write(good);
  bad.close();
  form.Check3(3).setValue(0);
  st.form1.DeferredAction.clear();
  form.Label8.Click();
  EXPECT_EQ(st.form1.DeferredAction.newest(), app::DeferredCode::RebuildLayers);
  const platform::Result<int> again = panel->RebuildLoadedFrames();
  ASSERT_TRUE(again) << again.error().toStdString();
  EXPECT_EQ(again.value(), kFrames);
  EXPECT_EQ(st.settings.LayerOn[3], 0);
  for (int n = 1; n <= kFrames; ++n) {
    EXPECT_EQ(form.Image1(n).Picture().convertToFormat(QImage::Format_RGB32), direct(n)) << n;
  }
}

TEST_F(LayerPanelFixture, ColourDialogAnsweredThenCancelled) {
  form.Command2.Click();
  platform::ScopedColorDialogScript dialog{0xC0C0C0, std::nullopt};
  form.Label12(0).Click();
  EXPECT_EQ(form.Label12(1).BackColor(), 0xC0C0C0);
  EXPECT_EQ(st.settings.LayerColor, 0x404040);  // only Apply stores it
  // A cancel puts the stored colour back, not the one chosen a moment ago.
  form.Label12(1).Click();
  EXPECT_EQ(form.Label12(1).BackColor(), 0x404040);
  ASSERT_EQ(dialog.startColors().size(), 2u);
  EXPECT_EQ(dialog.startColors()[0], 0x404040);

  dialog.Add(0xC0C0C0);
  form.Label12(1).Click();
  form.Label8.Click();
  EXPECT_EQ(st.settings.LayerColor, 0xC0C0C0);
  EXPECT_EQ(form2.Picture2.BackColor(), 0xC0C0C0);
}

TEST_F(LayerPanelFixture, NoChangeOrCancelOnlyCloses) {
  form.Command2.Click();
  form.Label8.Click();
  EXPECT_FALSE(form.Picture10.Visible());
  EXPECT_EQ(st.form1.DeferredAction.newest(), app::DeferredCode::None);
  EXPECT_EQ(clearClicks, 0);

  form.Command2.Click();
  form.Check3(0).setValue(1);
  form.Label9.Click();
  EXPECT_FALSE(form.Picture10.Visible());
  EXPECT_EQ(st.settings.LayerOn[0], 0);
  form.Command2.Click();
  EXPECT_EQ(form.Check3(0).Value(), 0);  // loaded again from the settings
  form.Label4.Click();
  EXPECT_FALSE(form.Picture10.Visible());

  // Changes with no frame loaded are stored, and nothing is rebuilt.
  st.process.TabUsed = {};
  form.Command2.Click();
  form.Check3(6).setValue(1);
  form.Label8.Click();
  EXPECT_EQ(st.settings.LayerOn[6], 1);
  EXPECT_EQ(st.form1.DeferredAction.newest(), app::DeferredCode::None);
}

namespace {

// Composed frames still alive anywhere (the rebuild's own, the tabs', the compositor's), and the
// most there were at once.
struct LiveFrames {
  int live = 0;
  int most = 0;
};

// A loop frame as the compositor gives it: a ground with a storm that moves with n, drawn with the
// layers of `look`, in a buffer of its own that counts while it lives.
QImage CountedFrame(int n, int look, LiveFrames& count) {
  QImage drawn(600, 550, QImage::Format_RGB32);
  drawn.fill(QColor(0x30 + 0x20 * look, 0x40, 0x30));
  QPainter p(&drawn);
  for (int k = 0; k < 12; ++k) p.fillRect(0, 40 * k + look, 600, 2, QColor(0x90, 0x90, 0x70));
  p.fillRect(100 + 12 * n, 200, 90, 70, QColor(0x00, 0xF0, 0x00));
  p.end();
  struct Buffer {
    uchar* bytes;
    LiveFrames* count;
  };
  auto* buffer = new Buffer{new uchar[static_cast<std::size_t>(drawn.sizeInBytes())], &count};
  std::memcpy(buffer->bytes, drawn.constBits(), static_cast<std::size_t>(drawn.sizeInBytes()));
  count.most = std::max(count.most, ++count.live);
  return QImage(
      buffer->bytes, 600, 550, drawn.bytesPerLine(), QImage::Format_RGB32,
      [](void* info) {
        auto* b = static_cast<Buffer*>(info);
        --b->count->live;
        delete[] b->bytes;
        delete b;
      },
      buffer);
}

}  // namespace

// The rebuild of a full loop used to hold all twenty composed frames at once before it put them
// in; it holds each as the tab will (little more than what moved) as soon as it is composed, and
// the loop comes out the same, or stays as it was when a frame fails.
TEST_F(LayerPanelFixture, RebuildHoldsAtMostTwoComposedFramesAtOnce) {
  struct Case {
    const char* what;
    int failingFrame;  // 0: none
  };
  const Case cases[] = {{"all frames compose", 0}, {"frame 15 fails", 15}};
  // Frames of this test may go after the test's controls (a container keeps its reference).
  static LiveFrames count;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= app::MaxFrames; ++n) {
      form.Image1(n).setPicture(CountedFrame(n, 0, count));
      st.process.TabUsed[n] = 1;
    }
    LayerPanelHooks hooks;
    hooks.ComposeFrame = [&](Integer n) -> platform::Result<QImage> {
      if (n == c.failingFrame) return platform::Failure{QStringLiteral("not decoded")};
      return CountedFrame(n, 1, count);
    };
    LayerPanel rebuilding(shell::DisplayLayerPanelControls(form, deferred),
                          shell::DisplayLayerPanelState(st), std::move(hooks));
    const int before = count.live;  // the loop's first frame, held whole
    count.most = 0;
    const platform::Result<int> rebuilt = rebuilding.RebuildLoadedFrames();
    EXPECT_EQ(rebuilt.ok(), c.failingFrame == 0);
    EXPECT_LE(count.most - before, 2);
    const int look = c.failingFrame == 0 ? 1 : 0;
    for (int n = 1; n <= app::MaxFrames; ++n) {
      EXPECT_EQ(form.Image1(n).Picture(), CountedFrame(n, look, count)) << "frame " << n;
    }
  }
}

}  // namespace display
