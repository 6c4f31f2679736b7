#pragma once
// What a set's folder may hold, and removing only that. The program writes a record, the five
// overlays and the frame folders "Set1" to "Set20" with their three files (and, while a write is
// under way, the temporaries of its writers); nothing else in a folder is the program's, so no
// command removes anything else.
#include <QString>
#include <QStringList>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_record.h"

namespace sets {

// True for a file name that a loop's folder holds beside its records: an overlay, or a writer's
// temporary of an overlay or of one of the records.
bool IsLoopFileName(const QString& name, const QStringList& recordNames);

// What dir holds that is no part of a loop whose records are named recordNames (a saved set:
// "<name>.sis"; the working store: "CurrSetRec.sis" and the loop's name file), relative to dir,
// folders with a trailing "/". Empty for a folder that holds a loop and nothing else, or nothing.
// Links named like a loop's files are not listed here but by LoopLinks; others are. Pipes,
// sockets, devices and folders where another drive is mounted are listed whatever their names:
// none of them is ever a loop's file. dir itself is taken as it is: nothing is listed through a
// link in its place.
QStringList ForeignEntries(const SetFileSystem& fs, const QString& dir,
                           const QStringList& recordNames);

// The symbolic links in dir where a loop's files would lie (a record, an overlay, a frame
// folder, a frame's file), relative to dir: a set received from elsewhere can hold them, and no
// operation reads, copies or removes through one.
QStringList LoopLinks(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames);

// The lines that name dir, or its frame folders, where this user may not look (listed by neither
// ForeignEntries nor LoopLinks: what they hold is not known), each with the system's words.
QStringList UnreadableFolders(const SetFileSystem& fs, const QString& dir);

// Why the set in dir cannot be read safely: dir is itself a link, or this user may not read it or
// one of its frame folders (UnreadableFolders), or it holds links (LoopLinks), pipes, sockets or
// devices where the set's files lie, or frame folders where another drive is mounted: nothing is
// read from them. Empty when it can.
QString WhyNotReadable(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames);

// Why not every file of the set in dir can be removed by this user: the folder that holds dir
// (where the set goes aside first), dir or one of its frame folders cannot be read or changed;
// one line each, with the system's words. Empty when each can, and for a dir that is no folder.
// Asked before the first removal, so that a set is removed whole or left whole.
QString WhyNotRemovable(const SetFileSystem& fs, const QString& dir);

// The record at path: no more than one record is read, and a longer file or a link is no
// record; the failure says why.
platform::Result<SetRecord> ReadSetRecord(const SetFileSystem& fs, const QString& path);

// Removes the files of a loop from dir (see ForeignEntries), the frame folders that are empty
// then, and dir itself when it is empty then; a missing dir is no failure. Answers whether dir
// is gone: false when it keeps files that are not the program's. Stops at the first failure.
// Works from handles: dir is opened once from the folder that holds it and never walked by its
// path again, so a link or another folder that takes its place meanwhile is never entered.
// A link in the place of a loop's file or folder, or of dir itself, is removed itself: what it
// leads to is never touched. Pipes and devices named like a loop's files go like its files; a
// frame folder where another drive is mounted is not the loop's and stays; a dir where another
// drive is mounted cannot go and is refused before anything is removed.
platform::Result<bool> RemoveLoopFiles(SetFileSystem& fs, const QString& dir,
                                       const QStringList& recordNames);

// Whether dir is a folder (not a link) that holds one of recordNames as a plain file, whatever
// its bytes: a set as the image-sets window lists it, a damaged one too (a record cut short, or
// without a server address), which a rename or a delete may take.
bool HoldsRecordFile(const SetFileSystem& fs, const QString& dir, const QStringList& recordNames);

// The record names of a saved set's folder: "<name>.sis".
inline QStringList SetRecordNames(const QString& name) { return {name + QStringLiteral(".sis")}; }

}  // namespace sets
