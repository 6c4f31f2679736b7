#include "display/windows/form2.h"

#include "app/state/app_state.h"
#include "platform/graphics/gif.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace display {

TEST(Form2, HiddenWorkWindowComposesFromTheSharedVariables) {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  testsupport::TempDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkpath("Loop Images/Set2"));
  st.paths.UserAppDir = tmp.path();
  st.paths.LoopSetPath = tmp.path() + "/Loop Images/Set";
  st.settings.LayerColor = 0x0000FF;
  st.settings.LayerOn = {0, 0, 1, 0, 0, 0, 0};  // radar only
  platform::PictureSurface radar(600, 550, 0xFFFFFF);
  radar.PSet(10, 10, 0x00FF00);
  ASSERT_TRUE(SaveGIF(radar, tmp.file("Loop Images/Set2/file5.gif"), false, 0));

  Form2 form;
  EXPECT_EQ(form.Picture1.BackColor(), 0xFFFFFF);
  EXPECT_EQ(form.Picture2.BackColor(), 0);
  EXPECT_EQ(form.Picture3.Width(), 600);
  EXPECT_FALSE(form.ComposeImageLayers(2));
  EXPECT_TRUE(form.isLoaded());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Picture2.BackColor(), 0x0000FF);  // LayerColor, set by the load
  EXPECT_EQ(form.Picture2.Point(10, 10), 0x00FF00);
  EXPECT_EQ(form.Picture2.Point(11, 10), 0x0000FF);

  // The crop values size the frame that is drawn (the caller resizes Picture2).
  st.geo = {0, 0, 300, 275, 300, 275};
  form.Picture2.Resize(300, 275);
  EXPECT_FALSE(form.ComposeImageLayers(2));
  EXPECT_EQ(form.Picture2.Point(10, 10), 0x00FF00);
  EXPECT_EQ(form.Picture2.Width(), 300);
}

}  // namespace display
