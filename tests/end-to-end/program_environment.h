#pragma once
// What an end-to-end test of the main window needs: the server stand-in as a process on a fixed
// clock, fresh shared state, a scratch user data tree, the program's clock (virtual, letting
// loopback replies in), and scripted message answers.
#include <QDate>
#include <QDir>
#include <QTime>
#include <QTimeZone>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/timing/clock.h"
#include "retrieval/logic/path_variables.h"
#include "support/loopback_clock.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace app {

struct ProgramEnvironment {
  ProgramEnvironment() {
    AppState& st = State();
    retrieval::SetPathVariables(st.paths, QStringLiteral(CUMULOR_SHIPPED_DATA), dir.path(), 0);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(st.paths.LoopSetPath + QString::number(n));
    st.paths.CurrSetRecPath = dir.path() + QStringLiteral("/Loop Images/CurrSetRec.sis");
    st.settings.RefreshInterval = 5;
  }

  radar_server::ServerProcess server{{QStringLiteral("--start-time"),
                                      QStringLiteral("2006-10-15T14:32:00Z"),
                                      QStringLiteral("--clock-speed"), QStringLiteral("0")}};
  ScopedAppState state;
  testsupport::TempDir dir;
  testsupport::LoopbackClock clock{QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc())};
  platform::ScopedClock useClock{clock};
  ScopedMsgScript messages;
};

}  // namespace app
