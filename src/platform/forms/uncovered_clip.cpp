/*
 * Keeps the widget's mask equal to its rectangle minus every visible, opaque, non-window sibling
 * stacked above it. The constructor installs this object as event filter on the widget, its parent
 * and each existing sibling, and siblings added later are hooked from the parent's ChildAdded.
 * Every relevant event leads to refresh, which rebuilds the covered region from scratch and sets
 * or clears the mask only when the result differs from the current one. No event is ever consumed:
 * each branch of the filter returns false.
 */
#include "platform/forms/uncovered_clip.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Opaque either because the widget paints every pixel itself, or because it fills its own
// background with an opaque brush that WA_NoSystemBackground does not switch off.
bool PaintsAllOfItself(const QWidget* w) {
  if (w->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
  return w->autoFillBackground() && !w->testAttribute(Qt::WA_NoSystemBackground) &&
         w->palette().brush(w->backgroundRole()).isOpaque();
}

bool ChangesPlaceOrStacking(QEvent::Type type) {
  return type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
         type == QEvent::Resize || type == QEvent::ZOrderChange;
}

}  // namespace

UncoveredClip::UncoveredClip(QWidget* widget) : QObject(widget), widget_(widget) {
  widget_->installEventFilter(this);
  if (QWidget* parent = widget_->parentWidget()) parent->installEventFilter(this);
  watchSiblings();
}

void UncoveredClip::watchSiblings() {
  QWidget* parent = widget_->parentWidget();
  if (!parent) return;
  for (QObject* child : parent->children()) {
    if (child != widget_ && child->isWidgetType()) child->installEventFilter(this);
  }
}

bool UncoveredClip::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == widget_) {
    if (type == QEvent::ParentChange) {
      // After a reparent the new parent and its children are watched as well, so later changes
      // among the new siblings reach refresh.
      if (QWidget* parent = widget_->parentWidget()) parent->installEventFilter(this);
      watchSiblings();
    }
    // Shown: the clip must be in place before the widget marks its area for painting.
    if (type == QEvent::Show || type == QEvent::ParentChange) {
      refresh(true);
    } else if (ChangesPlaceOrStacking(type)) {
      refresh(false);
    }
    return false;
  }
  if (watched == widget_->parentWidget()) {
    if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (type == QEvent::ChildAdded && child != widget_ && child->isWidgetType())
        child->installEventFilter(this);
      refresh(false);
    }
    return false;
  }
  // Any other watched object is a sibling, and only its place, size, visibility or stacking can
  // change what covers the widget.
  if (ChangesPlaceOrStacking(type)) refresh(false);
  return false;
}

void UncoveredClip::refresh(bool evenIfHidden) {
  QWidget* parent = widget_->parentWidget();
  // A hidden widget marks nothing for painting: its clip is brought up to date when it shows.
  if (!parent || (widget_->isHidden() && !evenIfHidden)) return;
  const QObjectList& children = parent->children();
  QRegion covered;
  // Children later in the parent's list are stacked above the widget, so the loop starts just
  // after it; if the widget is not in the list, indexOf gives -1, i starts at 0 and the i > 0 test
  // ends the loop at once.
  for (qsizetype i = children.indexOf(widget_) + 1; i > 0 && i < children.size(); ++i) {
    auto* w = qobject_cast<QWidget*>(children[i]);
    if (!w || w->isHidden() || w->isWindow() || !PaintsAllOfItself(w)) continue;
    QRegion area(w->geometry());
    if (!w->mask().isEmpty()) area &= w->mask().translated(w->pos());
    covered += area;
  }
  // Sibling areas are in parent coordinates; shifting by the widget's position and keeping the
  // overlap gives its own: a widget at (10,10) of 100 x 100 and a bar at (95,10) of 15 x 100 leave
  // columns 85 to 99 covered.
  covered = covered.translated(-widget_->pos()) & QRegion(widget_->rect());
  // When nothing is covered, the mask is cleared rather than set to the full rectangle.
  const QRegion mask = covered.isEmpty() ? QRegion() : QRegion(widget_->rect()) - covered;
  if (mask == widget_->mask()) return;
  if (mask.isEmpty()) {
    widget_->clearMask();
  } else {
    widget_->setMask(mask);
  }
}

}  // namespace platform
