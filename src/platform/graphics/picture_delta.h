#pragma once
// A picture kept as its difference from a reference picture of the same size and format: the
// runs of each row where its pixels differ, with those pixels. The loop's frames differ from
// each other only where the weather moved, so a frame held this way takes a small part of its
// own size, and comes out pixel for pixel as it went in.
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class PictureDelta {
 public:
  // The difference of `picture` from `reference`; nothing when they differ in size or format,
  // are not 32-bit pictures, or differ in more than `maxShare` (0 to 1) of their pixels.
  static std::optional<PictureDelta> Make(const QImage& picture, const QImage& reference,
                                          double maxShare);

  // The picture again (a new image).
  QImage Expand() const;
  // The picture into `out`, which takes the reference's size and format if it has others. When
  // `out` holds the picture of `inOut`, a difference from the same reference, only the pixels
  // where either of the two differs from the reference are written. Answers the bytes written.
  std::size_t ExpandInto(QImage& out, const PictureDelta* inOut = nullptr) const;
  // Whether both are differences from the same reference picture.
  bool SharesReference(const PictureDelta& other) const;

  const QImage& Reference() const { return reference_; }
  QSize Size() const { return reference_.size(); }
  // Bytes held besides the reference.
  std::size_t bytes() const;

 private:
  struct Run {
    std::int32_t row;
    std::int32_t begin;  // first pixel of the run in its row
    std::int32_t end;    // one past the last
  };
  // This picture's own pixels into the picture at `bits`, rows `stride` bytes apart.
  std::size_t WriteRuns(uchar* bits, std::size_t stride) const;

  QImage reference_;  // shared, never written
  std::vector<Run> runs_;
  std::vector<QRgb> pixels_;  // the pixels of the runs, one after the other
};

}  // namespace platform
