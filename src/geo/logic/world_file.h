#pragma once
// The world file "CurrWorld.txt" (CurrWorldPath in UserAppDir), downloaded beside each loop:
// text lines, of which line 1 gives the degrees per pixel, line 5 the longitude and line 6 the
// latitude of the top-left pixel of the radar image. One pixel size serves both axes, so the
// pixel size down (line 4) and the rotation terms (lines 2 and 3) are only checked; lines after
// the sixth are ignored.
//
// The file is taken all or nothing: lines may end in CR LF or LF alone, numbers are read in the
// C locale, and a file with fewer than six lines, a line that is not a number, a pixel size
// that no radar picture of the sites can have, pixel sizes across and down that differ, a
// rotated picture or a picture whose corners lie off the globe gives no values at all; so does a
// file larger than app::WorldFileMaxBytes, a link, a pipe or a folder at its path.
#include <QByteArray>
#include <QString>
#include <optional>

#include "app/state/geo_state.h"
#include "platform/system/types.h"

namespace geo {

struct WorldValues {
  Single WorldTopLat = 0;
  Single WorldLeftLon = 0;
  Single WorldDegPerPixel = 0;
};

// The values of a world file's text; nothing, with the reason in *reason, when it is unusable.
std::optional<WorldValues> ParseWorldFile(const QByteArray& text, QString* reason = nullptr);

// Reads and parses the file; nothing for a missing or unreadable file too.
std::optional<WorldValues> ReadWorldFile(const QString& path, QString* reason = nullptr);

// Takes the world values of `geo` from the file at CurrWorldPath: 0 when all three were read
// (and stored), 1 when the file is missing or unusable (and nothing is stored).
Integer ComposeWorldVars(const QString& CurrWorldPath, app::GeoState& geo);

}  // namespace geo
