#include "sets/logic/set_folder.h"

#include <QDir>

#include "app/state/frames.h"
#include "app/logic/store_leftovers.h"
#include "sets/logic/set_layout.h"

namespace sets {

namespace {

QString Join(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

bool IsOneOf(const QString& name, const QStringList& names) {
  const QString written = app::WrittenNameOf(name);
  return names.contains(written);
}

bool IsFrameDirName(const QString& name) {
  for (int n = 1; n <= app::MaxFrames; ++n)
    if (name == FrameDirName(n)) return true;
  return false;
}

}  // namespace

bool IsLoopFileName(const QString& name, const QStringList& recordNames) {
  return IsOneOf(name, OverlayFileNames() + recordNames);
}

namespace {

// A link in dir named like a loop's own file or frame folder.
bool IsLoopLinkName(const QString& name, const QStringList& recordNames) {
  return IsLoopFileName(name, recordNames) || IsFrameDirName(name);
}

}  // namespace

namespace {

// What a folder that may hold a loop holds, relative to it (folders with a trailing "/"),
// sorted by whose it is.
struct Holdings {
  QStringList foreign;     // what is no part of a loop, of any kind
  QStringList linked;      // links where a loop's files or frame folders lie
  QStringList special;     // pipes, sockets, devices and mounted folders where they lie
  QStringList unreadable;  // the folder or its frame folders that this user cannot read: why
};

// The system's own words at the end of a failure ("... failed: Permission denied").
QString ReasonOf(const QString& failure) {
  const QString mark = QStringLiteral("failed: ");
  const qsizetype at = failure.lastIndexOf(mark);
  return at < 0 ? failure : failure.mid(at + mark.size());
}

QString CannotRead(const QString& path, const QString& why) {
  return QStringLiteral("The Folder \"%1\" Cannot Be Read: %2")
      .arg(QDir::toNativeSeparators(path), ReasonOf(why));
}

QString CannotChange(const QString& path, const QString& why) {
  return QStringLiteral("The Folder \"%1\" Cannot Be Changed: %2")
      .arg(QDir::toNativeSeparators(path), ReasonOf(why));
}

// Sorts the entries of the frame folder `sub` of `folder` into `into`.
void SortFrame(const SetFileSystem& fs, const OpenFolder& folder, const QString& sub,
               Holdings& into) {
  const platform::Result<OpenFolder> frame = fs.openFolderIn(folder, sub);
  if (!frame) {
    // Still a folder: this user may not open it. Else gone: nothing of it is known.
    if (fs.kindIn(folder, sub) == EntryKind::Folder)
      into.unreadable << CannotRead(folder.pathOf(sub), frame.error());
    else
      into.foreign << sub + QLatin1Char('/');
    return;
  }
  // A folder that may be opened but not entered lists names whose kinds cannot be told.
  if (const platform::Result<> readable = fs.mayUse(*frame, FolderUse::Read); !readable) {
    into.unreadable << CannotRead(frame->path(), readable.error());
    return;
  }
  for (const FolderEntry& entry : fs.entries(*frame)) {
    const QString rel = Join(sub, entry.name);
    const bool frameFile = IsOneOf(entry.name, FrameFileNames());
    switch (entry.kind) {
      case EntryKind::File:
        if (!frameFile) into.foreign << rel;
        break;
      case EntryKind::Link:
        (frameFile ? into.linked : into.foreign) << rel;
        break;
      case EntryKind::Special:
        (frameFile ? into.special : into.foreign) << rel;
        break;
      case EntryKind::Folder:
      case EntryKind::MountPoint:
        into.foreign << rel + QLatin1Char('/');
        break;
    }
  }
}

// What dir holds; nothing when it is missing, a link or no folder.
Holdings Sort(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames) {
  Holdings held;
  const platform::Result<OpenFolder> folder = fs.openFolder(dir, LinkAtEnd::Refuse);
  if (!folder) {
    if (fs.isDir(dir) && !fs.isLink(dir)) held.unreadable << CannotRead(dir, folder.error());
    return held;
  }
  if (const platform::Result<> readable = fs.mayUse(*folder, FolderUse::Read); !readable) {
    held.unreadable << CannotRead(dir, readable.error());
    return held;
  }
  QStringList frames;
  for (const FolderEntry& entry : fs.entries(*folder)) {
    const QString& name = entry.name;
    switch (entry.kind) {
      case EntryKind::File:
        if (!IsLoopFileName(name, recordNames)) held.foreign << name;
        break;
      case EntryKind::Link:
        (IsLoopLinkName(name, recordNames) ? held.linked : held.foreign) << name;
        break;
      case EntryKind::Special:
        (IsLoopFileName(name, recordNames) ? held.special : held.foreign) << name;
        break;
      case EntryKind::MountPoint:
        (IsFrameDirName(name) ? held.special : held.foreign) << name + QLatin1Char('/');
        break;
      case EntryKind::Folder:
        if (IsFrameDirName(name))
          frames << name;
        else
          held.foreign << name + QLatin1Char('/');
        break;
    }
  }
  for (const QString& sub : frames) SortFrame(fs, *folder, sub, held);
  return held;
}

}  // namespace

QStringList ForeignEntries(const SetFileSystem& fs, const QString& dir,
                           const QStringList& recordNames) {
  const Holdings held = Sort(fs, dir, recordNames);
  return held.foreign + held.special;
}

QStringList LoopLinks(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames) {
  return Sort(fs, dir, recordNames).linked;
}

QStringList UnreadableFolders(const SetFileSystem& fs, const QString& dir) {
  // As Sort finds them, without looking at every file.
  QStringList unreadable;
  const platform::Result<OpenFolder> folder = fs.openFolder(dir, LinkAtEnd::Refuse);
  if (!folder) {
    if (fs.isDir(dir) && !fs.isLink(dir)) unreadable << CannotRead(dir, folder.error());
    return unreadable;
  }
  if (const platform::Result<> readable = fs.mayUse(*folder, FolderUse::Read); !readable)
    return {CannotRead(dir, readable.error())};
  for (const FolderEntry& entry : fs.entries(*folder)) {
    if (entry.kind != EntryKind::Folder || !IsFrameDirName(entry.name)) continue;
    const platform::Result<OpenFolder> frame = fs.openFolderIn(*folder, entry.name);
    if (!frame) {
      unreadable << CannotRead(folder->pathOf(entry.name), frame.error());
      continue;
    }
    if (const platform::Result<> readable = fs.mayUse(*frame, FolderUse::Read); !readable)
      unreadable << CannotRead(frame->path(), readable.error());
  }
  return unreadable;
}

QString WhyNotRemovable(const SetFileSystem& fs, const QString& dir) {
  if (fs.isLink(dir) || !fs.isDir(dir)) return {};
  QStringList why;
  // The set goes aside in the folder that holds it first.
  const QString parentPath = SplitPath(dir).first;
  if (const platform::Result<OpenFolder> parent = fs.openFolder(parentPath, LinkAtEnd::Follow);
      !parent)
    why << CannotChange(parentPath, parent.error());
  else if (const platform::Result<> r = fs.mayUse(*parent, FolderUse::Change); !r)
    why << CannotChange(parentPath, r.error());
  const platform::Result<OpenFolder> folder = fs.openFolder(dir, LinkAtEnd::Refuse);
  if (!folder) return (why << CannotRead(dir, folder.error())).join(QStringLiteral("\r\n"));
  // The set's folder and each frame folder: read to find the files, changed to remove them.
  auto check = [&](const OpenFolder& each) {
    if (const platform::Result<> r = fs.mayUse(each, FolderUse::Read); !r)
      why << CannotRead(each.path(), r.error());
    else if (const platform::Result<> w = fs.mayUse(each, FolderUse::Change); !w)
      why << CannotChange(each.path(), w.error());
  };
  check(*folder);
  for (const FolderEntry& entry : fs.entries(*folder)) {
    if (entry.kind != EntryKind::Folder || !IsFrameDirName(entry.name)) continue;
    const platform::Result<OpenFolder> frame = fs.openFolderIn(*folder, entry.name);
    if (!frame)
      why << CannotRead(folder->pathOf(entry.name), frame.error());
    else
      check(*frame);
  }
  return why.join(QStringLiteral("\r\n"));
}

QString WhyNotReadable(const SetFileSystem& fs, const QString& dir,
                       const QStringList& recordNames) {
  const QString native = QDir::toNativeSeparators(dir);
  if (fs.isLink(dir))
    return QStringLiteral("The Set's Folder \"%1\" Is A Link To A Folder Elsewhere.").arg(native);
  const Holdings held = Sort(fs, dir, recordNames);
  QStringList why = held.unreadable;
  if (!held.linked.isEmpty())
    why << QStringLiteral("The Set's Folder \"%1\" Holds Links To Files Elsewhere: %2")
               .arg(native, held.linked.join(QStringLiteral(", ")));
  if (!held.special.isEmpty())
    why << QStringLiteral(
               "The Set's Folder \"%1\" Holds Pipes, Devices Or Mounted Drives Where Its Files "
               "Should Be: %2")
               .arg(native, held.special.join(QStringLiteral(", ")));
  return why.join(QStringLiteral("\r\n"));
}

platform::Result<SetRecord> ReadSetRecord(const SetFileSystem& fs, const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  if (fs.isLink(path))
    return platform::Failure{QStringLiteral("\"%1\" Is A Link, Not A Set Record.").arg(native)};
  // One byte more than a record tells a longer file from a whole record.
  const QByteArray bytes = fs.readUpTo(path, kSetRecordSize + 1);
  if (bytes.size() != kSetRecordSize)
    return platform::Failure{
        QStringLiteral("\"%1\" Is Not A Set Record: Its Size Is Wrong.").arg(native)};
  auto decoded = DecodeSetRecord(bytes);
  if (!decoded) return platform::Failure{QStringLiteral("\"%1\": %2").arg(native, decoded.error())};
  return decoded;
}

bool HoldsRecordFile(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames) {
  const platform::Result<OpenFolder> folder = fs.openFolder(dir, LinkAtEnd::Refuse);
  if (!folder) return false;
  for (const QString& record : recordNames)
    if (fs.kindIn(*folder, record) == EntryKind::File) return true;
  return false;
}

namespace {

// Removes the frame's files from the open frame folder; answers whether nothing else is in it.
platform::Result<bool> EmptyFrame(SetFileSystem& fs, const OpenFolder& frame) {
  bool whole = true;
  for (const FolderEntry& entry : fs.entries(frame)) {
    const bool removable = entry.kind != EntryKind::Folder && entry.kind != EntryKind::MountPoint;
    if (!removable || !IsOneOf(entry.name, FrameFileNames())) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeIn(frame, entry.name); !r) return platform::Failure{r.error()};
  }
  return whole;
}

}  // namespace

platform::Result<bool> RemoveLoopFiles(SetFileSystem& fs, const QString& dir,
                                       const QStringList& recordNames) {
  // The folder is opened once, from the folder that holds it, and everything goes from its
  // handle: a link or another folder that takes its path meanwhile is never walked.
  const auto [parentPath, name] = SplitPath(dir);
  if (!fs.isDir(parentPath)) return true;
  const platform::Result<OpenFolder> parent = fs.openFolder(parentPath, LinkAtEnd::Follow);
  if (!parent) return platform::Failure{parent.error()};
  const std::optional<EntryKind> kind = fs.kindIn(*parent, name);
  if (!kind) return true;
  switch (*kind) {
    case EntryKind::Link:  // a link in the folder's place goes itself, never what it leads to
      if (auto r = fs.removeIn(*parent, name); !r) return platform::Failure{r.error()};
      return true;
    case EntryKind::MountPoint:  // refused before anything goes
      return platform::Failure{MountPointWhy(dir)};
    case EntryKind::Folder:
      break;
    case EntryKind::File:
    case EntryKind::Special:
      return true;
  }
  const platform::Result<OpenFolder> folder = fs.openFolderIn(*parent, name);
  if (!folder) return platform::Failure{folder.error()};
  const std::vector<FolderEntry> entries = fs.entries(*folder);
  auto removable = [](const FolderEntry& entry) {
    return entry.kind == EntryKind::File || entry.kind == EntryKind::Link ||
           entry.kind == EntryKind::Special;
  };
  // The records first: from then on what is left is no set that could be listed or opened.
  for (const FolderEntry& entry : entries)
    if (removable(entry) && recordNames.contains(entry.name))
      if (auto r = fs.removeIn(*folder, entry.name); !r) return platform::Failure{r.error()};
  bool whole = true;
  // Files, pipes and devices with the names of the loop's files, and links with the names of
  // its files or frame folders (removed as links).
  for (const FolderEntry& entry : entries) {
    if (!removable(entry) || recordNames.contains(entry.name)) continue;
    const bool loops = entry.kind == EntryKind::Link ? IsLoopLinkName(entry.name, recordNames)
                                                     : IsLoopFileName(entry.name, recordNames);
    if (!loops) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeIn(*folder, entry.name); !r) return platform::Failure{r.error()};
  }
  // The frame folders; a drive mounted in the place of one is not the loop's.
  for (const FolderEntry& entry : entries) {
    if (removable(entry)) continue;
    if (entry.kind != EntryKind::Folder || !IsFrameDirName(entry.name)) {
      whole = false;
      continue;
    }
    const platform::Result<OpenFolder> frame = fs.openFolderIn(*folder, entry.name);
    if (!frame) return platform::Failure{frame.error()};
    const platform::Result<bool> emptied = EmptyFrame(fs, *frame);
    if (!emptied) return emptied;
    if (!*emptied) {
      whole = false;
      continue;
    }
    if (auto r = fs.removeDirIn(*folder, entry.name); !r) return platform::Failure{r.error()};
  }
  if (!whole) return false;
  if (auto r = fs.removeDirIn(*parent, name); !r) return platform::Failure{r.error()};
  return true;
}

}  // namespace sets
