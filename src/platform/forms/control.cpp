/*
 * Keeps each control property in its own field and pushes it to the Qt widget through
 * applyGeometry, applyColors and applyFont, so the stored twips, colour Longs and font settings
 * stay as they were set. An event filter on the widget turns Qt mouse events into MouseDown,
 * MouseUp and MouseMove, with positions in twips.
 */
#include "platform/forms/control.h"

#include <QMouseEvent>

#include "platform/forms/colors.h"
#include "platform/forms/control_fonts.h"
#include "platform/forms/keys.h"
#include "platform/forms/units.h"

namespace platform {

Control::Control(QWidget* widget, Long backColor, Long foreColor)
    : widget_(widget), backColor_(backColor), foreColor_(foreColor) {
  widget_->installEventFilter(this);
  applyFont();
  applyGeometry();
  widget_->setVisible(true);
}

// widget_ is a QPointer, so it is already null when the container's widget has deleted this child,
// and deleting null does nothing.
Control::~Control() { delete widget_.data(); }

void Control::setLeft(float twips) {
  left_ = twips;
  applyGeometry();
}
void Control::setTop(float twips) {
  top_ = twips;
  applyGeometry();
}
void Control::setWidth(float twips) {
  width_ = twips < 0 ? 0 : twips;
  applyGeometry();
}
void Control::setHeight(float twips) {
  height_ = twips < 0 ? 0 : twips;
  applyGeometry();
}

void Control::Move(float left, float top, float width, float height) {
  left_ = left;
  top_ = top;
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  applyGeometry();
}

void Control::applyGeometry() {
  if (widget_) widget_->setGeometry(TwipsRectToPixels(left_, top_, width_, height_));
}

void Control::setVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void Control::setToolTipText(const QString& text) {
  toolTip_ = text;
  if (widget_) widget_->setToolTip(text);
}

void Control::setBackColor(Long color) {
  backColor_ = color;
  colorsSet_ = true;
  applyColors();
}

void Control::setForeColor(Long color) {
  foreColor_ = color;
  colorsSet_ = true;
  applyColors();
}

void Control::applyColors() {
  // Until code sets a colour, the widget keeps its style's palette; the constructor's colours are
  // only stored.
  if (!widget_ || !colorsSet_) return;
  QPalette palette = widget_->palette();
  // System colours resolve against the parent's palette, or the application default when there is
  // no parent, because the widget's own palette is the one being overwritten.
  const QPalette base = widget_->parentWidget() ? widget_->parentWidget()->palette() : QPalette();
  // A disabled control keeps the style's disabled colours, since only Active and Inactive are set.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, backRole(), ResolveColor(backColor_, base));
    palette.setColor(group, foreRole(), ResolveColor(foreColor_, base));
  }
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void Control::setFontName(const QString& name) {
  fontName_ = name;
  applyFont();
}
void Control::setFontSize(float points) {
  // A size of zero or below keeps the previous size; MakeFont still raises anything under 8 points
  // to 8.
  if (points > 0) fontSize_ = points;
  applyFont();
}
void Control::setFontBold(bool bold) {
  fontBold_ = bold;
  applyFont();
}

void Control::applyFont() {
  if (widget_) widget_->setFont(MakeFont(fontName_, fontSize_, fontBold_));
}

void Control::SetFocus() {
  if (widget_ && widget_->isEnabled()) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return false;
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick) {
    return false;
  }
  const auto* me = static_cast<QMouseEvent*>(event);
  const Integer shift = ShiftFromQt(me->modifiers());
  const auto x = static_cast<Single>(me->position().x() * TwipsPerPixel);
  const auto y = static_cast<Single>(me->position().y() * TwipsPerPixel);
  // The second press of a double click reports as MouseDown like any other press.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    if (MouseDown) MouseDown(ButtonFromQt(me->button()), shift, x, y);
  } else if (type == QEvent::MouseButtonRelease) {
    if (MouseUp) MouseUp(ButtonFromQt(me->button()), shift, x, y);
  } else if (MouseMove) {
    MouseMove(ButtonsFromQt(me->buttons()), shift, x, y);
  }
  // The widget always handles the mouse event as well.
  return false;
}

}  // namespace platform
