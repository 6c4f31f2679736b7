#include "platform/forms/image.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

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

namespace {

// A frame of the loop: a busy ground, and a storm that moves with n.
QImage Frame(int n) {
  QImage image(600, 550, QImage::Format_RGB32);
  for (int y = 0; y < 550; ++y)
    for (int x = 0; x < 600; ++x)
      image.setPixel(x, y, qRgb((x * 3) % 256, (y * 5) % 256, (x ^ y) % 256));
  for (int y = 200; y < 260; ++y)
    for (int x = 100 + 10 * n; x < 160 + 10 * n; ++x) image.setPixel(x, y, qRgb(0, 255, n));
  return image;
}

}  // namespace

TEST(Image, FramesOfOneViewportComeBackPixelForPixelAndTakeLittleRoom) {
  Form form;
  form.setClientSize(9000, 8250);
  ControlArray<Image> frames(1, 20, form);
  for (int n = 1; n <= 20; ++n) frames(n).setPicture(Frame(n));
  qsizetype held = 0;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(frames(n).Picture(), Frame(n)) << n;
    held += frames(n).PictureBytes();
  }
  // One frame whole; the others as what moved.
  EXPECT_LT(held, 2 * Frame(1).sizeInBytes());
  // The loop moves on: each tab takes its neighbour's picture as it is held (no more room),
  // the last a new frame; and once more by way of the pictures themselves.
  for (int n = 1; n < 20; ++n) frames(n).takePicture(frames(n + 1));
  frames(20).setPicture(Frame(21));
  qsizetype shifted = 0;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(frames(n).Picture(), Frame(n + 1)) << n;
    shifted += frames(n).PictureBytes();
  }
  EXPECT_LT(shifted, 2 * Frame(1).sizeInBytes());
  for (int n = 1; n < 20; ++n) frames(n).setPicture(frames(n + 1).Picture());
  frames(20).setPicture(Frame(22));
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(frames(n).Picture(), Frame(n + 2)) << n;
  // From another container the picture itself comes over.
  Form elsewhere;
  Image single(elsewhere);
  single.takePicture(frames(3));
  EXPECT_EQ(single.Picture(), Frame(5));
  // A picture unlike the others is kept whole, and comes back as it is too.
  QImage other(600, 550, QImage::Format_RGB32);
  other.fill(qRgb(1, 2, 3));
  frames(5).setPicture(other);
  EXPECT_EQ(frames(5).Picture(), other);
  EXPECT_EQ(frames(5).PictureBytes(), other.sizeInBytes());
  frames(6).setPicture(QImage());
  EXPECT_TRUE(frames(6).Picture().isNull());
}

TEST(Image, TheFrameShownIsTheFrameSet) {
  Form form;
  form.setClientSize(9000, 8250);
  ControlArray<Image> frames(1, 4, form);
  for (int n = 1; n <= 4; ++n) {
    frames(n).Move(0, 0, 9000, 8250);
    frames(n).setPicture(Frame(n));
    frames(n).setVisible(n == 1);
  }
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto onScreen = [&form](int x, int y) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(form.winId(), x, y, 1, 1)
        .toImage()
        .pixel(0, 0);
  };
  for (const int n : {3, 1, 4, 2, 3}) {
    for (int m = 1; m <= 4; ++m) frames(m).setVisible(m == n);
    QApplication::processEvents();
    QApplication::processEvents();
    for (const int x : {105, 145, 195}) {
      EXPECT_EQ(onScreen(x, 230) & 0xFFFFFF, Frame(n).pixel(x, 230) & 0xFFFFFF) << n << " " << x;
    }
  }
}

namespace {

// The frames as a loop of 20 holds them: the storm's frames, and from frame 12 on a ground of
// another look (frame 12 is kept whole, and the frames after it are held against it).
const QImage& LoopFrame(int n) {
  static std::map<int, QImage> made;
  QImage& frame = made[n];
  if (frame.isNull()) {
    frame = Frame(n);
    if (n >= 12) frame.invertPixels();
  }
  return frame;
}

}  // namespace

// The frame an image control shows, after any order of switches and at every size, is the frame
// it was given; and a switch between two frames held against one reference writes only where
// they differ from it, not the whole frame (a view zoomed in shows a small part of it).
TEST(Image, TheFrameShownAfterAnySwitchesIsTheFrameSetAndASwitchWritesLittle) {
  std::vector<int> forward;  // midway the loop moves on by one, as a new frame arrives
  for (int round = 0; round < 2; ++round)
    for (int n = 1; n <= 20; ++n) forward.push_back(n);
  std::vector<int> rock;
  for (int n = 1; n <= 20; ++n) rock.push_back(n);
  for (int n = 19; n >= 1; --n) rock.push_back(n);
  std::vector<int> shuffled;
  std::mt19937 rng(7);
  for (int k = 0; k < 40; ++k) shuffled.push_back(1 + static_cast<int>(rng() % 20));
  const std::vector<int> steps{2, 2, 3, 2, 12, 13, 11, 14, 1, 20, 19, 5};
  struct Case {
    const char* what;
    const std::vector<int>* order;
    float zoom;
  };
  const Case cases[] = {
      {"forward at zoom 5", &forward, 5.0f},   {"rock at zoom 5", &rock, 5.0f},
      {"shuffled at zoom 5", &shuffled, 5.0f}, {"steps at zoom 1", &steps, 1.0f},
      {"shuffled at zoom 1", &shuffled, 1.0f}, {"rock at zoom 0.6", &rock, 0.6f},
  };
  // Frames held against frame 1 (2 to 11) or against frame 12 (13 to 20); 0 for those held whole.
  const auto reference = [](int frame) {
    return frame >= 2 && frame <= 11 ? 1 : frame >= 13 ? 12 : 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form form;
    form.setClientSize(9000, 8250);
    ControlArray<Image> frames(1, 20, form);
    std::vector<int> holds(21);  // the frame each tab holds
    // The frame drawn by a control that holds it whole, in a form of its own.
    Form plainForm;
    Image plain(plainForm);
    const float w = 9000 * c.zoom;
    const float h = 8250 * c.zoom;
    for (int n = 1; n <= 20; ++n) {
      frames(n).Move(0, 0, w, h);
      frames(n).setPicture(LoopFrame(n));
      frames(n).setVisible(false);
      holds[static_cast<std::size_t>(n)] = n;
    }
    plain.Move(0, 0, w, h);
    form.Show();
    plainForm.Show();
    const ImagePictures& pictures = ImagePictures::Of(frames(1).widget()->parentWidget());
    // Where the storms are, at this size.
    const QRect band(0, static_cast<int>(190 * c.zoom), static_cast<int>(600 * c.zoom),
                     static_cast<int>(80 * c.zoom));
    int shownTab = 1;
    int bufferFrame = 0;  // the frame last put together from its difference, and its bytes
    qsizetype bufferBytes = 0;
    int bounded = 0;
    for (std::size_t k = 0; k < c.order->size(); ++k) {
      const int n = (*c.order)[k];
      if (c.order == &forward && k == 20) {
        for (int m = 1; m < 20; ++m) {
          frames(m).takePicture(frames(m + 1));
          holds[static_cast<std::size_t>(m)] = holds[static_cast<std::size_t>(m) + 1];
        }
        frames(20).setPicture(LoopFrame(1));
        holds[20] = 1;
      }
      const int frame = holds[static_cast<std::size_t>(n)];
      frames(shownTab).setVisible(false);
      frames(n).setVisible(true);
      const std::uint64_t before = pictures.bufferBytesWritten();
      EXPECT_EQ(frames(n).Shown(), LoopFrame(frame)) << "step " << k << ", tab " << n;
      const std::uint64_t written = pictures.bufferBytesWritten() - before;
      if (reference(frame) != 0 && reference(frame) == reference(bufferFrame)) {
        EXPECT_LE(written, static_cast<std::uint64_t>(frames(n).PictureBytes() + bufferBytes))
            << "step " << k << ", frame " << bufferFrame << " to " << frame;
        ++bounded;
      }
      plain.setPicture(LoopFrame(frame));
      EXPECT_EQ(frames(n).widget()->grab(band).toImage(), plain.widget()->grab(band).toImage())
          << "step " << k << ", tab " << n;
      shownTab = n;
      if (reference(frame) != 0) {
        bufferFrame = frame;
        bufferBytes = frames(n).PictureBytes();
      }
    }
    EXPECT_GE(bounded, static_cast<int>(c.order->size()) / 3);
  }
}

}  // namespace platform
