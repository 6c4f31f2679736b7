#pragma once
// The reading of a loaded directory page off the event loop. A page of millions of links takes
// seconds to walk, and the window goes on meanwhile: it paints, the clock runs, a close is
// taken. The program is otherwise single-threaded, so the thread of the read sees only what is
// its own: the page's document, which nothing changes once it is loaded, and copies of the
// process fields the parse reads. What the parse sets is set on the caller's thread at the end,
// in the order ParseDirPage keeps.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/system/result.h"
#include "platform/system/types.h"
#include "platform/web/html_document.h"
#include "retrieval/logic/dir_page_parser.h"

namespace retrieval {

// ParseDirPage(mode, ...) over the browser's document, its arguments and answer as there. The
// parse runs on a thread of its own while this thread's events run (a nested event loop, as
// PauseMs's); a link that cannot name a radar file costs it a glance at its bytes.
// buildLatestFiles, when called, is called here, once the parse is done (its walk from the end
// of the page stops at the files it lists).
//
// dropped is asked as the events run (every few milliseconds): once it answers true (a new
// navigation, a restart, the close), the read stops, its thread within milliseconds, and
// nothing is answered: the process, ignoredAhead and the latest-files list are as they were.
// A page smaller than the browser reads on a thread (platform::ThreadedLoadBytes), and a
// document that is not complete yet, are parsed here and now, as ParseDirPage parses them.
std::optional<platform::Result<QString>> ReadDirPage(
    Integer mode, std::shared_ptr<platform::HtmlDocument> document, app::ProcessState& process,
    const app::Settings& settings, const BuildLatestFilesHook& buildLatestFiles,
    std::optional<Date> notAfter, QString* ignoredAhead, const std::function<bool()>& dropped);

}  // namespace retrieval
