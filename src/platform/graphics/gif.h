#pragma once
// The GIF writer: writes a picture surface as a single-image GIF file with the fixed 256-entry
// colour cube (gif_color_cube.h) and 9-bit LZW data (gif_lzw.h).
//
// Layout: "GIF89a" with UseTrans, else "GIF87a"; the logical screen descriptor (size, 0xF7,
// background 0, aspect 0); the 768-byte colour table; with UseTrans a graphic control extension
// (disposal 2, transparent flag, delay 0, TransIndex); the image descriptor at offset 781 (789
// with UseTrans; packed field 0x07); LZW minimum code size 8; the data sub-blocks; a block
// terminator and the trailer 0x3B.
//
// The file is written beside the target under a temporary name and renamed over it only when
// every byte was written, so a failed save leaves an existing file as it was, and a reader never
// sees a half-written file. No events are dispatched during a save.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace platform {

class GIF {
 public:
  // Raised after every tenth image row with the share of rows done in percent (rounded half to
  // even): 2 at row 10 of 550. Called synchronously; a SaveGIF on the same object from inside it
  // answers false.
  std::function<void(Integer Percents)> Progress;

  // Writes `pic` to sFileName. TransColor (&H00BBGGRR) names the transparent colour with
  // UseTrans; it is mapped onto the cube as the pixels are. False, with no file touched, for an
  // empty picture, one wider or higher than 32767 pixels, or a call while this object is
  // already saving; false, with an existing file kept, when the file cannot be written in full.
  bool SaveGIF(const platform::PictureSurface& pic, const QString& sFileName, bool UseTrans,
               Long TransColor);
  // The same for a picture held as a QImage (any format; alpha is ignored).
  bool SaveGIF(const QImage& pic, const QString& sFileName, bool UseTrans, Long TransColor);

  // The whole file as bytes; empty for a picture that cannot be written (as SaveGIF).
  QByteArray Encode(const QImage& pic, bool UseTrans, Long TransColor);

  bool SaveBusy() const { return saveBusy_; }

 private:
  bool saveBusy_ = false;
};

// The transparent index written for a colour: the cube entry it maps onto.
std::uint8_t TransIndexOf(Long TransColor);

// One writer per call, as the program's callers use it.
bool SaveGIF(const platform::PictureSurface& pic, const QString& sFileName, bool UseTrans,
             Long TransColor);

}  // namespace platform
