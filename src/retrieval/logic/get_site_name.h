#pragma once
// The caption of a radar site for the main window, the image-sets window and saved sets.
#include <QString>

namespace retrieval {

// "" for an empty id; the site's caption for an id of the table in any letter case
// ("atx", "ATX" -> "ATX - Seattle/Tacoma, WA"); "(Unknown Site)" for anything else,
// including an id with blanks around it.
QString GetSiteName(const QString& innStt);

}  // namespace retrieval
