#pragma once
// The image-set commands' share of Form1's controls, built here for the shell and for the tests
// that drive the commands on a bare Form1Controls.
#include "app/form1_controls/form1_controls.h"
#include "app/windows/deferred_timer.h"
#include "sets/windows/set_commands.h"

namespace shell {

inline sets::SetControls SetControlsOf(app::Form1Controls& f, app::DeferredTimer& deferred) {
  return {.form1 = f,
          .countDown = f.Text2,
          .interval = f.Text4,
          .statusNote = f.Text5,
          .fitToImage = f.Check5,
          .shutDownRestart = f.Command7,
          .pauseResume = f.Command9,
          .statusBar = f.StatusBar1,
          .modePictures = f.ImageList1,
          .downloadStep = f.Timer3,
          .loop = f.Timer4,
          .deferred = deferred,
          .tabs = f.TabStrip1,
          .tabImages = f.Image1,
          .skipBoxes = f.Check4,
          .stampStrips = f.Picture8,
          .deleteChecked = f.mnuDelete,
          .reloadCurrentSet = f.mnuReOpenCurrSet,
          .setsWindow = f.mnuOpenSetWind,
          .save = f.mnuSave,
          .openSet = f.mnuOpenSet,
          .saveSetAs = f.mnuSaveSet,
          .deleteSet = f.mnuDeleteSet,
          .deleteAbove = f.mnuReset};
}

}  // namespace shell
