/*
 * Tests the connection calls InternetGetConnectedState, InternetDial, InternetHangUp,
 * InternetAutodial and InternetSetOptionA against whichever ConnectionService a ScopedConnection
 * has installed. A LanConnection plays a permanent network whose only switch is offline work. A
 * ScriptedModemLine plays a modem whose dial result, line-up timing and refusal of offline change
 * the tests set, and whose log records each call it receives. Each test installs its service for
 * its own scope, and the last checks that scopes nest and that leaving them puts the program's own
 * service back.
 */
#include "platform/inet/connection.h"

#include "platform/inet/lan_connection.h"
#include "platform/inet/scripted_modem_line.h"
#include "platform/web/qt_print.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <array>

namespace platform {
namespace {

// INTERNET_CONNECTED_INFO as the program lays it out: two little-endian u32.
std::array<unsigned char, 8> connectedInfo(std::uint32_t state, std::uint32_t flags) {
  // Zeroed first; state fills bytes 0 to 3 and flags bytes 4 to 7.
  std::array<unsigned char, 8> bytes{};
  qToLittleEndian(state, bytes.data());
  qToLittleEndian(flags, bytes.data() + 4);
  return bytes;
}

Long setState(std::uint32_t state, std::uint32_t flags = 0) {
  const auto info = connectedInfo(state, flags);
  // Passes the whole 8-byte structure; the refused cases below show that a length of 4 is turned
  // down.
  return InternetSetOptionA(0, INTERNET_OPTION_CONNECTED_STATE, info.data(), 8);
}

TEST(ConnectionTest, TheProgramsLineIsAPermanentLanThatNeverDials) {
  LanConnection lan;
  ScopedConnection use(lan);
  Long flags = -1;
  // A non-zero answer means connected; flags starts at -1 so any bit left unwritten would show.
  EXPECT_NE(InternetGetConnectedState(flags, 0), 0);
  EXPECT_EQ(flags, INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED);
  EXPECT_EQ(flags & INTERNET_CONNECTION_MODEM, 0);

  Long handle = 0;
  // Even a LAN hands out a non-zero handle, which hanging up accepts.
  EXPECT_EQ(InternetDial(0, "", INTERNET_DIAL_UNATTENDED, handle, 0), ERROR_SUCCESS);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(InternetHangUp(handle, 0), ERROR_SUCCESS);
  EXPECT_NE(InternetGetConnectedState(flags, 0), 0);  // hanging up a LAN changes nothing
}

TEST(ConnectionTest, TheConnectedStateOptionSwitchesOfflineWork) {
  LanConnection lan;
  ScopedConnection use(lan);
  Long flags = 0;
  // Going offline: DISCONNECTED_BY_USER with ISO_FORCE_DISCONNECTED.
  EXPECT_NE(setState(INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED), 0);
  // Going offline sets the service's switch, after which the network is unusable and the state
  // query answers 0 with the offline flag.
  EXPECT_TRUE(lan.workOffline());
  EXPECT_FALSE(lan.networkUsable());
  EXPECT_EQ(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(flags & INTERNET_CONNECTION_OFFLINE, INTERNET_CONNECTION_OFFLINE);
  // Going online again.
  EXPECT_NE(setState(INTERNET_STATE_CONNECTED), 0);
  EXPECT_FALSE(lan.workOffline());
  EXPECT_NE(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(flags & INTERNET_CONNECTION_OFFLINE, 0);
  // The dial-up window forced online leaves offline work too.
  lan.setWorkOffline(true);
  EXPECT_NE(InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE, 0), 0);
  EXPECT_FALSE(lan.workOffline());

  // Calls it cannot take fail and change nothing.
  lan.setWorkOffline(true);
  const auto info = connectedInfo(INTERNET_STATE_CONNECTED, 0);
  struct Case {
    const char* name;
    Long option;
    const void* buffer;
    Long length;
  };
  const Case refused[] = {
      {"another option", 51, info.data(), 8},
      {"short buffer", INTERNET_OPTION_CONNECTED_STATE, info.data(), 4},
      {"no buffer", INTERNET_OPTION_CONNECTED_STATE, nullptr, 8},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(InternetSetOptionA(0, c.option, c.buffer, c.length), 0) << c.name;
    EXPECT_TRUE(lan.workOffline()) << c.name;
  }
  // The structure is well formed here; only the unknown state value is refused.
  EXPECT_EQ(setState(0x04), 0);  // a state it does not know
  EXPECT_TRUE(lan.workOffline());
}

TEST(ConnectionTest, AScriptedModemLineDialsWatchesAndHangsUp) {
  ScriptedModemLine line;
  ScopedConnection use(line);
  Long flags = 0;
  // A scripted line starts down, so the query answers 0 but still reports the modem flag.
  EXPECT_EQ(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(flags & INTERNET_CONNECTION_MODEM, INTERNET_CONNECTION_MODEM);

  // A dial that does not bring the line up: the watchdog hangs up and dials again.
  Long handle = 0;
  EXPECT_EQ(InternetDial(0, "", INTERNET_DIAL_UNATTENDED, handle), ERROR_SUCCESS);
  // Handles count up from 1, one per dial.
  EXPECT_EQ(handle, 1);
  EXPECT_EQ(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(InternetHangUp(handle), ERROR_SUCCESS);
  // From the next dial on, the line comes up at the third state query.
  line.setLineUpAtQuery(3);
  EXPECT_EQ(InternetDial(0, "", INTERNET_DIAL_UNATTENDED, handle), ERROR_SUCCESS);
  EXPECT_EQ(handle, 2);
  EXPECT_EQ(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(InternetGetConnectedState(flags), 0);
  EXPECT_NE(InternetGetConnectedState(flags), 0);  // the third query finds the line up
  EXPECT_TRUE(line.networkUsable());
  // Only the current handle hangs up; a stale one fails and leaves the line up.
  EXPECT_EQ(InternetHangUp(1), ERROR_INVALID_PARAMETER);  // a stale handle hangs up nothing
  EXPECT_TRUE(line.lineUp());
  EXPECT_EQ(InternetHangUp(2), ERROR_SUCCESS);
  EXPECT_FALSE(line.lineUp());
  // The stale InternetHangUp(1) still reaches the line and appears in its log and count, though it
  // fails, which is why three hang-ups show for two dials.
  EXPECT_EQ(line.log(), (QStringList{"query", "dial", "query", "hangup 1", "dial", "query", "query",
                                     "query", "hangup 1", "hangup 2"}));
  EXPECT_EQ(line.dials(), 2);
  EXPECT_EQ(line.hangUps(), 3);

  // A dial that fails answers its error and no handle.
  line.setDialResult(ERROR_NO_CONNECTION);
  // Seeded with 7 so the test sees the failed dial clear it to 0.
  handle = 7;
  EXPECT_EQ(InternetDial(0, "", INTERNET_DIAL_UNATTENDED, handle), ERROR_NO_CONNECTION);
  EXPECT_EQ(handle, 0);
  // The dial-up window can bring the line up.
  line.setAutodialBringsLineUp(true);
  EXPECT_NE(InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE, 0), 0);
}

TEST(ConnectionTest, AnOfflineSwitchThatCannotChangeKeepsItsState) {
  ScriptedModemLine line;
  ScopedConnection use(line);
  // With offline change refused, going offline fails and the line stays online, while asking for
  // online, where it already is, succeeds as there is nothing to change.
  line.setRefuseOfflineChange(true);
  EXPECT_EQ(setState(INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED), 0);
  EXPECT_FALSE(line.workOffline());
  EXPECT_NE(setState(INTERNET_STATE_CONNECTED), 0);  // already online: nothing to change
  line.setRefuseOfflineChange(false);
  line.setLineUp(true);
  // Once changes are allowed, a line that is up goes offline, and offline work makes the network
  // unusable.
  EXPECT_NE(setState(INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED), 0);
  EXPECT_TRUE(line.workOffline());
  EXPECT_FALSE(line.networkUsable());
}

TEST(ConnectionTest, ScopesPutThePreviousServiceBack) {
  // Taken before any scope, so the last checks compare with the service in place outside them.
  ConnectionService& program = connection();
  Long flags = 0;
  {
    ScriptedModemLine outer;
    ScopedConnection useOuter(outer);
    {
      LanConnection inner;
      ScopedConnection useInner(inner);
      EXPECT_EQ(&connection(), &inner);
    }
    EXPECT_EQ(&connection(), &outer);
    InternetGetConnectedState(flags);
    EXPECT_EQ(flags & INTERNET_CONNECTION_MODEM, INTERNET_CONNECTION_MODEM);
  }
  EXPECT_EQ(&connection(), &program);
  // The program's own service answers connected as a LAN.
  EXPECT_NE(InternetGetConnectedState(flags), 0);
  EXPECT_EQ(flags & INTERNET_CONNECTION_LAN, INTERNET_CONNECTION_LAN);
}

}  // namespace
}  // namespace platform
