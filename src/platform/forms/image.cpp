#include "platform/forms/image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/colors.h"

namespace platform {

namespace {
class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* parent, Image* image) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& picture = image_->Picture();
    if (picture.isNull()) return;
    QPainter painter(this);
    if (image_->Stretch()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.drawImage(rect(), picture);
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
};
}  // namespace

Image::Image(Container& parent)
    : Control(new ImageWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {}

void Image::setPicture(const QImage& picture) {
  picture_ = picture;
  widget()->update();
}

void Image::setStretch(bool on) {
  stretch_ = on;
  widget()->update();
}

}  // namespace platform
