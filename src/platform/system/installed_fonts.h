#pragma once
// Installed fonts (needs the GUI application object).
#include <QString>

namespace platform {

// True when a font family of that name is installed; the name is compared without regard to
// case. A family the system would only substitute for does not count.
bool FontFamilyInstalled(const QString& family);

}  // namespace platform
