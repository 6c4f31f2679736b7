/*
 * Each row pairs a label, a mutation applied in place to a SetRecord, and a fragment of the
 * expected refusal text, so one loop over the table can spoil a copy of a sound record and look
 * for that fragment in what comes back. KnownSite stands in for the site lookup, so site-id rows
 * can be judged without the program's full table.
 */
#pragma once
// Damaged set records, one table for every test that refuses them: each row spoils one field
// of a sound record of three frames (frames 1 to 3 with their times, stage 3, a refresh interval,
// a site link "http://host/ridge/?product=...", a site id of KnownSite) and names a part of what
// the refusal says.
#include <QChar>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "sets/logic/set_record.h"

namespace setstest {

// The site table as the sets tests see it: a few ids of the program's table ("ABC" is Bethel,
// Alaska), compared without regard to case.
inline bool KnownSite(const QString& id) {
  // Case is ignored, so "abc" counts as known, but "xyz" does not because XYZ is not in the list.
  return QStringList{"ABC", "ATX", "TLX", "FWS"}.contains(id, Qt::CaseInsensitive);
}

struct RecordFault {
  // Short label for the case, suited to a trace or test name.
  const char* what;
  // Changes the record in place; most rows touch one field, some adjust others so that only the
  // intended fault remains.
  std::function<void(sets::SetRecord&)> spoil;
  // A substring the refusal message must contain, not the whole message.
  const char* says;
};

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned reference stays valid.
inline const std::vector<RecordFault>& RecordFaults() {
  using sets::SetRecord;
  static const std::vector<RecordFault> rows = {
      {"stage 0", [](SetRecord& r) { r.ProcStage = 0; }, "Process Stage 0"},
      {"stage -1", [](SetRecord& r) { r.ProcStage = -1; }, "Process Stage -1"},
      {"stage 21", [](SetRecord& r) { r.ProcStage = 21; }, "Process Stage 21"},
      {"stage past the images", [](SetRecord& r) { r.ProcStage = 5; }, "Without An Image"},
      {"interval 0", [](SetRecord& r) { r.RefreshInterval = 0; }, "Refresh Interval 0"},
      {"interval 181", [](SetRecord& r) { r.RefreshInterval = 181; }, "Refresh Interval 181"},
      {"interval negative", [](SetRecord& r) { r.RefreshInterval = -5; }, "Refresh Interval -5"},
      {"gap",
       [](SetRecord& r) {
         // Frame 2 is cleared and the count is lowered to match the two frames left, so the only
         // fault is the hole between frames 1 and 3.
         r.TabUsed[2] = 0;
         r.ImageCount = 2;
       },
       "Empty Frames Between"},
      {"starts late",
       [](SetRecord& r) {
         // Frame 1 is cleared and frame 4 filled, so frames 2 to 4 still number 3, matching
         // ImageCount; stage 4 reaches the last used frame.
         r.TabUsed[1] = 0;
         r.TabUsed[4] = 1;
         r.TabTimes[4] = 40005;
         r.ProcStage = 4;
       },
       "Empty Frames Between"},
      {"count high", [](SetRecord& r) { r.ImageCount = 4; }, "Image Count 4"},
      {"count negative", [](SetRecord& r) { r.ImageCount = -1; }, "Image Count -1"},
      {"used mark 2", [](SetRecord& r) { r.TabUsed[2] = 2; }, "Frame 2 Is Marked 2"},
      {"no time", [](SetRecord& r) { r.TabTimes[2] = 0; }, "Frame 2 Has No Image Time"},
      {"NaN time", [](SetRecord& r) { r.TabTimes[1] = std::nan(""); }, "Frame 1 Has No Image"},
      {"negative time", [](SetRecord& r) { r.TabTimes[3] = -4; }, "Frame 3 Has No Image Time"},
      {"flipped time", [](SetRecord& r) { r.TabTimes[2] = 45000.0 * 1024; }, "Out Of Range"},
      {"no images",
       [](SetRecord& r) {
         // Every frame mark is cleared, the count dropped to 0 and the stage set to 1, an in-range
         // value, so only the lack of images is wrong.
         r.TabUsed = {};
         r.ImageCount = 0;
         r.ProcStage = 1;
       },
       "No Images"},
      {"newest time 1e300", [](SetRecord& r) { r.NewestTime = 1e300; }, "Newest Image Time"},
      {"newest time NaN",
       [](SetRecord& r) { r.NewestTime = std::numeric_limits<double>::quiet_NaN(); },
       "Newest Image Time"},
      {"layer flag 3", [](SetRecord& r) { r.LayerOn[3] = 3; }, "Layer 3 Is Marked 3"},
      {"layer flag -1", [](SetRecord& r) { r.LayerOn[5] = -1; }, "Layer 5 Is Marked -1"},
      {"layer flag 2049", [](SetRecord& r) { r.LayerOn[0] = 2049; }, "Layer 0 Is Marked 2049"},
      {"site id ../", [](SetRecord& r) { r.SiteId = "../"; }, "Site Id \"../\""},
      {"site id ZZZ", [](SetRecord& r) { r.SiteId = "ZZZ"; }, "\"ZZZ\" Is Not A Site Of"},
      {"site id XYZ", [](SetRecord& r) { r.SiteId = "xyz"; }, "\"xyz\" Is Not A Site Of"},
      {"site id blank", [](SetRecord& r) { r.SiteId = ""; }, "Site Id Is Blank"},
      {"site id of blanks", [](SetRecord& r) { r.SiteId = "   "; }, "Site Id Is Blank"},
      {"no http", [](SetRecord& r) { r.SiteUrl = "ftp://h/?product=N0R"; }, "No Web Server"},
      {"no product", [](SetRecord& r) { r.SiteUrl = "http://h/ridge/?site=ABC"; },
       "No Radar Product"},
      {"a flipped byte in the server path",
       [](SetRecord& r) {
         // "d" with its top bit set.
         r.SiteUrl.replace("/ridge/", QStringLiteral("/ri") + QChar(0xE4) + "ge/");
       },
       "Site Link"},
      {"blanks in the host",
       [](SetRecord& r) { r.SiteUrl.replace("http://", "http://evil host/?x=http://"); },
       "Site Link"},
      {"an empty label in the host",
       [](SetRecord& r) { r.SiteUrl = "http://radar..example/ridge/?product=N0R"; }, "Site Link"},
      {"a host label ending in a hyphen",
       [](SetRecord& r) { r.SiteUrl = "http://radar-/ridge/?product=N0R"; }, "Site Link"},
      {"port 0",
       [](SetRecord& r) { r.SiteUrl = "http://127.0.0.1:0/ridge/radar.php?rid=abc&product=N0R"; },
       "Site Link"},
      {"port 99999",
       [](SetRecord& r) {
         // 99999 is above 65535, the largest TCP port.
         r.SiteUrl = "http://127.0.0.1:99999/ridge/radar.php?rid=abc&product=N0R";
       },
       "Site Link"},
      {"an empty port", [](SetRecord& r) { r.SiteUrl = "http://h:/ridge/?product=N0R"; },
       "Site Link"},
  };
  // Every call returns the same rows, in the same order.
  return rows;
}

}  // namespace setstest
