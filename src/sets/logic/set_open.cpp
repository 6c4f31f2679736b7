#include "sets/logic/set_open.h"

#include <QDir>

#include <utility>
#include <vector>

#include "sets/logic/set_layout.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

// Every file of a loop, relative to its folder; the record last.
QStringList LoopFiles() {
  QStringList files = OverlayFileNames();
  for (int n = 1; n <= kFrames; ++n)
    for (const QString& name : FrameFileNames()) files << Join(FrameDirName(n), name);
  files << CurrSetRecName();
  return files;
}

QString FrameDirOf(const QString& rel) {
  const int at = rel.indexOf(QLatin1Char('/'));
  return at < 0 ? QString() : rel.left(at);
}

void Discard(SetFileSystem& fs, const QString& dir) {
  if (auto r = RemoveTree(fs, dir); !r) qCWarning(lcSets) << "left behind:" << dir << r.error();
}

}  // namespace

platform::Result<SetRecord> OpenSet(SetFileSystem& fs, const QString& recordPath,
                                    const QString& storeDir) {
  const QString native = QDir::toNativeSeparators(recordPath);
  if (!fs.isFile(recordPath))
    return platform::Failure{QStringLiteral("File Does Not Exist...\r\n%1").arg(native)};
  const QByteArray bytes = fs.read(recordPath);
  auto decoded = DecodeSetRecord(bytes);
  if (!decoded) return platform::Failure{QStringLiteral("\"%1\": %2").arg(native, decoded.error())};
  const QString setDir = recordPath.left(recordPath.lastIndexOf(QLatin1Char('/')));
  if (fs.canonical(setDir) == fs.canonical(storeDir))
    return platform::Failure{QStringLiteral("The Working Image Store Is Not A Saved Set.")};

  // 1. The set's files, copied into the store's staging folder; the store is not touched yet.
  const QString staging = FreeName(fs, storeDir, QStringLiteral(".opening"));
  QStringList staged;
  auto stage = [&]() -> platform::Result<> {
    if (auto r = fs.makeDir(staging); !r) return r;
    for (const QString& rel : LoopFiles()) {
      const QString from = rel == CurrSetRecName() ? recordPath : Join(setDir, rel);
      if (!fs.isFile(from)) continue;
      const QString sub = FrameDirOf(rel);
      if (!sub.isEmpty())
        if (auto r = fs.makeDir(Join(staging, sub)); !r) return r;
      if (auto r = fs.copyFile(from, Join(staging, rel)); !r) return r;
      staged << rel;
    }
    return platform::Ok();
  };
  if (auto r = stage(); !r) {
    Discard(fs, staging);
    return platform::Failure{r.error()};
  }
  if (!staged.contains(CurrSetRecName())) {
    Discard(fs, staging);
    return platform::Failure{QStringLiteral("The set's record could not be copied")};
  }

  // 2. Swap (the store is a working copy of the set, which stays whole on the disk: no flush): the
  // store's files aside, the staged ones in; every move noted so it can be undone.
  const QString aside = FreeName(fs, storeDir, QStringLiteral(".previous"));
  std::vector<std::pair<QString, QString>> moves;
  auto move = [&](const QString& from, const QString& to) -> platform::Result<> {
    if (auto r = fs.rename(from, to); !r) return r;
    moves.emplace_back(from, to);
    return platform::Ok();
  };
  auto swap = [&]() -> platform::Result<> {
    if (auto r = fs.makeDir(aside); !r) return r;
    for (const QString& rel : LoopFiles()) {
      const QString current = Join(storeDir, rel);
      if (!fs.isFile(current)) continue;
      const QString sub = FrameDirOf(rel);
      if (!sub.isEmpty())
        if (auto r = fs.makeDir(Join(aside, sub)); !r) return r;
      if (auto r = move(current, Join(aside, rel)); !r) return r;
    }
    for (const QString& rel : staged) {
      const QString sub = FrameDirOf(rel);
      if (!sub.isEmpty())
        if (auto r = fs.makeDir(Join(storeDir, sub)); !r) return r;
      if (auto r = move(Join(staging, rel), Join(storeDir, rel)); !r) return r;
    }
    return platform::Ok();
  };
  if (auto r = swap(); !r) {
    bool undone = true;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      if (auto back = fs.rename(it->second, it->first); !back) {
        qCWarning(lcSets) << "could not move back:" << it->second << back.error();
        undone = false;
      }
    }
    Discard(fs, staging);
    if (undone) {
      Discard(fs, aside);
    } else {
      return platform::Failure{QStringLiteral("%1; the earlier loop's files are kept in \"%2\"")
                                   .arg(r.error(), QDir::toNativeSeparators(aside))};
    }
    return platform::Failure{r.error()};
  }
  Discard(fs, staging);
  Discard(fs, aside);
  return std::move(decoded).value();
}

}  // namespace sets
