#pragma once
// The result list as a text file: a date line, then one line per row: the trimmed name, dots up
// to the drawn width of the widest name (at least one), "...", and the trimmed value. Lines end
// in CR LF; the file is UTF-8, so the degree sign reads right in any editor.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "platform/system/result.h"

namespace geo {

struct EtaListRow {
  QString Name;
  QString Value;
};

// Drawn width of a text in the list's font (any unit, the same for all texts).
using TextWidth = std::function<int(const QString&)>;

QByteArray ResultListText(const std::vector<EtaListRow>& rows, const QString& dateLine,
                          const TextWidth& widthOf);

// Writes the text to path in one piece (an existing file is replaced only when the whole text
// was written).
platform::Result<> WriteResultList(const QString& path, const QByteArray& text);

// The directory of a chosen file, kept for the next export ("/" for a file in the root).
QString ExportDirOf(const QString& path);

}  // namespace geo
