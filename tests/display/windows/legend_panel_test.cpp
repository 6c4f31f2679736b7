/*
 * Tests how the legend panel reacts to each legend image it is given. The fixture builds the panel
 * over the main form's controls and the shared settings, and its message callback forwards the
 * picture and caption to a real Form6, so the tests can check that window. Temporary 600 x 550
 * BMPs drive each case. A black sample pixel opens the message window, and another pixel has the
 * image cut into Picture9. A missing file falls back to a built-in legend that depends on
 * ProductIndex.
 */
#include "display/windows/legend_panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "shell/display_seams.h"
#include "display/logic/legend_builtin.h"
#include "display/logic/legend_strip.h"
#include "platform/forms/units.h"
#include "display/windows/form6_legend.h"
#include "support/temp_dir.h"

namespace display {

namespace {

// Each test gets fresh app state and an empty temporary directory.
struct LegendFixture : ::testing::Test {
  app::ScopedAppState state;
  testsupport::TempDir dir;
  app::Form1Controls form;
  Form6 form6;
  LegendPanel panel{shell::DisplayLegendControls(form), state.state().settings,
                    [this](const QImage& picture, const QString& caption) {
                      form6.ShowLegendMessage(picture, caption);
                    }};

  // The fill and the one pixel at (596, 546) are set apart, so a test can choose the sample
  // pixel's colour without touching the rest of the image.
  QString legend(const QString& name, QRgb fill, QRgb corner) {
    QImage image(600, 550, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixel(596, 546, corner);
    const QString path = dir.file(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
  // Gives the index of the only visible Image4, -1 when none is shown and 99 when more than one
  // is, so one comparison checks both the count and the index.
  int shownBuiltIn() const {
    int shown = -1;
    for (int k = 0; k < 5; ++k) {
      if (form.Image4(k).Visible()) shown = shown == -1 ? k : 99;
    }
    return shown;
  }
};

}  // namespace

TEST_F(LegendFixture, BlackSamplePixelOpensTheMessageWindowWithItsCaption) {
  state.state().settings.ProductIndex = 4;
  panel.ComposeLegendPanel(legend("m1.bmp", qRgb(200, 200, 200), qRgb(0, 0, 0)));
  EXPECT_TRUE(form6.isVisible());
  EXPECT_EQ(form6.Caption(), "Cumulor - Legend Message - Image 1");
  EXPECT_EQ(form6.Image1.Picture().size(), QSize(600, 550));
  EXPECT_EQ(shownBuiltIn(), 3);

  // The user's close hides the window and keeps it loaded.
  form6.close();
  // Lets the close event be handled before visibility and loaded state are read.
  QApplication::processEvents();
  EXPECT_FALSE(form6.isVisible());
  EXPECT_TRUE(form6.isLoaded());

  panel.LoadLegendImage(legend("m7.bmp", qRgb(0, 0, 0), qRgb(0, 0, 0)), 7);
  EXPECT_TRUE(form6.isVisible());
  EXPECT_EQ(form6.Caption(), "Cumulor - Legend Message - Image 7");
  // The program's unload goes ahead.
  EXPECT_TRUE(form6.Unload());
  EXPECT_FALSE(form6.isLoaded());
}

TEST_F(LegendFixture, OrdinaryLegendIsCutAndOtherFramesLeaveThePanelAlone) {
  state.state().settings.ProductIndex = 0;
  panel.ComposeLegendPanel(dir.file("missing.gif"));
  EXPECT_EQ(shownBuiltIn(), 0);
  EXPECT_EQ(form.Image4(0).Picture(), BuiltInLegendImage(0));

  panel.ComposeLegendPanel(legend("l.bmp", qRgb(10, 10, 10), qRgb(10, 10, 10)));
  EXPECT_EQ(shownBuiltIn(), -1);
  EXPECT_FALSE(form6.isVisible());
  // Kept so the next two loads, neither of which should change the panel, can be compared against
  // it.
  const QImage cut = form.Picture9.Picture();
  EXPECT_EQ(cut, panel.panelPicture());

  panel.LoadLegendImage(legend("l2.bmp", qRgb(10, 10, 10), qRgb(1, 1, 1)), 2);
  panel.LoadLegendImage(dir.file("missing.gif"), 3);
  EXPECT_FALSE(form6.isVisible());
  EXPECT_EQ(form.Picture9.Picture(), cut);
}

TEST_F(LegendFixture, LegendButtonShowsThePanelUnderTheMiscGroupAndHidesIt) {
  form.Frame4.Move(4000, 60, 3000, 600);
  form.Picture9.setVisible(false);
  panel.Command4_Click();
  EXPECT_TRUE(form.Picture9.Visible());
  // With Frame4 at 4000 and 3000 wide, the panel's left edge is 4000 + 3000 - 2235 - 600 = 4165
  // twips, and its top is 60 + 600 + 45 = 705.
  EXPECT_EQ(form.Picture9.Left(), 4000 + 3000 - 2235 - 600);
  EXPECT_EQ(form.Picture9.Top(), 60 + 600 + 45);
  panel.Command4_Click();
  EXPECT_FALSE(form.Picture9.Visible());
}

}  // namespace display

namespace display {

// The panel's title "Legend" stays clear of the cut scale strip and its heading.
TEST_F(LegendFixture, TitleClearsTheScaleStrip) {
  const QWidget* label = form.Label6.widget();
  const QFontMetrics metrics(label->font());
  const int textWidth = metrics.horizontalAdvance(form.Label6.Caption());
  const int labelLeft = platform::TwipsToPixels(form.Label6.Left());
  const int labelWidth = platform::TwipsToPixels(form.Label6.Width());
  int textLeft = labelLeft;
  // Alignment 2 centres the caption in the label and 1 puts it against the right edge; any other
  // value leaves it at the label's left.
  if (form.Label6.Alignment() == 2) textLeft += (labelWidth - textWidth) / 2;
  if (form.Label6.Alignment() == 1) textLeft += labelWidth - textWidth;
  for (Integer product = 0; product <= 6; ++product) {
    const auto strip = LegendStripFor(product);
    ASSERT_TRUE(strip);
    // The caption must start right of the strip's right edge for every product 0 to 6.
    EXPECT_GT(textLeft, strip->place.x() + strip->source.width()) << product;
  }
}

}  // namespace display
