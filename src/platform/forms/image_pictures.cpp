#include "platform/forms/image_pictures.h"

#include <QWidget>

namespace platform {

namespace {

// A picture is kept as a difference when at most this share of its pixels differ.
constexpr double kMostDiffering = 0.25;
// Smaller pictures are kept whole: their difference would save little.
constexpr qint64 kLeastPixels = 64 * 64;
constexpr std::size_t kRemembered = 48;

bool Worthwhile(const QImage& picture) {
  return picture.format() == QImage::Format_RGB32 &&
         static_cast<qint64>(picture.width()) * picture.height() >= kLeastPixels;
}

}  // namespace

bool ImagePictures::Held::hasAlphaChannel() const {
  return delta ? delta->Reference().hasAlphaChannel() : whole.hasAlphaChannel();
}

QSize ImagePictures::Held::size() const { return delta ? delta->Size() : whole.size(); }

ImagePictures::ImagePictures(QWidget* container) : QObject(container) {}

ImagePictures& ImagePictures::Of(QWidget* container) {
  if (auto* found = container->findChild<ImagePictures*>(QString(), Qt::FindDirectChildrenOnly))
    return *found;
  return *new ImagePictures(container);
}

ImagePictures::Held ImagePictures::hold(const QImage& picture) {
  Held held;
  if (picture.isNull()) return held;
  for (const auto& [key, delta] : givenOut_) {
    if (key != picture.cacheKey()) continue;
    if (auto same = delta.lock()) {
      held.delta = std::move(same);
      return held;
    }
  }
  if (Worthwhile(picture)) {
    if (auto delta = PictureDelta::Make(picture, reference_, kMostDiffering)) {
      held.delta = std::make_shared<const PictureDelta>(std::move(*delta));
      return held;
    }
    reference_ = picture;  // the pictures after it are likely to be like it
  }
  held.whole = picture;
  return held;
}

QImage ImagePictures::picture(const Held& held) {
  if (!held.delta) return held.whole;
  QImage out = held.delta->Expand();
  givenOut_.emplace_back(out.cacheKey(), held.delta);
  if (givenOut_.size() > kRemembered) givenOut_.pop_front();
  return out;
}

const QImage& ImagePictures::shown(const Held& held) {
  if (!held.delta) return held.whole;
  if (inBuffer_ != held.delta) {
    // From the picture painted before: only where the two differ from their reference.
    bufferBytesWritten_ += held.delta->ExpandInto(buffer_, inBuffer_.get());
    inBuffer_ = held.delta;
  }
  return buffer_;
}

}  // namespace platform
