#include "display/windows/legend_panel.h"

#include "app/state/app_state.h"
#include "display/logic/legend_builtin.h"
#include "display/logic/legend_strip.h"

namespace display {

LegendPanel::LegendPanel(app::Form1Controls& form, ShowMessage showMessage)
    : form_(form),
      showMessage_(std::move(showMessage)),
      panel_(kPanelWidth, kPanelHeight, 0xFFFFFF),
      work_(kLegendWidth, kLegendHeight, 0xFFFFFF) {
  for (int k = 0; k < kBuiltInLegendCount; ++k) {
    form_.Image4(k).setPicture(BuiltInLegendImage(k));
  }
  panel_.setPicture(LegendPanelBackground());
  form_.Picture9.setPicture(panel_.image());
}

void LegendPanel::Wire() {
  form_.Command4.Click = [this] { Command4_Click(); };
}

void LegendPanel::ComposeLegendPanel(const QString& path) {
  for (int k = 0; k < kBuiltInLegendCount; ++k) form_.Image4(k).setVisible(false);
  const Integer product = app::State().settings.ProductIndex;
  const LegendPanelResult r =
      display::ComposeLegendPanel(path, product, panel_, LegendPanelBackground(), work_);
  form_.Picture9.setPicture(panel_.image());
  if (r.outcome == LegendOutcome::Message && showMessage_) {
    showMessage_(r.message, LegendMessageCaption(1));
  }
  if (r.builtIn) form_.Image4(*r.builtIn).setVisible(true);
}

void LegendPanel::LoadLegendImage(const QString& path, Integer n) {
  if (const auto message = LegendMessagePicture(path, work_); message && showMessage_) {
    showMessage_(*message, LegendMessageCaption(n));
  }
}

void LegendPanel::Command4_Click() {
  platform::PictureBox& panel = form_.Picture9;
  if (!panel.Visible()) {
    panel.Move(form_.Frame4.Left() + form_.Frame4.Width() - panel.Width() - 600,
               form_.Frame4.Top() + form_.Frame4.Height() + 45, panel.Width(), panel.Height());
    panel.setVisible(true);
  } else {
    panel.setVisible(false);
  }
}

}  // namespace display
