/*
 * Loads a frame's legend onto a 600 x 550 work surface and reads one pixel near its lower right
 * corner. If that pixel is black, the picture is a server message; otherwise the product's scale
 * strip is cut onto the panel, with the pixel's colour as transparent. ComposeLegendPanel chooses
 * among cut, missing, message and error for the panel. LegendMessagePicture repeats the same load
 * and test to answer only the message picture. When the file loads, the work surface keeps the
 * legend afterwards.
 */
#include "display/logic/legend_strip.h"

#include "app/logic/utilities.h"
#include "display/logic/display_log.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/load_picture.h"

namespace display {

namespace {

// Loads the legend over the work surface; the decoded picture, or why not.
platform::Result<QImage> LoadLegend(const QString& path, platform::PictureSurface& work) {
  // The surface is given the legend's size before loading, so the sample point and strip
  // coordinates refer to a 600 x 550 surface.
  if (work.Width() != kLegendWidth || work.Height() != kLegendHeight) {
    work.Resize(kLegendWidth, kLegendHeight);
  }
  // The file is decoded over the surface's current back colour. On failure the loader's error is
  // answered, and the surface is neither cleared nor given a new picture.
  const platform::LoadedPicture loaded = platform::LoadPictureFile(path, work.BackColor());
  if (!loaded.ok()) return platform::Failure{loaded.error};
  // The surface is cleared and given the new picture only after a successful decode.
  work.Cls();
  work.setPicture(loaded.image);
  return loaded.image;
}

Long Sample(const platform::PictureSurface& work) {
  // The sample is read from the surface after loading, not from the decoded image.
  const QPoint p = LegendSamplePoint(work.Width(), work.Height());
  return work.Point(p.x(), p.y());
}

}  // namespace

std::optional<LegendStrip> LegendStripFor(Integer productIndex) {
  switch (productIndex) {
    case 0:
    case 1:
    case 6:
      // The long strip is 36 x 306 from (562, 242) and goes to (14, 7) in the panel; the short one
      // is 221 tall from y 327 and goes 49 down. Both end at legend row 548.
      return LegendStrip{QRect(562, 242, 36, 306), QPoint(14, 7)};
    case 2:
    case 3:
    case 4:
    case 5:
      return LegendStrip{QRect(562, 327, 36, 221), QPoint(14, 49)};
    default:
      return std::nullopt;
  }
}

std::optional<int> BuiltInLegendIndex(Integer productIndex) {
  if (productIndex == 0 || productIndex == 1 || productIndex == 6) return 0;
  if (productIndex >= 2 && productIndex <= 5) return productIndex - 1;
  return std::nullopt;
}

// Four in from each edge, e.g. (596, 546) for 600 x 550.
QPoint LegendSamplePoint(int width, int height) { return QPoint(width - 4, height - 4); }

QString LegendMessageCaption(int n) {
  return QStringLiteral("Cumulor - Legend Message - Image ") + QString::number(n);
}

LegendPanelResult ComposeLegendPanel(const QString& path, Integer productIndex,
                                     platform::PictureSurface& panel, const QImage& background,
                                     platform::PictureSurface& work) {
  LegendPanelResult out;
  // The panel is cleared first, so every outcome starts from a blank panel, with the background as
  // its picture when one is given.
  panel.Cls();
  if (!background.isNull()) panel.setPicture(background);

  // Any non-zero FileMissing answer counts as missing, and no load is tried.
  if (app::FileMissing(path) != 0) {
    out.outcome = LegendOutcome::Missing;
  } else if (const auto picture = LoadLegend(path, work); !picture) {
    // The panel falls back to the built-in legend; the user is not told.
    qCWarning(lcDisplay) << "legend" << path << "not shown:" << picture.error();
    out.outcome = LegendOutcome::Error;
  } else {
    // The sample colour serves twice: black marks a message, and any other colour is the strip's
    // transparent colour.
    const Long c = Sample(work);
    if (IsLegendMessage(c)) {
      out.outcome = LegendOutcome::Message;
      out.message = *picture;
    } else {
      out.outcome = LegendOutcome::Cut;
      // A product outside 0..6 still counts as Cut, but no strip is drawn and no built-in index is
      // set.
      if (const auto strip = LegendStripFor(productIndex)) {
        const QRect& s = strip->source;
        // Source and destination sizes are equal, so the strip is copied at its own size.
        platform::TransparentBlt(panel, strip->place.x(), strip->place.y(), s.width(), s.height(),
                                 work, s.x(), s.y(), s.width(), s.height(), c);
      }
    }
  }
  // Every outcome but Cut names the built-in image; for a product outside 0..6 that name is still
  // nothing.
  if (out.outcome != LegendOutcome::Cut) out.builtIn = BuiltInLegendIndex(productIndex);
  return out;
}

std::optional<QImage> LegendMessagePicture(const QString& path, platform::PictureSurface& work) {
  // A missing file answers nothing before any load and without a warning.
  if (app::FileMissing(path) != 0) return std::nullopt;
  const auto picture = LoadLegend(path, work);
  if (!picture) {
    qCWarning(lcDisplay) << "legend" << path << "not read for its message:" << picture.error();
    return std::nullopt;
  }
  // A legend that loads but holds a scale also answers nothing; the work surface still holds it.
  if (!IsLegendMessage(Sample(work))) return std::nullopt;
  return *picture;
}

}  // namespace display
