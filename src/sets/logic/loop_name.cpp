/*
 * Reads, writes and derives the saved-set name kept in a store's name file as a compact JSON
 * object with "path" and "file". ReadLoopName tells a missing file (nothing) from an oversized,
 * damaged or incomplete one (an empty LoopName), and SyncLoopName writes only when the stored name
 * differs.
 */
#include "sets/logic/loop_name.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sets {

QString LoopName::setDir() const {
  // The suffix test ignores case and four characters are cut: "/d/Storm.SIS" gives "/d/Storm".
  return path.endsWith(QStringLiteral(".sis"), Qt::CaseInsensitive) ? path.left(path.size() - 4)
                                                                    : QString();
}

QByteArray EncodeLoopName(const LoopName& name) {
  QJsonObject o;
  o.insert(QStringLiteral("path"), name.path);
  o.insert(QStringLiteral("file"), name.file);
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<LoopName> ReadLoopName(const SetFileSystem& fs, const QString& storeDir) {
  const QString file = storeDir + QLatin1Char('/') + LoopNameFileName();
  if (!fs.isFile(file)) return std::nullopt;
  // Far more than two paths take; a longer file is damaged and names no set.
  const QByteArray bytes = fs.readUpTo(file, kMaxLoopNameBytes + 1);
  // One byte beyond the limit shows the file is too long. Text that is not a JSON object gives an
  // empty object, and so an empty name as well.
  if (bytes.size() > kMaxLoopNameBytes) return LoopName{};
  const QJsonObject o = QJsonDocument::fromJson(bytes).object();
  LoopName name{o.value(QStringLiteral("path")).toString(),
                o.value(QStringLiteral("file")).toString()};
  if (name.path.isEmpty() || name.file.isEmpty()) return LoopName{};
  return name;
}

platform::Result<> WriteLoopName(SetFileSystem& fs, const QString& storeDir, const LoopName& name) {
  return fs.writeFile(storeDir + QLatin1Char('/') + LoopNameFileName(), EncodeLoopName(name));
}

platform::Result<> SyncLoopName(SetFileSystem& fs, const QString& storeDir, const LoopName& name) {
  if (ReadLoopName(fs, storeDir) == name) return platform::Ok();
  return WriteLoopName(fs, storeDir, name);
}

LoopName LoopNameOfShownSet(const SetFileSystem& fs, const QString& path, const QString& file) {
  if (path.isEmpty()) return {};
  // A path that names an existing file is a record path and is converted; anything else is already
  // in the set path form.
  if (fs.isFile(path)) return LoopNameOfRecord(path);
  return {path, file};
}

LoopName LoopNameOfRecord(const QString& recordPath) {
  const int slash = recordPath.lastIndexOf(QLatin1Char('/'));
  // Example: "/d/Storm/CurrSetRec.sis" gives the path "/d/Storm.sis" and the file
  // "CurrSetRec.sis".
  return {recordPath.left(slash) + QStringLiteral(".sis"), recordPath.mid(slash + 1)};
}

}  // namespace sets
