#pragma once
// Keeps a widget clipped to the part of it that no opaque sibling above it covers. A widget
// under such siblings (an image under the scroll bars of its viewport) then never makes them
// repaint when it changes, shows or hides: the area it gives up is painted by the siblings in
// any case, so the screen is the same.
//
// The clip follows the widget's own place and size, and every show, hide, move, resize and
// restacking of its siblings. Opaque: a sibling that paints every pixel of its rectangle
// (WA_OpaquePaintEvent, or an opaque background it fills itself).
#include <QObject>
#include <QRegion>

class QWidget;

namespace platform {

class UncoveredClip : public QObject {
 public:
  // Clips `widget` from now on; the object belongs to the widget.
  explicit UncoveredClip(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh(bool evenIfHidden);
  void watchSiblings();

  QWidget* widget_;
};

}  // namespace platform
