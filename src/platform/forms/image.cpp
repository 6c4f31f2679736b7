#include "platform/forms/image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/colors.h"
#include "platform/forms/uncovered_clip.h"

#include <utility>

namespace platform {

namespace {
class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* parent, Image* image) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_NoSystemBackground);
    // The viewport's scroll bars lie over the loop's images: a new frame need not repaint them.
    new UncoveredClip(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QImage& picture = image_->Shown();
    if (picture.isNull()) return;
    QPainter painter(this);
    if (image_->Stretch()) {
      // A picture drawn smaller is averaged down (once per picture and size), or thin lines and
      // letters drop out; one drawn larger keeps its pixels sharp.
      const bool shrunk = width() < picture.width() || height() < picture.height();
      if (shrunk && (shrunkFrom_ != picture.cacheKey() || shrunk_.size() != size())) {
        shrunk_ = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shrunkFrom_ = picture.cacheKey();
      }
      const QImage& drawn = shrunk ? shrunk_ : picture;
      // One rectangle of the region at a time: a stretch clipped to a plain rectangle takes
      // the painter's quick scaling, a region of several rectangles its slow general path.
      for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(rect(), drawn);
      }
    } else {
      painter.drawImage(QPoint(0, 0), picture);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && image_->Click) image_->Click();
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && image_->DblClick) image_->DblClick();
  }

 private:
  Image* image_;
  bool pressed_ = false;
  QImage shrunk_;          // the picture averaged down to the control's size
  qint64 shrunkFrom_ = 0;  // the picture it was made from
};
}  // namespace

Image::Image(Container& parent)
    : Control(new ImageWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {}

ImagePictures& Image::pictures() const { return ImagePictures::Of(widget()->parentWidget()); }

QImage Image::Picture() const { return pictures().picture(picture_); }

const QImage& Image::Shown() const { return pictures().shown(picture_); }

qsizetype Image::PictureBytes() const {
  return picture_.delta ? static_cast<qsizetype>(picture_.delta->bytes())
                        : picture_.whole.sizeInBytes();
}

void Image::setPicture(const QImage& picture) { setHeldPicture(holdPicture(picture)); }

ImagePictures::Held Image::holdPicture(const QImage& picture) const {
  return pictures().hold(picture);
}

void Image::setHeldPicture(ImagePictures::Held held) {
  picture_ = std::move(held);
  updateOpacity();
  widget()->update();
}

void Image::takePicture(const Image& from) {
  if (&from.pictures() != &pictures()) {
    setPicture(from.Picture());
    return;
  }
  picture_ = from.picture_;
  updateOpacity();
  widget()->update();
}

void Image::setStretch(bool on) {
  stretch_ = on;
  updateOpacity();
  widget()->update();
}

void Image::updateOpacity() {
  // A stretched picture without transparency covers the whole control, so what lies behind it
  // need not be painted first.
  const bool opaque = stretch_ && !picture_.isNull() && !picture_.hasAlphaChannel();
  widget()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

}  // namespace platform
