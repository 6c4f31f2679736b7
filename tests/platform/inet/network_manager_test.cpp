// Dialling through NetworkManager against a mocked NetworkManager (python3-dbusmock's template)
// on a private bus: which profile is dialled, and the activate and deactivate calls made.
#include "platform/inet/network_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "platform/inet/system_connection.h"
#include "support/tied_child.h"

namespace platform {
namespace {

using ConnectionSettings = QMap<QString, QVariantMap>;

// The interpreter path used both to probe for dbusmock and to run it.
const QString kPython = QStringLiteral("/usr/bin/python3");

// A private D-Bus daemon, and on it NetworkManager as dbusmock's template plays it.
class MockNetworkManager {
 public:
  // Setup problems are recorded, not thrown: missing_ for a tool not installed, which makes each
  // test skip, and error_ for a failed start, which makes each test fail.
  MockNetworkManager() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
      missing_ = "dbus-daemon is not installed (Debian package dbus)";
      return;
    }
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
      missing_ = "python3-dbusmock is not installed (Debian package python3-dbusmock)";
      return;
    }
    testsupport::TieToThisProcess(bus_);
    testsupport::TieToThisProcess(mock_);
    // --print-address=1 makes the daemon write its bus address to standard output, which the lines
    // below read as its first line.
    bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
    if (!bus_.waitForReadyRead(10000)) {
      error_ = "dbus-daemon gave no address";
      return;
    }
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Started with --session, the mock finds the private bus through DBUS_SESSION_BUS_ADDRESS.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    mock_.setProcessEnvironment(env);
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_.start(kPython,
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                 QStringLiteral("--template"), QStringLiteral("networkmanager")});
    bus().isConnected();
    QElapsedTimer t;
    t.start();
    while (!NetworkManagerClient(bus()).Available() && t.elapsed() < 15000) QThread::msleep(50);
    if (!NetworkManagerClient(bus()).Available())
      error_ = "the mocked NetworkManager did not start";
  }
  ~MockNetworkManager() {
    // The named connection is dropped first; then the mock is stopped before the bus it serves.
    QDBusConnection::disconnectFromBus(QStringLiteral("nm-test"));
    for (QProcess* p : {&mock_, &bus_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      // A process is terminated first and killed only if it has not ended within five seconds.
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(2000);
    }
  }

  const char* missing() const { return missing_; }
  const char* error() const { return error_; }
  // connectToBus with a name already in use returns that existing connection, so every call here
  // shares the one link named nm-test.
  QDBusConnection bus() const {
    return QDBusConnection::connectToBus(address_, QStringLiteral("nm-test"));
  }

  // Adds a saved connection profile; answers its path.
  QString AddProfile(const QString& id, const QString& type) {
    // Settings take the map-of-maps shape AddConnection expects; SetUpTestSuite registers that
    // type for marshalling.
    ConnectionSettings settings;
    settings[QStringLiteral("connection")] = QVariantMap{{QStringLiteral("id"), id},
                                                         {QStringLiteral("type"), type},
                                                         {QStringLiteral("autoconnect"), false}};
    QDBusMessage msg = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"),
        QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
        QStringLiteral("org.freedesktop.NetworkManager.Settings"), QStringLiteral("AddConnection"));
    msg << QVariant::fromValue(settings);
    const QDBusMessage reply = bus().call(msg);
    // The reply's first argument is the new profile's object path; an empty reply gives an empty
    // string.
    return qdbus_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
  }

  // The first argument of every call of a NetworkManager method, in order.
  QStringList CallsOf(const QString& method) {
    QDBusMessage msg = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"),
        QStringLiteral("/org/freedesktop/NetworkManager"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("GetMethodCalls"));
    msg << method;
    const QDBusMessage reply = bus().call(msg);
    QStringList firstArgs;
    // GetMethodCalls answers an array of (timestamp, arguments) structures; the timestamp is read
    // and dropped.
    const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
    calls.beginArray();
    while (!calls.atEnd()) {
      quint64 when = 0;
      QVariantList args;
      calls.beginStructure();
      calls >> when >> args;
      calls.endStructure();
      // A call without arguments adds an empty string, so each position still stands for one call.
      firstArgs << (args.isEmpty() ? QString() : qdbus_cast<QDBusObjectPath>(args.first()).path());
    }
    calls.endArray();
    return firstArgs;
  }

 private:
  const char* missing_ = nullptr;
  const char* error_ = nullptr;
  QString address_;
  QProcess bus_;
  QProcess mock_;
};

class NetworkManagerTest : public ::testing::Test {
 protected:
  // One mock serves the whole suite, and the types must be registered before any message carries
  // them.
  static void SetUpTestSuite() {
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<ConnectionSettings>();
    nm_ = new MockNetworkManager;
  }
  static void TearDownTestSuite() {
    delete nm_;
    nm_ = nullptr;
  }
  void SetUp() override {
    // A missing tool skips the test; a mock that failed to start fails it.
    if (nm_->missing()) GTEST_SKIP() << nm_->missing();
    ASSERT_EQ(nm_->error(), nullptr) << nm_->error();
  }
  static MockNetworkManager* nm_;
};
MockNetworkManager* NetworkManagerTest::nm_ = nullptr;

TEST_F(NetworkManagerTest, DialsTheFirstDialUpProfileAndHangsUpWhatItStarted) {
  // A wired profile comes first, so picking the first dial-up profile must pass over it to reach
  // Mobile.
  nm_->AddProfile(QStringLiteral("Wired"), QStringLiteral("802-3-ethernet"));
  const QString mobile = nm_->AddProfile(QStringLiteral("Mobile"), QStringLiteral("gsm"));
  const QString dsl = nm_->AddProfile(QStringLiteral("DSL"), QStringLiteral("pppoe"));

  NetworkManagerClient client(nm_->bus());
  ASSERT_TRUE(client.Available());
  const auto profile = client.DialUpProfile();
  ASSERT_TRUE(profile.ok()) << profile.error().toStdString();
  EXPECT_EQ(profile.value().path, mobile);
  EXPECT_EQ(profile.value().id, QStringLiteral("Mobile"));
  // A profile named by id is found, while a name that belongs to a profile that is not dial-up is
  // refused.
  EXPECT_EQ(client.DialUpProfile(QStringLiteral("DSL")).value().path, dsl);
  EXPECT_FALSE(client.DialUpProfile(QStringLiteral("Wired")).ok());

  SystemConnection line(nm_->bus());
  Long handle = 0;
  ASSERT_EQ(line.dial(QString(), INTERNET_DIAL_UNATTENDED, handle), ERROR_SUCCESS);
  EXPECT_NE(handle, 0);
  const QStringList activated = nm_->CallsOf(QStringLiteral("ActivateConnection"));
  // Dialling activates exactly the one profile DialUpProfile picked.
  ASSERT_EQ(activated, QStringList{mobile});

  // A handle the line did not hand out is refused without any deactivation call.
  EXPECT_EQ(line.hangUp(handle + 1), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(nm_->CallsOf(QStringLiteral("DeactivateConnection")).isEmpty());
  EXPECT_EQ(line.hangUp(handle), ERROR_SUCCESS);
  const QStringList deactivated = nm_->CallsOf(QStringLiteral("DeactivateConnection"));
  ASSERT_EQ(deactivated.size(), 1);
  // Deactivation names the active connection that the activation made, not the profile.
  EXPECT_TRUE(deactivated[0].startsWith(u"/org/freedesktop/NetworkManager/ActiveConnection/"));
  // The same handle twice hangs up nothing more.
  EXPECT_EQ(line.hangUp(handle), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(nm_->CallsOf(QStringLiteral("DeactivateConnection")).size(), 1);
}

// Runs without the mock, so it needs neither dbus-daemon nor dbusmock.
TEST(NetworkManagerAbsent, DiallingFailsWithoutNetworkManagerOnTheBus) {
  // A bus address nobody listens on: no NetworkManager there.
  const QDBusConnection none = QDBusConnection::connectToBus(
      QStringLiteral("unix:path=/nonexistent/cumulor-test-bus"), QStringLiteral("no-bus"));
  NetworkManagerClient client(none);
  EXPECT_FALSE(client.Available());
  EXPECT_FALSE(client.DialUpProfile().ok());
  SystemConnection line(none);
  Long handle = 7;
  // Dialling fails with ERROR_NO_CONNECTION and clears the handle from 7 to 0.
  EXPECT_EQ(line.dial(QString(), INTERNET_DIAL_UNATTENDED, handle), ERROR_NO_CONNECTION);
  EXPECT_EQ(handle, 0);
  Long flags = 0;
  line.connectedState(flags);
  // Without NetworkManager the line reports no modem.
  EXPECT_EQ(flags & INTERNET_CONNECTION_MODEM, 0);
  QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

}  // namespace
}  // namespace platform
