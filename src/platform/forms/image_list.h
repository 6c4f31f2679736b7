#pragma once
// An image list: small pictures numbered from 1, handed to other controls (status-bar panels).
#include <QImage>
#include <vector>

namespace platform {

class ImageList {
 public:
  void Add(const QImage& picture) { images_.push_back(picture); }
  int Count() const { return static_cast<int>(images_.size()); }
  // Picture `index` (1 to Count); a null image for any other index.
  QImage ListImages(int index) const {
    return index >= 1 && index <= Count() ? images_[static_cast<size_t>(index - 1)] : QImage();
  }

 private:
  std::vector<QImage> images_;
};

}  // namespace platform
