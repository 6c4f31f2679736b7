#pragma once
// What a reload checks in a set record before it restores anything from it, and the server and
// product it reads from the record's site address.
#include <QString>

#include <functional>

#include "platform/system/result.h"
#include "sets/logic/set_record.h"

namespace sets {

inline constexpr Long kMinRefreshInterval = 1;
inline constexpr Long kMaxRefreshInterval = 180;
// Image times a record can hold: 1 January 1990 to 1 January 2100 (a flipped bit of a time
// lands far outside).
inline constexpr Date kEarliestImageTime = 32874;
inline constexpr Date kLatestImageTime = 73051;

// Every field a reload relies on: the used frames are 1 to k without a gap (k at least 1),
// ImageCount is k, ProcStage names one of them, the interval lies in 1 to 180 minutes, each used
// frame has a time within the years 1990 to 2099 and so has the newest time (or it is 0), each
// layer is 0 or 1, the site id is a site of the program's site table (a blank one is none), and the
// site address is a site link of plain URL characters: "http://", a host name (dot-separated
// labels, a port of 1 to 65535 or none), a path and a query with "product=" and a code (a code the
// program does not know is kept). The host itself is not checked: a set keeps the server it was
// loaded from, which may be another install's. A failure lists every fault found, one line each.
// isKnownSite answers whether a site id (as the record holds it, trimmed) is in the site table;
// without one no site is known.
using KnownSite = std::function<bool(const QString& siteId)>;
platform::Result<> CheckReloadRecord(const SetRecord& record, const KnownSite& isKnownSite);

struct SiteAddress {
  QString serverBase;   // "http://host/" up to and including the "/" after the host
  QString productCode;  // the three characters after "product=", upper case
};

// From a site address such as "http://h/ridge/...?product=N0R&site=ABC" (searched with case).
// A failure says what is missing.
platform::Result<SiteAddress> ParseSiteUrl(const QString& siteUrl);

}  // namespace sets
