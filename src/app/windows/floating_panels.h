#pragma once
// The floating panels of the main window (legend Picture9, layers Picture10, alternate selector
// Picture13): dragged by their title labels within the client area, closed by their "X" (and
// the layer panel's "Cancel") labels.
#include "app/logic/panel_drag.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/web/browser_control.h"

#include <QObject>
#include <memory>

namespace app {

struct FloatingPanelControls {
  platform::Form& window;                                  // Form1 (its client area)
  platform::PictureBox& legendPanel;                       // Picture9
  platform::Label& legendTitle;                            // Label6
  platform::Label& legendClose;                            // Label5
  platform::PictureBox& layerPanel;                        // Picture10
  platform::Label& layerTitle;                             // Label7
  platform::Label& layerClose;                             // Label4
  platform::Label& layerCancel;                            // Label9
  platform::PictureBox& selectorPanel;                     // Picture13
  platform::ControlArray<platform::Label>& selectorTexts;  // Label11(0..5)
  platform::Label& selectorClose;                          // Label13
  platform::BrowserControl& nationalMap;                   // WebBrowser2
};

class FloatingPanels {
 public:
  explicit FloatingPanels(FloatingPanelControls controls);
  ~FloatingPanels();

  // Wires the handles' mouse events and the close labels, and keeps the panels above the
  // national map, which is raised over the image whenever it is shown.
  void Wire();
  void RaisePanels();

  void Label6_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void Label6_MouseMove(Integer Button, Integer Shift, Single X, Single Y);
  void Label6_MouseUp(Integer Button, Integer Shift, Single X, Single Y);
  void Label7_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void Label7_MouseMove(Integer Button, Integer Shift, Single X, Single Y);
  void Label7_MouseUp(Integer Button, Integer Shift, Single X, Single Y);
  void Label11_MouseDown(int Index, Integer Button, Integer Shift, Single X, Single Y);
  void Label11_MouseMove(int Index, Integer Button, Integer Shift, Single X, Single Y);
  void Label11_MouseUp(int Index, Integer Button, Integer Shift, Single X, Single Y);
  void Label5_Click();
  void Label4_Click();
  void Label9_Click();
  void Label13_Click();

  const PanelDrag& legendDrag() const { return legend_; }

 private:
  // The point (X, Y) twips of `label` in the window's client area.
  PanelPosition toClient(const platform::Label& label, Single X, Single Y) const;
  void down(PanelDrag& drag, platform::PictureBox& panel, const platform::Label& label, Single X,
            Single Y);
  void move(const PanelDrag& drag, platform::PictureBox& panel, const platform::Label& label,
            Single X, Single Y, Single width, Single height);

  FloatingPanelControls c_;
  PanelDrag legend_;    // Picture9 by Label6
  PanelDrag layers_;    // Picture10 by Label7
  PanelDrag selector_;  // Picture13 by the Label11 array
  std::unique_ptr<QObject> stacking_;
};

}  // namespace app
