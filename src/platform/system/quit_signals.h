#pragma once
// The session's requests to end the program: SIGTERM, SIGINT and SIGHUP (a logout) are turned
// into a call on the event loop, so that the program can close as its window's close box does
// (settings and the loop's record written) instead of dying where it stands.
#include <QObject>
#include <functional>

namespace platform {

// From now on each of the three signals calls `quit` (with the signal's number) on the thread of
// `context` once the event loop runs; a signal that comes while a call is pending is dropped.
// Installed once per program; a second call replaces the handler. Fails when the pipe or the
// signal handlers cannot be set up (the signals then keep their default action).
bool CallOnQuitSignals(QObject* context, std::function<void(int signal)> quit);

// True from the moment a quit signal arrives until its call has run: a wait that cannot
// dispatch events (a download) can see it and end early.
bool QuitSignalPending();

}  // namespace platform
