#pragma once
// The two local pages the hidden browser loads so that the server's images are requested
// through it before they are downloaded: "Orig5img.htm" names the five overlays, "Ref3img.htm"
// the radar, warnings and legend images of every time chosen by the last directory-page parse.
// Each page is one string, written in one piece (CRLF line ends, none after the last line,
// one Windows-1252 byte per character).
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

#include <optional>

#include "app/state/process_state.h"

namespace retrieval {

// The bytes of "Orig5img.htm": image blocks for ImageUrls 0 to 4.
QByteArray Orig5ImgPageBytes(const app::ProcessState& process);

// The bytes of "Ref3img.htm": for each of DirStamps 1 to the count in DirStamps(0), the image
// blocks of its radar, warnings and legend URLs, built from ServerBase, ProductCode and SiteId
// (ImageUrls is not read). Nothing when DirStamps(0) is not a count from 0 to the number of
// stamps it holds.
std::optional<QByteArray> Ref3ImgPageBytes(const app::ProcessState& process);

// Write the page over whatever stands at path, replacing it whole (no tail of a longer old
// page remains); on failure the old page is left untouched.
platform::Result<> WriteOrig5ImgPage(const app::ProcessState& process, const QString& orig5Path);
platform::Result<> WriteRef3ImgPage(const app::ProcessState& process, const QString& ref3Path);

}  // namespace retrieval
