#pragma once
// What a kill can leave of a change of the working store or of a saved set, put right at start
// before anything reads the store or the sets: each change a journal names is finished (or
// undone where it cannot be), and the work folders older versions left are taken up.
//
// A journal is only carried out when it names what that change works on: the working store and
// its own work folders, or a saved set and the work folders beside it (WhyNotCarriedOut). One
// that does not, or that cannot be read, is left with everything else as it is, and the user is
// told: a journal planted in the data folder, or put back from a backup, changes nothing.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_list.h"

namespace sets {

struct SetRecovery {
  QStringList done;  // what was done, one line each, for the log
  QString message;   // for the user: the changes that could not be finished; empty when none
};

// journalDir: the user's data folder; storeDir: "Loop Images"; setsRoot: "Saved Image Sets".
// The finished changes' work folders (RemoveFinishedWork) go too. A change that cannot be
// finished keeps its journal and its folders for the next start; the other steps go on.
// A journal that is not carried out (JournalsNotCarriedOut) is not guessed at: the folders it
// names (and every change of them) stay as they are, the rest is put right, and the message
// names the journal and those folders. A journal that cannot be read holds back everything:
// nothing is changed, and the message says so.
SetRecovery RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot);

// Why the change (or the clean-up) a readable journal describes is not carried out: it names a
// folder that is not what that change works on (the working store storeDir and the work folders
// in it; a saved set, as the live step takes one, and the work folders beside it, which hold
// nothing but a set's files; a rename, the sets of setsRoot), or a file that is not a loop's.
// Empty when it may be carried out. An empty storeDir or setsRoot is not compared with (a
// rename is then not carried out).
QString WhyNotCarriedOut(const SetFileSystem& fs, const Journal& journal, const QString& storeDir,
                         const QString& setsRoot);

// A journal of a change or of a clean-up in journalDir that is not carried out, and why.
struct JournalLeft {
  QString path;
  QString why;
  // The folders it names, which stay as they are; none when they cannot be told (the journal
  // cannot be read): everything stays then.
  std::optional<QStringList> folders;
};

// The journals in journalDir that cannot be read (JournalStage: both) or are not carried out.
std::vector<JournalLeft> JournalsNotCarriedOut(const SetFileSystem& fs, const QString& journalDir,
                                               const QString& storeDir, const QString& setsRoot);

// Whether such journals hold dir back: one that cannot be read holds back everything, another
// what it names, what that holds and what holds it.
bool HeldBack(const std::vector<JournalLeft>& journals, const QString& dir);

// What the user is told of such journals when nothing was put right: each journal (with the change,
// where what is left of it names it) and why, and the folders left as they are.
QString JournalsNotCarriedOutText(const SetFileSystem& fs, const std::vector<JournalLeft>& journals,
                                  const QString& storeDir, const QString& setsRoot);

// The start's removal of the work folders that finished changes left to their clean-up journals
// in journalDir, and of those journals. A clean-up waits while the journal of a change lies
// beside that names its folders, or whose folders cannot be told (that change comes first, at
// the next start); one that is not carried out or whose removals failed stays for the next
// time. storeDir and setsRoot, where given, are checked as WhyNotCarriedOut says. Answers what
// was done, one line each, for the log. Where leftToUser is given, a work folder that this user
// may not empty is left to the user instead: leftToUser gets a line naming it and why, and its
// journal goes (the start tells the user once).
QStringList RemoveFinishedWork(SetFileSystem& fs, const QString& journalDir,
                               const QString& storeDir = {}, const QString& setsRoot = {},
                               QStringList* leftToUser = nullptr);

// The live step's removal of the work folders of the changes it has just made: those their
// clean-up journals `journals` name (each checked as WhyNotCarriedOut says), and the journals.
// No other journal holds it back: the folders are the change's own, made free for it. A journal
// whose removals failed stays for the next start. Answers what was done, for the log.
QStringList RemoveWorkOf(SetFileSystem& fs, const ChangePlaces& places,
                         const QStringList& journals);

}  // namespace sets
