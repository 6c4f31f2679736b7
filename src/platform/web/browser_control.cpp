/*
 * Puts a page view on the control's widget as a child and keeps it covering the whole widget,
 * refitting it on every resize through an event filter.
 */
#include "platform/web/browser_control.h"

#include <QEvent>
#include <QWidget>

namespace platform {

BrowserControl::BrowserControl(Container& parent)
    : Control(new QWidget(parent.containerWidget()), 0xFFFFFF, 0) {
  setBackColor(0xFFFFFF);
}

BrowserControl::~BrowserControl() = default;

void BrowserControl::setPageView(QWidget* view) {
  // A replaced view is only detached from the control, not deleted.
  if (view_ && view_ != view) view_->setParent(nullptr);
  view_ = view;
  if (!view_ || !widget()) return;
  view_->setParent(widget());
  widget()->installEventFilter(this);
  fitView();
  view_->show();
}

bool BrowserControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::Resize) fitView();
  return Control::eventFilter(watched, event);
}

void BrowserControl::fitView() {
  if (view_ && widget()) view_->setGeometry(widget()->rect());
}

}  // namespace platform
