/*
 * Parses the control query into FaultSwitches and writes the switches back out as text.
 * ApplyFaultQuery works on a copy in two passes, first any clear and then every other key. It
 * copies the result back only when every key and value was accepted, so a failed query leaves the
 * switches as they were. DescribeFaults gives the reverse view, one key=value line for each switch
 * that is on.
 */
#include "fault_switches.h"

#include <QStringList>

#include <algorithm>

namespace radar_server {

namespace {

// An empty value counts as on, so a bare "dir404" turns that switch on; on an unknown word the
// flag is left alone and false is returned.
bool ParseFlag(const QString& value, bool* flag) {
  if (value == u"1" || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
      value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 || value.isEmpty()) {
    *flag = true;
    return true;
  }
  if (value == u"0" || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
      value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
    *flag = false;
    return true;
  }
  return false;
}

}  // namespace

bool ApplyFaultQuery(FaultSwitches& faults, const QUrlQuery& query, QString* error) {
  FaultSwitches next = faults;
  const auto items = query.queryItems(QUrl::FullyDecoded);
  for (const auto& [key, value] : items) {
    // clear is handled before any other key wherever it stands, so "slow=500&clear=1" ends with
    // only slow=500 set.
    if (key == u"clear") {
      bool on = false;
      if (!ParseFlag(value, &on)) return *error = QStringLiteral("clear takes 0 or 1"), false;
      if (on) next = FaultSwitches{};
    }
  }
  for (const auto& [key, value] : items) {
    if (key == u"clear") continue;
    // The named set replaces the old one instead of adding to it. An empty value gives an empty
    // set and so clears that fault. Kinds are trimmed and lowercased, and when a key is repeated
    // only its last list is kept.
    if (key == u"missing" || key == u"stall") {
      QSet<QString> kinds;
      for (const QString& kind : value.split(u',', Qt::SkipEmptyParts)) {
        const QString k = kind.trimmed().toLower();
        if (!kMissingKinds.contains(k)) {
          *error = QStringLiteral("unknown %1 kind \"%2\" (known: %3)")
                       .arg(key, k, kMissingKinds.join(u','));
          return false;
        }
        kinds.insert(k);
      }
      (key == u"missing" ? next.missing : next.stalled) = kinds;
    } else if (key == u"dir404" || key == u"nothtml" || key == u"legendmsg") {
      bool on = false;
      if (!ParseFlag(value, &on)) return *error = key + QStringLiteral(" takes 0 or 1"), false;
      (key == u"dir404"    ? next.dirPage404
       : key == u"nothtml" ? next.dirPageNotHtml
                           : next.legendMessage) = on;
    } else if (key == u"slow") {
      bool ok = false;
      const int ms = value.toInt(&ok);
      // Non-numbers fail, as do values outside 0 to kMaxSlowMs milliseconds.
      if (!ok || ms < 0 || ms > kMaxSlowMs) {
        *error = QStringLiteral("slow takes milliseconds from 0 to %1").arg(kMaxSlowMs);
        return false;
      }
      next.slowMs = ms;
    } else {
      *error = QStringLiteral("unknown fault switch \"%1\"").arg(key);
      return false;
    }
  }
  faults = next;
  return true;
}

QString DescribeFaults(const FaultSwitches& f) {
  QStringList lines;
  const auto kindsLine = [&lines](const char* key, const QSet<QString>& set) {
    if (set.isEmpty()) return;
    QStringList kinds(set.begin(), set.end());
    // Sorted because a set has no fixed order, so the same switches always give the same text.
    std::sort(kinds.begin(), kinds.end());
    lines << QStringLiteral("%1=%2").arg(QLatin1String(key), kinds.join(u','));
  };
  kindsLine("missing", f.missing);
  kindsLine("stall", f.stalled);
  if (f.dirPage404) lines << QStringLiteral("dir404=1");
  if (f.dirPageNotHtml) lines << QStringLiteral("nothtml=1");
  if (f.legendMessage) lines << QStringLiteral("legendmsg=1");
  if (f.slowMs > 0) lines << QStringLiteral("slow=%1").arg(f.slowMs);
  return lines.isEmpty() ? QStringLiteral("none") : lines.join(u'\n');
}

}  // namespace radar_server
