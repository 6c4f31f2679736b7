#pragma once
// What the link opener may hand to a program outside: the address test, and where the sibling
// program is looked for.
#include <QString>
#include <QStringList>

namespace app {

// The sibling program's path under its directory, beside the program's directory or one level
// higher.
inline constexpr char SiblingProgramPath[] = "/quendrix/quendrix";

// True for an http, https or file address, or an absolute local path: the only pages opened
// outside. Anything else (javascript:, smb:, a program's own scheme, a bare word) is refused.
// `fromPage` is the page the link stood on: empty for the program's own requests (help, the
// side pane's links). A link on a page of the network (anything but a local file) opens only
// an http or https address: a server's page never reaches the user's own files.
bool MayOpenOutside(const QString& url, const QString& fromPage = QString());

// The places the sibling program is looked for, nearest first: "quendrix/quendrix" in the
// parent of appDir, then in that parent's parent. None when appDir has no parent (the root).
QStringList SiblingProgramCandidates(const QString& appDir);

}  // namespace app
