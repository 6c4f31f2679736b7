#include "platform/forms/image.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"

namespace platform {

TEST(Image, StretchesItsPictureOverItsSize) {
  Form form;
  form.setClientSize(3000, 3000);
  Image image(form);
  image.Move(150, 150, 1500, 750);  // 100 x 50 pixels
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(QColor(200, 0, 0));
  image.setPicture(picture);
  form.Show();
  const QImage shot = form.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(10 + 99, 10 + 49)), QColor(200, 0, 0));
  EXPECT_NE(QColor(shot.pixel(10 + 100, 10 + 50)), QColor(200, 0, 0));
}

TEST(Image, ArrayElementsReportClicksWithTheirIndex) {
  Form form;
  ControlArray<Image> images(1, 3, form);
  std::vector<int> clicked;
  images.forEach([&](int index, Image& image) {
    image.Move(0, 600 * static_cast<float>(index), 600, 600);
    image.Click = [&clicked, index] { clicked.push_back(index); };
  });
  form.Show();
  QTest::mouseClick(images(2).widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(images(3).widget(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicked, (std::vector<int>{2}));
  EXPECT_EQ(images.LBound(), 1);
  EXPECT_EQ(images.UBound(), 3);
  EXPECT_THROW(images(4), std::out_of_range);
}

}  // namespace platform
