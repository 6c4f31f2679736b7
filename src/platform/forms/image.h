#pragma once
// An image control: shows its Picture over whatever lies behind it (it has no background of its
// own), stretched to the control's size while Stretch is on, else at its own size from the
// top-left corner. A picture stretched smaller than its size is drawn smoothed. Click and DblClick
// run on the left button; the mouse events of Control too.
// Large pictures of the controls in one container are held as their differences from one
// another (image_pictures.h); Picture() gives back the picture set, pixel for pixel.
#include <QImage>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"
#include "platform/forms/image_pictures.h"

namespace platform {

class Image : public Control {
  Q_OBJECT

 public:
  explicit Image(Container& parent);

  QImage Picture() const;
  // The picture as painted: valid until the next call for a control of the same container.
  const QImage& Shown() const;
  // Bytes this control holds for its picture (a picture kept whole counts whole, though it may
  // be shared; a difference counts its own bytes only).
  qsizetype PictureBytes() const;
  void setPicture(const QImage& picture);
  // The picture held as this control would hold it (as a difference from the other pictures of
  // its container, where it can be), to be put in later with setHeldPicture: pictures made
  // before any of them is put in then take little room meanwhile.
  ImagePictures::Held holdPicture(const QImage& picture) const;
  void setHeldPicture(ImagePictures::Held held);
  // Takes the picture of another image control, as that one holds it (the loop's shift hands
  // each frame on to its neighbour without putting it together first).
  void takePicture(const Image& from);
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);

  Event<void()> Click;
  Event<void()> DblClick;

 private:
  void updateOpacity();
  ImagePictures& pictures() const;

  ImagePictures::Held picture_;
  bool stretch_ = true;
};

}  // namespace platform
