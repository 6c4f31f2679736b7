#pragma once
// A change of several file steps (an open, a save, a delete and pack, a rename, a delete of a
// set) first writes what it is about to do into a journal file in the user's data folder, and
// removes it after its last step. A start that finds a journal finishes that change, or undoes
// it, before anything reads the store or the sets (RecoverSetChanges). A journal is written
// whole or not at all.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"

namespace sets {

struct Journal {
  QString path;      // the journal file
  QJsonObject data;  // "kind" and the change's own fields
};

// Writes a new journal file into dir ("SetChange-<hex>.journal").
platform::Result<Journal> WriteJournal(SetFileSystem& fs, const QString& dir,
                                       const QJsonObject& data);

// The journals in dir, oldest name first; a file that cannot be read gives a journal with empty
// data.
std::vector<Journal> ReadJournals(const SetFileSystem& fs, const QString& dir);

// A journal's step lists: strings and pairs of numbers, and bytes as hexadecimal text.
QJsonArray ToJson(const QStringList& list);
QStringList StringsOf(const QJsonValue& value);
QString HexOf(const QByteArray& bytes);
QByteArray BytesOfHex(const QJsonValue& value);

}  // namespace sets
