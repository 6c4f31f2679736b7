#pragma once
// The URL a browser is given for a local page.
#include <QString>

namespace retrieval {

// The file: URL of an absolute local path, fully percent-encoded ("file:///home/a%20b/x.htm"):
// the path keeps its case, and blanks, "#", "%" and non-ASCII characters survive the trip
// through the browser. Empty for an empty path.
QString FileUrl(const QString& path);

}  // namespace retrieval
