/*
 * Supplies the fixed names of a loop's overlay files, frame files and frame folders, checks a
 * user's set name before any path is built from it, and takes a set name back out of a record file
 * name.
 */
#include "sets/logic/set_layout.h"

#include <QFile>

namespace sets {

QStringList OverlayFileNames() {
  return {QStringLiteral("file0.jpg"), QStringLiteral("file1.gif"), QStringLiteral("file2.gif"),
          QStringLiteral("file3.gif"), QStringLiteral("file4.gif")};
}

QStringList FrameFileNames() {
  return {QStringLiteral("file5.gif"), QStringLiteral("file6.gif"), QStringLiteral("file7.gif")};
}

QString FrameDirName(int n) { return QStringLiteral("Set%1").arg(n); }

bool IsValidSetName(const QString& name, QString* why) {
  // Writes the reason only when a place for it is given, and returns false so that each check can
  // return it directly.
  auto refuse = [why](const char* text) {
    if (why) *why = QString::fromLatin1(text);
    return false;
  };
  if (name.trimmed().isEmpty()) return refuse("The Set Name Is Empty.");
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    return refuse("A Set Name Cannot Hold \"/\" Or \"\\\".");
  if (name.startsWith(QLatin1Char('.'))) return refuse("A Set Name Cannot Begin With \".\".");
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control)
      return refuse("A Set Name Cannot Hold Control Characters.");
  // Counted in encoded bytes, not characters: 121 two-byte characters take 242 bytes and are
  // refused.
  if (const qsizetype bytes = QFile::encodeName(name).size(); bytes > kMaxSetNameBytes) {
    if (why)
      *why = QStringLiteral("The Set Name Is Too Long: It Takes %1 Bytes,\r\nAnd At Most %2 Fit.")
                 .arg(bytes)
                 .arg(kMaxSetNameBytes);
    return false;
  }
  return true;
}

QString SetNameOfRecordFile(const QString& setFile) {
  // Searches from the end, in any case: "a.sis.sis" gives "a.sis", and "x.sis.bak" gives "x".
  const int at = setFile.lastIndexOf(QStringLiteral(".sis"), -1, Qt::CaseInsensitive);
  return at < 0 ? setFile : setFile.left(at);
}

}  // namespace sets
