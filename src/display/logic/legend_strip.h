#pragma once
// The legend of a loop frame: a 600 x 550 picture from the radar image server whose right edge
// carries the colour scale of the product. The scale strip of frame 1's legend is cut into the
// legend panel (Picture9); a picture whose sample pixel (4 pixels in from the lower right
// corner) is black is a message from the server, shown whole in the legend message window, and
// the panel then shows the product's built-in legend instead.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

#include "platform/graphics/picture_surface.h"
#include "platform/system/result.h"
#include "platform/system/types.h"

namespace display {

inline constexpr int kLegendWidth = 600;  // the work surface Picture11, pixels
inline constexpr int kLegendHeight = 550;
inline constexpr int kPanelWidth = 149;  // Picture9: 2235 x 4860 twips
inline constexpr int kPanelHeight = 324;

// Where the scale of a product lies in the legend and where it goes in the panel.
struct LegendStrip {
  QRect source;  // in the legend picture
  QPoint place;  // in the panel
};
// By ProductIndex: 0, 1 and 6 (N0R, NCR, N0Z) the long scale, 2 to 5 the short one; nothing
// outside 0..6.
std::optional<LegendStrip> LegendStripFor(Integer productIndex);
// The built-in legend image Image4(k) of a product: 0 for 0, 1 and 6; ProductIndex - 1 for
// 2 to 5; nothing outside 0..6.
std::optional<int> BuiltInLegendIndex(Integer productIndex);

// The sample point of a surface (ScaleWidth - 4, ScaleHeight - 4) and the message test.
QPoint LegendSamplePoint(int width, int height);
inline constexpr bool IsLegendMessage(Long sampleColor) { return sampleColor == 0; }

// The caption of the legend message window for frame n.
QString LegendMessageCaption(int n);

enum class LegendOutcome { Cut, Missing, Message, Error };

struct LegendPanelResult {
  LegendOutcome outcome = LegendOutcome::Error;
  std::optional<int> builtIn;  // the Image4 element to show; nothing when the cut stands
  QImage message;              // the message picture (outcome Message)
};

// ComposeLegendPanel on surfaces: clears `panel` to `background`, loads the legend file into
// `work` (600 x 550) and either cuts the product's strip into the panel (transparent colour the
// sample colour) or answers the message picture. A missing file, a message or a file that does
// not decode leave the panel cleared and name the built-in image to show.
LegendPanelResult ComposeLegendPanel(const QString& path, Integer productIndex,
                                     platform::PictureSurface& panel, const QImage& background,
                                     platform::PictureSurface& work);

// LoadLegendImage on a surface: the message picture when the legend file exists, decodes and
// its sample pixel is black; nothing otherwise (a missing file is passed over, a bad one logged).
std::optional<QImage> LegendMessagePicture(const QString& path, platform::PictureSurface& work);

}  // namespace display
