#pragma once
// A dial-up modem line for tests, behind the connection service: the line is down until a
// dial (or a script step) brings it up, and every call is logged, so that the watchdog and
// redial logic can be driven and checked without a modem:
//
//   platform::ScriptedModemLine line;          // down, modem, online
//   platform::ScopedConnection use(line);
//   line.setLineUpAtQuery(3);                  // the third state query finds the line up
//   ...
//   EXPECT_EQ(line.log(), (QStringList{"query", "dial", "query", ...}));
#include "platform/inet/connection.h"

#include <QStringList>

namespace platform {

class ScriptedModemLine : public ConnectionService {
 public:
  // Connected while the line is up and not working offline; flags MODEM | CONFIGURED, plus
  // OFFLINE while offline. Logged as "query".
  bool connectedState(Long& flags) override;
  // Logged as "autodial <flags>". FORCE_ONLINE leaves offline work; the line comes up when
  // setAutodialBringsLineUp(true). Answers whether connected afterwards.
  bool autodial(Long flags) override;
  // Logged as "dial <name>". Answers setDialResult's value (ERROR_SUCCESS by default); on
  // success a new handle (1, 2, ...) and, when setDialBringsLineUp(true), the line comes up.
  Long dial(const QString& connection, Long flags, Long& handle) override;
  // Logged as "hangup <handle>". The handle of the last successful dial takes the line down and
  // answers ERROR_SUCCESS; any other handle answers ERROR_INVALID_PARAMETER.
  Long hangUp(Long handle) override;
  bool canChangeOfflineState() const override { return !refuseOfflineChange_; }
  // Downloads fail at once while the line is down or offline.
  bool networkUsable() const override { return lineUp_ && !workOffline(); }

  // Script.
  void setLineUp(bool up) { lineUp_ = up; }
  void setDialResult(Long result) { dialResult_ = result; }
  void setDialBringsLineUp(bool on) { dialBringsLineUp_ = on; }
  void setAutodialBringsLineUp(bool on) { autodialBringsLineUp_ = on; }
  // The n-th state query from now (1 = the next) finds the line up; 0 cancels.
  void setLineUpAtQuery(int n) { upAtQuery_ = n > 0 ? queries_ + n : 0; }
  // While on, the offline switch cannot be changed (InternetSetOptionA fails).
  void setRefuseOfflineChange(bool on) { refuseOfflineChange_ = on; }

  // What happened.
  bool lineUp() const { return lineUp_; }
  Long currentHandle() const { return handle_; }
  int queries() const { return queries_; }
  int dials() const { return dials_; }
  int hangUps() const { return hangUps_; }
  const QStringList& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  bool lineUp_ = false;
  Long dialResult_ = ERROR_SUCCESS;
  bool dialBringsLineUp_ = false;
  bool autodialBringsLineUp_ = false;
  bool refuseOfflineChange_ = false;
  int upAtQuery_ = 0;
  int queries_ = 0;
  int dials_ = 0;
  int hangUps_ = 0;
  Long handle_ = 0;
  Long nextHandle_ = 1;
  QStringList log_;
};

}  // namespace platform
