#pragma once
// The pictures of the image controls of one container: each large picture is kept as its
// difference from a reference picture that they share, as long as it differs from it in a
// small part only (the loop's frames in their viewport); otherwise whole, and it becomes the
// reference for the pictures after it. What a control gives back is always the picture it was
// given, pixel for pixel.
#include <QImage>
#include <QObject>

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/graphics/picture_delta.h"

class QWidget;

namespace platform {

class ImagePictures : public QObject {
  Q_OBJECT

 public:
  // A picture as a control holds it.
  struct Held {
    QImage whole;                               // the picture itself, or
    std::shared_ptr<const PictureDelta> delta;  // its difference from a reference
    bool isNull() const { return whole.isNull() && !delta; }
    bool hasAlphaChannel() const;
    QSize size() const;
  };

  // The pictures of the controls in `container` (made the first time).
  static ImagePictures& Of(QWidget* container);

  Held hold(const QImage& picture);
  // The picture again; a picture that comes back to hold() is taken over as it is.
  QImage picture(const Held& held);
  // The picture to paint, valid until the next call. A picture held as a difference is put
  // together in one buffer, from the one painted before where they share their reference.
  const QImage& shown(const Held& held);
  // Bytes written into that buffer so far: what switching the pictures painted has cost.
  std::uint64_t bufferBytesWritten() const { return bufferBytesWritten_; }

 private:
  explicit ImagePictures(QWidget* container);

  QImage reference_;
  QImage buffer_;  // the last picture painted from a difference
  std::shared_ptr<const PictureDelta> inBuffer_;
  std::uint64_t bufferBytesWritten_ = 0;
  // Pictures given out lately, by cache key, with the differences they came from.
  std::deque<std::pair<std::int64_t, std::weak_ptr<const PictureDelta>>> givenOut_;
};

}  // namespace platform
