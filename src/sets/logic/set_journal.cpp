#include "sets/logic/set_journal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include "platform/system/atomic_file.h"

namespace sets {

namespace {

const QString kPrefix = QStringLiteral("SetChange-");
const QString kCleanUpPrefix = QStringLiteral("SetCleanUp-");
const QString kSuffix = QStringLiteral(".journal");

const QString& PrefixOf(JournalStage stage) {
  return stage == JournalStage::Change ? kPrefix : kCleanUpPrefix;
}

}  // namespace

platform::Result<Journal> WriteJournal(SetFileSystem& fs, const QString& dir,
                                       const QJsonObject& data) {
  Journal j;
  j.data = data;
  do {
    j.path = dir + QLatin1Char('/') + kPrefix +
             QString::number(QRandomGenerator::global()->generate64(), 16) + kSuffix;
  } while (fs.isFile(j.path) || fs.isLink(j.path));
  // Whole on the disk under a writer's temporary name (which the start removes as a leftover)
  // before it takes its own: a power cut leaves no journal, or the whole one, never an empty one.
  const QString part = platform::TemporaryNameFor(j.path);
  if (auto r = fs.writeFile(part, QJsonDocument(data).toJson(QJsonDocument::Compact)); !r)
    return platform::Failure{QStringLiteral("Writing \"%1\" failed: %2")
                                 .arg(QDir::toNativeSeparators(j.path), r.error())};
  if (auto r = fs.flushFile(part); !r) {
    (void)fs.removeFile(part);
    return platform::Failure{r.error()};
  }
  if (auto r = fs.rename(part, j.path); !r) {
    (void)fs.removeFile(part);
    return platform::Failure{r.error()};
  }
  // Its name on the disk too before the first step it describes: a power cut must not leave the
  // steps without their journal.
  if (auto r = fs.flushFile(j.path); !r) {
    (void)fs.removeFile(j.path);
    return platform::Failure{r.error()};
  }
  return j;
}

Journal ReadJournal(const SetFileSystem& fs, const QString& path) {
  Journal j;
  j.path = path;
  // One byte more than the most tells a longer file; nothing is read through a link.
  const QByteArray bytes = fs.readUpTo(path, kMaxJournalBytes + 1);
  if (bytes.size() > kMaxJournalBytes) {
    j.readable = false;
    j.why = QStringLiteral("It Is Larger Than Any Journal Cumulor Writes.");
    return j;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::NoError && document.isObject() &&
      !document.object().value(QStringLiteral("kind")).toString().isEmpty()) {
    j.data = document.object();
  } else {
    j.readable = false;
    j.why = QStringLiteral("It Cannot Be Read.");
  }
  return j;
}

QStringList JournalFiles(const SetFileSystem& fs, const QString& dir, JournalStage stage) {
  QStringList paths;
  for (const QString& name : fs.files(dir))
    if (name.startsWith(PrefixOf(stage)) && name.endsWith(kSuffix))
      paths << dir + QLatin1Char('/') + name;
  return paths;
}

std::vector<Journal> ReadJournals(const SetFileSystem& fs, const QString& dir, JournalStage stage) {
  std::vector<Journal> journals;
  for (const QString& path : JournalFiles(fs, dir, stage))
    journals.push_back(ReadJournal(fs, path));
  return journals;
}

void LeaveWorkFolders(SetFileSystem& fs, const Journal& journal,
                      const std::function<bool()>& removeWork) {
  const int at = journal.path.lastIndexOf(QLatin1Char('/')) + 1;
  if (journal.path.mid(at).startsWith(kPrefix)) {
    const QString cleanUp = journal.path.left(at) + kCleanUpPrefix +
                            journal.path.mid(at + static_cast<int>(kPrefix.size()));
    if (fs.rename(journal.path, cleanUp)) return;
  }
  if (removeWork()) (void)fs.removeFile(journal.path);
}

QJsonArray ToJson(const QStringList& list) { return QJsonArray::fromStringList(list); }

QStringList StringsOf(const QJsonValue& value) {
  QStringList out;
  for (const QJsonValue& v : value.toArray()) out << v.toString();
  return out;
}

QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

QByteArray BytesOfHex(const QJsonValue& value) {
  return QByteArray::fromHex(value.toString().toLatin1());
}

}  // namespace sets
