#pragma once
// Test helpers: a folder tree read from disk, and a working image store built on disk.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <map>

#include "sets/logic/set_file_system.h"

namespace setstest {

// Every file (with its bytes) and every folder (mapped to "<dir>") below root, by relative path.
inline std::map<QString, QByteArray> Tree(const QString& root) {
  std::map<QString, QByteArray> tree;
  if (!QDir(root).exists()) return tree;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = QDir(root).relativeFilePath(path);
    if (it.fileInfo().isDir()) {
      tree[rel] = "<dir>";
    } else {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      tree[rel] = f.readAll();
    }
  }
  return tree;
}

// Files only, leaving out hidden work folders: the store keeps its empty "SetN" folders whatever
// loop it holds.
inline std::map<QString, QByteArray> Files(const QString& root) {
  std::map<QString, QByteArray> files;
  for (auto& [rel, bytes] : Tree(root))
    if (bytes != "<dir>" && !rel.startsWith('.')) files[rel] = bytes;
  return files;
}

inline void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// The real disk without the flush to the device: the tests look at the files, not at the
// device, and a flush waits for every other program's writes.
struct QuickDisk : sets::DiskFileSystem {
  void flush(const QString&) override {}
};

}  // namespace setstest
