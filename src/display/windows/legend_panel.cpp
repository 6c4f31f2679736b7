/*
 * Keeps the legend panel's white surfaces and redraws the panel from the composed legend. Message
 * pictures go out through the showMessage hook, which is skipped when it is empty.
 */
#include "display/windows/legend_panel.h"

#include "display/logic/legend_builtin.h"
#include "display/logic/legend_strip.h"

namespace display {

LegendPanel::LegendPanel(const LegendControls& controls, const app::Settings& settings,
                         ShowMessage showMessage)
    : c_(controls),
      settings_(settings),
      showMessage_(std::move(showMessage)),
      panel_(kPanelWidth, kPanelHeight, 0xFFFFFF),
      work_(kLegendWidth, kLegendHeight, 0xFFFFFF) {
  // The built-in legend pictures are set once here; later calls only show or hide them.
  for (int k = 0; k < kBuiltInLegendCount; ++k) {
    c_.builtInLegends(k).setPicture(BuiltInLegendImage(k));
  }
  panel_.setPicture(LegendPanelBackground());
  c_.panel.setPicture(panel_.image());
}

void LegendPanel::Wire() {
  c_.legendButton.Click = [this] { Command4_Click(); };
}

void LegendPanel::ComposeLegendPanel(const QString& path) {
  // All built-ins are hidden first, so at most the one the result names is visible afterwards.
  for (int k = 0; k < kBuiltInLegendCount; ++k) c_.builtInLegends(k).setVisible(false);
  const Integer product = settings_.ProductIndex;
  const LegendPanelResult r =
      display::ComposeLegendPanel(path, product, panel_, LegendPanelBackground(), work_);
  c_.panel.setPicture(panel_.image());
  if (r.outcome == LegendOutcome::Message && showMessage_) {
    showMessage_(r.message, LegendMessageCaption(1));
  }
  if (r.builtIn) c_.builtInLegends(*r.builtIn).setVisible(true);
}

void LegendPanel::LoadLegendImage(const QString& path, Integer n) {
  if (const auto message = LegendMessagePicture(path, work_); message && showMessage_) {
    showMessage_(*message, LegendMessageCaption(n));
  }
}

void LegendPanel::Command4_Click() {
  platform::PictureBox& panel = c_.panel;
  if (!panel.Visible()) {
    // Puts the right edge 600 twips in from Frame4's right edge and the top 45 below it: Frame4 at
    // Left 1000 and Width 5000 with a 2000-wide panel gives Left 3400.
    panel.Move(c_.miscGroup.Left() + c_.miscGroup.Width() - panel.Width() - 600,
               c_.miscGroup.Top() + c_.miscGroup.Height() + 45, panel.Width(), panel.Height());
    panel.setVisible(true);
  } else {
    panel.setVisible(false);
  }
}

}  // namespace display
