#pragma once
// The paths the server answers, read from the raw request path. Every name is matched without
// regard to case; the canonical spelling (as in the listings) is what the result holds.
//
//   /                                     listing of the root
//   /ridge/ ...                           listings of every directory level below
//   /ridge/RadarImg/P/S/                  the directory page of a site and product
//   /ridge/RadarImg/P/S/S_T_P.gif         radar image of image time T
//   /ridge/Warnings/R/S/S_T_Warnings.gif  warnings image
//   /ridge/Legend/P/S/S_T_P_Legend.gif    legend image
//   /ridge/Overlays/K/R/S_N_R.gif         overlay K (Topo as .jpg) of range R, N its file word
//   /ridge/Overlays/K/R/S_N_R.gfw         the world file of that overlay
//   /_control/<command>                   the test control path
// with P a product code, S a site id, R "Short" or "Long", T a FileStamp yyyymmdd_hhmm.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace radar_server {

enum class OverlayKind { Topo, Rivers, County, Highways, Cities };
inline constexpr OverlayKind kOverlayKinds[] = {OverlayKind::Topo, OverlayKind::Rivers,
                                                OverlayKind::County, OverlayKind::Highways,
                                                OverlayKind::Cities};

// Directory name ("Cities"), word in the file name ("City") and extension (".jpg" or ".gif").
QString OverlayDirName(OverlayKind kind);
QString OverlayFileWord(OverlayKind kind);
QString OverlayExtension(OverlayKind kind);
QString RangeName(bool longRange);  // "Long" or "Short"

enum class ResourceKind {
  Listing,       // a directory listing other than a site's radar directory page
  RadarDirPage,  // ridge/RadarImg/P/S/
  RadarImage,
  WarningsImage,
  LegendImage,
  Overlay,
  WorldFile,
  Control,
};

struct ServerPath {
  ResourceKind kind = ResourceKind::Listing;
  QStringList dirSegments;  // canonical segments of the directory (listings and pages)
  QString site;             // upper case
  QString product;          // upper case code
  bool longRange = false;   // the range of an overlay, world file or warnings image
  OverlayKind overlay = OverlayKind::Topo;
  QDateTime time;   // image time of radar, warnings and legend images (UTC)
  QString control;  // the command of a control path
};

enum class PathStatus { Ok, BadRequest, NotFound };

struct PathParse {
  PathStatus status = PathStatus::NotFound;
  ServerPath path;
};

// Reads a request path as it came on the request line (percent-encoded, without the query).
// BadRequest for a path that does not start with "/", is longer than 1024 characters, holds a
// character outside letters, digits and "._-~/" after decoding, an encoded "/" ("%2F"), an empty
// segment ("//"), or a
// "." or ".." segment (nothing may leave the tree). NotFound for a well-formed path that names
// nothing: an unknown site, product, range or directory, a file of another site or product than
// its directory, or a file name that is not of its directory's form.
PathParse ParseServerPath(const QString& rawPath);

// The canonical path of a directory from its segments: "/" for none, else "/a/b/".
QString DirPath(const QStringList& segments);

}  // namespace radar_server
