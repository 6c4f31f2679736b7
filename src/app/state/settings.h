#pragma once
// Working copies of the settings record, one per field, named as the fields.
#include <QString>

#include "platform/system/types.h"

namespace app {

struct Settings {
  QString MsgStopFlags = QString(100, QChar('0'));
};

}  // namespace app
