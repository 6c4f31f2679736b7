#include "geo/logic/world_file.h"

#include <QFile>
#include <QList>
#include <cmath>
#include <limits>

#include "app/logic/utilities.h"
#include "geo/logic/geo_log.h"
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
  const struct {
    int line;
    Single WorldValues::*field;
  } wanted[] = {
      {1, &WorldValues::WorldDegPerPixel},
      {6, &WorldValues::WorldTopLat},
      {5, &WorldValues::WorldLeftLon},
  };
  WorldValues values;
  for (const auto& w : wanted) {
    const auto number = LineNumber(lines[w.line - 1]);
    if (!number) {
      SetReason(reason, QStringLiteral("line %1 of the world file is not a number").arg(w.line));
      return std::nullopt;
    }
    values.*w.field = *number;
  }
  if (!(values.WorldDegPerPixel > 0.0f)) {
    SetReason(reason, QStringLiteral("the pixel size of the world file is not above 0"));
    return std::nullopt;
  }
  if (std::fabs(values.WorldTopLat) > 90.0f || std::fabs(values.WorldLeftLon) > 360.0f) {
    SetReason(reason, QStringLiteral("the world file's position lies off the globe"));
    return std::nullopt;
  }
  return values;
}

std::optional<WorldValues> ReadWorldFile(const QString& path, QString* reason) {
  if (app::FileMissing(path) != 0) {
    SetReason(reason, QStringLiteral("the world file is missing"));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetReason(reason, QStringLiteral("the world file cannot be read: %1").arg(file.errorString()));
    return std::nullopt;
  }
  // A world file is a few dozen bytes; anything far larger is not one.
  constexpr qint64 kMaxBytes = 64 * 1024;
  const QByteArray text = file.read(kMaxBytes + 1);
  if (text.size() > kMaxBytes) {
    SetReason(reason, QStringLiteral("the world file is too large"));
    return std::nullopt;
  }
  return ParseWorldFile(text, reason);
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
