#pragma once
// Faults the server can be told to show, for tests of the program's failure handling. Set from
// the command line at start and through the control path while it runs.
#include <QSet>
#include <QString>
#include <QUrlQuery>

namespace radar_server {

// The files a "missing" fault can take away. The image kinds lose the newest image time only
// (listed on the directory page, but answering 404, as when the listing runs ahead of the
// files); the overlay kinds and "world" lose that file for every site.
inline const QStringList kMissingKinds{
    QStringLiteral("radar"),    QStringLiteral("warnings"), QStringLiteral("legend"),
    QStringLiteral("topo"),     QStringLiteral("rivers"),   QStringLiteral("counties"),
    QStringLiteral("highways"), QStringLiteral("cities"),   QStringLiteral("world")};

inline constexpr int kMaxSlowMs = 120000;
// How long a stalled file keeps its client waiting: longer than any client waits.
inline constexpr int kStallMs = kMaxSlowMs;

struct FaultSwitches {
  QSet<QString> missing;        // kinds from kMissingKinds
  QSet<QString> stalled;        // kinds from kMissingKinds whose every file answers after kStallMs
  bool dirPage404 = false;      // every site's directory page answers 404
  bool dirPageNotHtml = false;  // the directory page answers plain text without links
  bool legendMessage = false;   // legends are message pictures (black, with a text)
  int slowMs = 0;               // every answer but the control path waits this long first

  bool operator==(const FaultSwitches&) const = default;
};

// Sets the switches named in a query: missing=radar,legend (empty clears), stall=topo (the same
// kinds; empty clears), dir404=0|1,
// nothtml=0|1, legendmsg=0|1, slow=<ms>, clear=1 (all off first). False with the reason on an
// unknown key or value; then nothing is changed.
bool ApplyFaultQuery(FaultSwitches& faults, const QUrlQuery& query, QString* error);

// One line per switch that is on ("none" when all are off).
QString DescribeFaults(const FaultSwitches& faults);

}  // namespace radar_server
