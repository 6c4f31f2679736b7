/*
 * Builds the result list as text: a date line, then one line per row with the trimmed name padded
 * by dots so that the "..." after it lines up in drawn width. Lines end in CRLF and the text is
 * encoded as UTF-8. WriteResultList writes it atomically without a disk sync, and ExportDirOf
 * gives the file's folder.
 */
#include "geo/logic/result_list_export.h"

#include <QFileInfo>

#include "platform/system/atomic_file.h"

namespace geo {

QByteArray ResultListText(const std::vector<EtaListRow>& rows, const QString& dateLine,
                          const TextWidth& widthOf) {
  int widest = 0;
  // The width is measured on the trimmed names, the same strings that are padded below.
  for (const EtaListRow& row : rows) widest = std::max(widest, widthOf(row.Name.trimmed()));
  QString text = dateLine + QStringLiteral("\r\n");
  for (const EtaListRow& row : rows) {
    QString line = row.Name.trimmed() + QLatin1Char('.');
    // One dot at a time, so the "..." lines up by drawn width, not by character count.
    for (int guard = 0; widthOf(line) < widest && guard < 10000; ++guard) line += QLatin1Char('.');
    text += line + QStringLiteral("...") + row.Value.trimmed() + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

platform::Result<> WriteResultList(const QString& path, const QByteArray& text) {
  return platform::WriteFileAtomically(path, text, platform::SyncToDisk::No);
}

QString ExportDirOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace geo
