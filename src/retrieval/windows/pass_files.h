#pragma once
// What the download passes share: a file of a pass comes in beside its working file under
// PassNewSuffix and takes its place only when the pass is kept, so that a pass given up, or a
// kill, leaves the store as it was.
#include <QString>

#include <functional>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/system/types.h"

namespace retrieval {

// Downloads url to path; 0 when written (URLDownloadToFileA in the program).
using Downloader = std::function<Long(const QString& url, const QString& path)>;

// The suffix of a pass's file that has not taken its place yet.
QString PassNewSuffix();

// The user leaves out file fileNo of the pass when the server does not give it (Form4's
// "disregard missing" boxes).
bool Disregarded(const app::Settings& settings, int fileNo);

// The cached copy of url dropped, so that the next pass asks the server again.
void ForgetCachedCopy(const QString& url);

// Downloads the pass's file fileNo from url to fresh, in place of any earlier one; true when it
// came as a whole picture of its layer that the program's picture reader takes. One that did not
// (missing, no picture, the wrong size, unreadable) leaves nothing and counts as missing.
bool FetchLayerFile(const Downloader& download, const QString& url, const QString& fresh,
                    int fileNo);
// After file fileNo's fetch: its cached copy dropped and, when it did not come, its name added
// to LayerText (which names every file of the pass that did not come, one a line). 1 when it counts
// as got (it came, or the user disregards it), else 0.
int CountLayerFile(app::ProcessState& p, const app::Settings& settings, int fileNo, bool ok);

// Replaces `target` by `fresh` when there is one, in one rename, so that a kill leaves either
// file whole in its place; without one the target goes too, so that no file of another site or
// time stays in the store.
void TakeOver(const QString& fresh, const QString& target);

}  // namespace retrieval
