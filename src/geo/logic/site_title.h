#pragma once
// The site-title picture "NWSGsite.gif": the site's title printed white on silver in bold Arial
// across a strip 30 pixels high, turned a quarter turn clockwise so that it reads from top to
// bottom with the tops of the letters facing right, and written as a GIF whose silver
// (&HC0C0C0) is transparent, so that only the white text shows over the side pane.
//
// The text is drawn without anti-aliasing and every pixel is exactly silver or white, so the
// transparent key holds at every edge.
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "platform/system/types.h"

namespace geo {

inline constexpr char kSiteLabelFileName[] = "NWSGsite.gif";
inline constexpr Long kTitleBackColor = 0xC0C0C0;  // silver, the transparent colour
inline constexpr Long kTitleForeColor = 0xFFFFFF;  // white
inline constexpr int kTitleStripHeight = 30;       // pixels (450 twips)
inline constexpr char kUnknownSiteTitle[] = " (Unknown Site) ";

struct SiteTitleChoice {
  QString Text;
  int FontSize = 20;    // points
  bool Narrow = false;  // the family's narrow face
  friend bool operator==(const SiteTitleChoice&, const SiteTitleChoice&) = default;
};

// The smallest title drawn: below it the letters run together.
inline constexpr int kSmallestTitlePoints = 8;

// The title text and its font size. A site with no record is " (Unknown Site) " at 20 points.
// Otherwise " <title>  Radar " at 20 points when it fits `maxLength` pixels (the inner height
// of the side pane), else " <title> Radar " at the largest of 18, 16, 14 and 12 points that
// fits, else at 12 points. A `maxLength` below 1 counts as the designed pane (461 pixels).
SiteTitleChoice ChooseSiteTitle(const std::optional<QString>& recordTitle, int maxLength);

// The title the side pane shows for a site, fixed by the site's record (FitSiteTitle draws it
// smaller only when the pane is shorter than it): " (Unknown Site) " at 20 points without a record
// (position 0 or no title); " <title> Radar " at 18 points for the records at positions 18, 91, 93,
// 97 and 127 of the shipped site scale data (their titles are the long ones); " <title>  Radar " at
// 20 points for every other record.
SiteTitleChoice SiteTitleForRecord(const std::optional<QString>& recordTitle, int recordPosition);

// A title as long as the pane (`maxLength` pixels) or shorter: `choice` itself when it fits,
// else its text in the narrow face at the same size, then a point smaller at a time down to
// kSmallestTitlePoints (where a title still too long is left as it is). A `maxLength` below 1
// (no pane laid out yet) leaves `choice` as it is.
SiteTitleChoice FitSiteTitle(const SiteTitleChoice& choice, int maxLength);

// The title font (bold Arial, or its metric-compatible stand-in; with `narrow`, the narrow face
// of the family) at `points` on a 96 dpi screen, without anti-aliasing.
QFont SiteTitleFont(int points, bool narrow = false);

// Width in pixels of the text in the title font.
int SiteTitleWidth(const QString& text, int points, bool narrow = false);

// The title printed across: as wide as the text, kTitleStripHeight high, white on silver.
QImage DrawTitleAcross(const SiteTitleChoice& choice);

// A quarter turn clockwise, pixel by pixel: pixel (x, y) of a w x h picture goes to
// (h - 1 - y, x) of the h x w result.
QImage TurnQuarterClockwise(const QImage& across);

// Writes a picture as a GIF file: (picture, file name, use transparency, transparent colour);
// true when the whole file was written.
using GifWriter = std::function<bool(const QImage&, const QString&, bool, Long)>;

// Draws the upright title picture and writes it to `path` with silver transparent. The upright
// picture on success; a null image, with the reason in *error, when nothing usable was written.
QImage WriteSiteLabelGif(const SiteTitleChoice& choice, const QString& path,
                         const GifWriter& writer, QString* error = nullptr);

}  // namespace geo
