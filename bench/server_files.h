#pragma once
// A working image store filled with the radar server stand-in's own files, as the program
// downloads them: the five overlays of a site and the radar, warnings and legend files of its
// newest image times, frame 1 the oldest.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/state/paths.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/server_urls.h"
#include "support/radar_server_process.h"

namespace bench {

// The arguments of a server stand-in whose clock stands still at a fixed time, so that every
// run sees the same images.
inline QStringList FrozenServerArgs() {
  return {QStringLiteral("--start-time"), QStringLiteral("2006-10-15T14:32:00Z"),
          QStringLiteral("--clock-speed"), QStringLiteral("0")};
}

// Fetches the files of `site` and `product` for `frames` image times into the store that
// `paths` names (its folders are made). Empty on success, else what went wrong.
inline QString FetchServerStore(const radar_server::ServerProcess& server, const app::Paths& paths,
                                const QString& site, const QString& product, int frames) {
  const QString base = server.base() + QStringLiteral("/");
  const auto fetch = [&](const QString& url, const QString& path) -> QString {
    const radar_server::HttpAnswer answer = server.Get(url.mid(server.base().size()));
    if (answer.status != 200) return QStringLiteral("%1 answered %2").arg(url).arg(answer.status);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(answer.body) != answer.body.size())
      return QStringLiteral("cannot write ") + path;
    return QString();
  };
  for (int fileNo = 0; fileNo <= 4; ++fileNo) {
    const QString why = fetch(retrieval::LayerUrl(fileNo, base, product, site),
                              retrieval::LayerTargetPath(paths, fileNo, 1));
    if (!why.isEmpty()) return why;
  }
  const radar_server::HttpAnswer page =
      server.Get(QStringLiteral("/ridge/RadarImg/%1/%2/").arg(product, site));
  static const QRegularExpression name(QStringLiteral("_(\\d{8}_\\d{4})_"));
  QStringList stamps;
  for (auto it = name.globalMatch(QString::fromUtf8(page.body)); it.hasNext();) {
    const QString stamp = it.next().captured(1);
    if (stamps.isEmpty() || stamps.back() != stamp) stamps << stamp;
  }
  if (stamps.size() < frames) return QStringLiteral("the directory page lists too few images");
  stamps = stamps.mid(stamps.size() - frames);
  for (int n = 1; n <= frames; ++n) {
    for (int fileNo = 5; fileNo <= 7; ++fileNo) {
      const QString why = fetch(retrieval::LayerUrl(fileNo, base, product, site, stamps[n - 1]),
                                retrieval::LayerTargetPath(paths, fileNo, n));
      if (!why.isEmpty()) return why;
    }
  }
  return QString();
}

}  // namespace bench
