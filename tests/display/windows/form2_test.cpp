#include "display/windows/form2.h"

#include "app/state/app_state.h"
#include "platform/graphics/gif.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace display {

// Fresh shared variables pointing at a working store in a temporary place.
struct Form2Test : ::testing::Test {
  Form2Test() {
    for (const char* frame : {"Loop Images/Set1", "Loop Images/Set2"})
      QDir(tmp.path()).mkpath(frame);
    st.paths.UserAppDir = tmp.path();
    st.paths.LoopSetPath = tmp.path() + "/Loop Images/Set";
  }
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  testsupport::TempDir tmp;
};

TEST_F(Form2Test, HiddenWorkWindowComposesFromTheSharedVariables) {
  st.settings.LayerColor = 0x0000FF;
  st.settings.LayerOn = {0, 0, 1, 0, 0, 0, 0};  // radar only
  platform::PictureSurface radar(600, 550, 0xFFFFFF);
  radar.PSet(10, 10, 0x00FF00);
  ASSERT_TRUE(SaveGIF(radar, tmp.file("Loop Images/Set2/file5.gif"), false, 0));

  Form2 form;
  EXPECT_EQ(form.Picture1.BackColor(), 0xFFFFFF);
  EXPECT_EQ(form.Picture2.BackColor(), 0);
  EXPECT_EQ(form.Picture3.Width(), 600);
  EXPECT_TRUE(form.ComposeImageLayers(2).ok());
  EXPECT_TRUE(form.isLoaded());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Picture2.BackColor(), 0x0000FF);  // LayerColor, set by the load
  EXPECT_EQ(form.Picture2.Point(10, 10), 0x00FF00);
  EXPECT_EQ(form.Picture2.Point(11, 10), 0x0000FF);

  // The crop values size the frame that is drawn (the caller resizes Picture2).
  st.geo = {0, 0, 300, 275, 300, 275};
  form.Picture2.Resize(300, 275);
  EXPECT_TRUE(form.ComposeImageLayers(2).ok());
  EXPECT_EQ(form.Picture2.Point(10, 10), 0x00FF00);
  EXPECT_EQ(form.Picture2.Width(), 300);
}

// Between frames the layer surfaces hold no pixels; they keep their sizes and back colours, and
// the next frame comes out as the first.
TEST_F(Form2Test, TheLayerSurfacesGiveTheirMemoryBackBetweenFrames) {
  for (const Long color : {Long{0}, Long{0xC0C0C0}}) {  // the light one uses Picture3 too
    st.settings.LayerColor = color;
    st.settings.LayerOn = {0, 0, 1, 1, 0, 1, 1};
    platform::PictureSurface radar(600, 550, 0xFFFFFF), cities(600, 550, 0);
    radar.PSet(10, 10, 0x00FF00);
    cities.PSet(20, 20, 0xFFFF00);
    ASSERT_TRUE(SaveGIF(radar, tmp.file("Loop Images/Set1/file5.gif"), false, 0));
    ASSERT_TRUE(SaveGIF(radar, tmp.file("Loop Images/Set1/file6.gif"), false, 0));
    ASSERT_TRUE(SaveGIF(radar, tmp.file("Loop Images/file2.gif"), false, 0));
    ASSERT_TRUE(SaveGIF(cities, tmp.file("Loop Images/file4.gif"), false, 0));
    Form2 form;
    form.Load();
    form.Picture2.setBackColor(color);
    ASSERT_TRUE(form.ComposeImageLayers(1).ok());
    const QImage first = form.Picture2.image().copy();
    EXPECT_EQ(form.Picture1.PixelBytes(), 0) << color;
    EXPECT_EQ(form.Picture3.PixelBytes(), 0) << color;
    EXPECT_EQ(form.Picture1.Width(), 600);
    EXPECT_EQ(form.Picture3.Height(), 550);
    EXPECT_EQ(form.Picture2.Point(20, 20), color ? 0x0000FF : 0xFFFF00);  // cities inverted
    ASSERT_TRUE(form.ComposeImageLayers(1).ok());
    EXPECT_EQ(form.Picture2.image(), first) << color;
  }
}

}  // namespace display
