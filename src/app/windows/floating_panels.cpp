/*
 * Lets the legend, layer and selector panels be dragged by their title labels and hidden by their
 * close labels, while staying stacked above the national map. Each panel has its own PanelDrag
 * state. A press records the pointer and the panel's place in window coordinates, and each move
 * asks PanelDragMove for a new place within the window's scale size. A release ends the drag. One
 * event filter raises the panels whenever a watched widget shows or changes its stacking order.
 */
#include "app/windows/floating_panels.h"

#include <QEvent>
#include <QWidget>

#include "platform/forms/units.h"

namespace app {

namespace {

// A click: the left button released over the label it was pressed on.
platform::MouseHandler ClickOf(const platform::Label& label, std::function<void()> click) {
  // The label is captured by reference, so it must outlive the handler; the bounds are half-open
  // in the label's own twips, so a release at X equal to Width counts as outside.
  return [&label, click](Integer Button, Integer, Single X, Single Y) {
    if (Button == 1 && X >= 0 && Y >= 0 && X < label.Width() && Y < label.Height()) click();
  };
}

// Raises the panels whenever a panel shows or the map changes its place in the stack.
class PanelStacking : public QObject {
 public:
  explicit PanelStacking(FloatingPanels& panels) : panels_(panels) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) {
      // raising_ blocks re-entry: raise() can itself deliver ZOrderChange to a watched panel,
      // which would call RaisePanels again while it runs.
      if (!raising_) {
        raising_ = true;
        panels_.RaisePanels();
        raising_ = false;
      }
    }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
  }

 private:
  FloatingPanels& panels_;
  bool raising_ = false;
};

}  // namespace

FloatingPanels::FloatingPanels(FloatingPanelControls controls)
    : c_(controls), stacking_(std::make_unique<PanelStacking>(*this)) {}

FloatingPanels::~FloatingPanels() {
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &c_.legendPanel, &c_.layerPanel, &c_.selectorPanel, &c_.nationalMap}) {
    // The filter is removed before stacking_ is destroyed, so a widget that outlives the panels
    // does not call into a deleted object.
    if (QWidget* w = c->widget()) w->removeEventFilter(stacking_.get());
  }
}

void FloatingPanels::RaisePanels() {
  // The national map is watched but not raised, so the panels end above it; the selector is raised
  // last and ends on top.
  for (platform::PictureBox* panel : {&c_.legendPanel, &c_.layerPanel, &c_.selectorPanel}) {
    if (QWidget* w = panel->widget()) w->raise();
  }
}

void FloatingPanels::Wire() {
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &c_.legendPanel, &c_.layerPanel, &c_.selectorPanel, &c_.nationalMap}) {
    if (QWidget* w = c->widget()) w->installEventFilter(stacking_.get());
  }
  RaisePanels();
  c_.legendTitle.MouseDown = [this](Integer b, Integer s, Single x, Single y) {
    Label6_MouseDown(b, s, x, y);
  };
  c_.legendTitle.MouseMove = [this](Integer b, Integer s, Single x, Single y) {
    Label6_MouseMove(b, s, x, y);
  };
  c_.legendTitle.MouseUp = [this](Integer b, Integer s, Single x, Single y) {
    Label6_MouseUp(b, s, x, y);
  };
  c_.layerTitle.MouseDown = [this](Integer b, Integer s, Single x, Single y) {
    Label7_MouseDown(b, s, x, y);
  };
  c_.layerTitle.MouseMove = [this](Integer b, Integer s, Single x, Single y) {
    Label7_MouseMove(b, s, x, y);
  };
  c_.layerTitle.MouseUp = [this](Integer b, Integer s, Single x, Single y) {
    Label7_MouseUp(b, s, x, y);
  };
  // All six selector labels, 0 to 5, drag the one selector panel through the shared selector_
  // state.
  for (int i = 0; i <= 5; ++i) {
    platform::Label& label = c_.selectorTexts(i);
    label.MouseDown = [this, i](Integer b, Integer s, Single x, Single y) {
      Label11_MouseDown(i, b, s, x, y);
    };
    label.MouseMove = [this, i](Integer b, Integer s, Single x, Single y) {
      Label11_MouseMove(i, b, s, x, y);
    };
    label.MouseUp = [this, i](Integer b, Integer s, Single x, Single y) {
      Label11_MouseUp(i, b, s, x, y);
    };
  }
  c_.legendClose.MouseUp = ClickOf(c_.legendClose, [this] { Label5_Click(); });
  c_.layerClose.MouseUp = ClickOf(c_.layerClose, [this] { Label4_Click(); });
  c_.layerCancel.MouseUp = ClickOf(c_.layerCancel, [this] { Label9_Click(); });
  c_.selectorClose.MouseUp = ClickOf(c_.selectorClose, [this] { Label13_Click(); });
}

PanelPosition FloatingPanels::toClient(const platform::Label& label, Single X, Single Y) const {
  QWidget* w = label.widget();
  if (!w) return {X, Y};
  // Goes to pixels for mapTo and back to twips, so the result is in window twips rounded to whole
  // pixels; with no widget, the label-relative point is returned unchanged.
  const QPoint p =
      w->mapTo(&c_.window, QPoint(platform::TwipsToPixels(X), platform::TwipsToPixels(Y)));
  return {static_cast<Single>(p.x() * platform::TwipsPerPixel),
          static_cast<Single>(p.y() * platform::TwipsPerPixel)};
}

void FloatingPanels::down(PanelDrag& drag, platform::PictureBox& panel,
                          const platform::Label& label, Single X, Single Y) {
  // The pointer is kept in window coordinates because the label moves with the panel, and
  // label-relative points would shift during the drag.
  PanelDragDown(drag, toClient(label, X, Y), {panel.Left(), panel.Top()});
}

void FloatingPanels::move(const PanelDrag& drag, platform::PictureBox& panel,
                          const platform::Label& label, Single X, Single Y, Single width,
                          Single height) {
  const std::optional<PanelPosition> to = PanelDragMove(
      drag, toClient(label, X, Y), width, height, c_.window.ScaleWidth(), c_.window.ScaleHeight());
  // An empty answer leaves the panel where it is; width and height are always kept.
  if (to) panel.Move(to->Left, to->Top, panel.Width(), panel.Height());
}

void FloatingPanels::Label6_MouseDown(Integer, Integer, Single X, Single Y) {
  down(legend_, c_.legendPanel, c_.legendTitle, X, Y);
}
void FloatingPanels::Label6_MouseMove(Integer, Integer, Single X, Single Y) {
  // The fixed Picture9 sizes, not the panel's current size, bound the move.
  move(legend_, c_.legendPanel, c_.legendTitle, X, Y, Picture9Width, Picture9Height);
}
void FloatingPanels::Label6_MouseUp(Integer, Integer, Single, Single) { PanelDragUp(legend_); }

void FloatingPanels::Label7_MouseDown(Integer, Integer, Single X, Single Y) {
  down(layers_, c_.layerPanel, c_.layerTitle, X, Y);
}
void FloatingPanels::Label7_MouseMove(Integer, Integer, Single X, Single Y) {
  move(layers_, c_.layerPanel, c_.layerTitle, X, Y, Picture10Width, Picture10Height);
}
void FloatingPanels::Label7_MouseUp(Integer, Integer, Single, Single) { PanelDragUp(layers_); }

void FloatingPanels::Label11_MouseDown(int Index, Integer, Integer, Single X, Single Y) {
  down(selector_, c_.selectorPanel, c_.selectorTexts(Index), X, Y);
}
void FloatingPanels::Label11_MouseMove(int Index, Integer, Integer, Single X, Single Y) {
  move(selector_, c_.selectorPanel, c_.selectorTexts(Index), X, Y, Picture13Width, Picture13Height);
}
void FloatingPanels::Label11_MouseUp(int, Integer, Integer, Single, Single) {
  PanelDragUp(selector_);
}

void FloatingPanels::Label5_Click() { c_.legendPanel.setVisible(false); }
void FloatingPanels::Label4_Click() { c_.layerPanel.setVisible(false); }
// Cancel hides the layer panel just as its close label does.
void FloatingPanels::Label9_Click() { c_.layerPanel.setVisible(false); }
void FloatingPanels::Label13_Click() { c_.selectorPanel.setVisible(false); }

}  // namespace app
