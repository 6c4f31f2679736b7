#include "geo/logic/world_file.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/logic/utilities.h"
#include "geo/logic/geo_log.h"
#include "app/state/paths.h"
#include "platform/system/bounded_read.h"
#include "platform/system/numbers.h"

namespace geo {

namespace {

void SetReason(QString* reason, const QString& text) {
  if (reason) *reason = text;
}

std::optional<Single> LineNumber(const QByteArray& line) {
  const auto value = platform::ParseNumber(QString::fromLatin1(line));
  if (!value || std::fabs(*value) > std::numeric_limits<Single>::max()) return std::nullopt;
  return static_cast<Single>(*value);
}

// What a world file of this program's radar pictures can say. The pictures are 600 by 550
// pixels, north up and plate carree, one size for both axes; the sites' pictures have 0.011
// degrees a pixel (every product but N0Z, some 6.6 degrees across) or 0.022 (N0Z, 13.2
// degrees across). A tenth of the smaller to ten times the larger leaves room for any other
// server's scale of a radar's reach, from a picture some 70 km across to one of a hemisphere;
// beyond that the numbers describe no radar picture, and every position and distance read
// from them would be nonsense.
constexpr int kPictureWidth = 600, kPictureHeight = 550;
// Singles, as the values are read, so that the bounds themselves are taken.
constexpr Single kMinDegPerPixel = 0.0011f;
constexpr Single kMaxDegPerPixel = 0.22f;
// The program ignores the rotation terms (lines 2 and 3): a picture of the sites has none,
// and one whose terms, left out, would move a point of the picture by more than a pixel is
// not drawn north up; rounding in a writer's text stays far below that.
constexpr double kMaxRotationPixels = 1.0;

bool PixelSizeUsable(Single degrees) {
  return degrees >= kMinDegPerPixel && degrees <= kMaxDegPerPixel;
}

bool OnTheGlobe(double lat, double lon) {
  return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 360.0;
}

// Why the values cannot be those of one of the pictures; empty when they can.
// Line 2 is the latitude's change along a row (times up to 600 columns), line 3 the
// longitude's change down a column (times up to 550 rows).
QString Unusable(Single degPerPixel, Single latPerColumn, Single lonPerRow, Single pixelHeight,
                 Single topLat, Single leftLon) {
  if (!PixelSizeUsable(degPerPixel) || !PixelSizeUsable(-pixelHeight))
    return QStringLiteral("the world file's pixel size is not that of a radar picture");
  // One size serves both axes: sizes across and down that would place the picture's far side
  // a pixel apart describe no picture of the sites.
  if (std::fabs(double{degPerPixel} + double{pixelHeight}) * kPictureWidth >
      kMaxRotationPixels * degPerPixel)
    return QStringLiteral("the world file's pixel sizes across and down differ");
  const double mostMoved = std::max(std::fabs(double{latPerColumn}) * kPictureWidth,
                                    std::fabs(double{lonPerRow}) * kPictureHeight);
  if (mostMoved > kMaxRotationPixels * degPerPixel)
    return QStringLiteral("the world file's picture is rotated");
  if (!OnTheGlobe(topLat, leftLon) || !OnTheGlobe(topLat - kPictureHeight * double{degPerPixel},
                                                  leftLon + kPictureWidth * double{degPerPixel}))
    return QStringLiteral("the world file's position lies off the globe");
  return QString();
}

}  // namespace

std::optional<WorldValues> ParseWorldFile(const QByteArray& text, QString* reason) {
  QList<QByteArray> lines = text.split('\n');
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  // A final line end does not open a line of its own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() < 6) {
    SetReason(reason, QStringLiteral("the world file has %1 lines, not 6").arg(lines.size()));
    return std::nullopt;
  }
  // Lines 1 to 6 in turn: pixel size across, the two rotation terms, pixel size down (negative),
  // left longitude, top latitude.
  Single number[6] = {};
  for (int line = 1; line <= 6; ++line) {
    const auto value = LineNumber(lines[line - 1]);
    if (!value) {
      SetReason(reason, QStringLiteral("line %1 of the world file is not a number").arg(line));
      return std::nullopt;
    }
    number[line - 1] = *value;
  }
  const WorldValues values{number[5], number[4], number[0]};
  if (const QString why =
          Unusable(number[0], number[1], number[2], number[3], number[5], number[4]);
      !why.isEmpty()) {
    SetReason(reason, why);
    return std::nullopt;
  }
  return values;
}

std::optional<WorldValues> ReadWorldFile(const QString& path, QString* reason) {
  if (app::FileMissing(path) != 0) {
    SetReason(reason, QStringLiteral("the world file is missing"));
    return std::nullopt;
  }
  // The program's own download: a link, a pipe or a folder in its place is no world file.
  const platform::Result<QByteArray> text = platform::ReadWholeFile(path, app::WorldFileMaxBytes);
  if (!text) {
    SetReason(reason, QStringLiteral("the world file cannot be read: %1").arg(text.error()));
    return std::nullopt;
  }
  return ParseWorldFile(*text, reason);
}

Integer ComposeWorldVars(const QString& CurrWorldPath, app::GeoState& geo) {
  QString reason;
  const auto values = ReadWorldFile(CurrWorldPath, &reason);
  if (!values) {
    // A missing file is the usual way of falling back to the site record; a bad one is not.
    if (app::FileMissing(CurrWorldPath) == 0)
      qCWarning(lcGeo).noquote() << "the site record's world values are used:" << reason;
    return 1;
  }
  geo.WorldDegPerPixel = values->WorldDegPerPixel;
  geo.WorldTopLat = values->WorldTopLat;
  geo.WorldLeftLon = values->WorldLeftLon;
  return 0;
}

}  // namespace geo
