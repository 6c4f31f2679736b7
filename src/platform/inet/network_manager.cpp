/*
 * Talks to NetworkManager over D-Bus with blocking calls. Every method call goes through Call,
 * which sends to the NetworkManager service on a given object path and interface, and turns any
 * reply that is not a normal reply into a Failure carrying the method name and the bus's error
 * text. DialUpProfile lists the saved connections and reads each one's settings to pick one of a
 * dial-up kind. Activate takes that profile's path and answers an active path, which Deactivate
 * later takes. The D-Bus types are registered in the constructor, before any reply is cast to
 * them.
 */
#include "platform/inet/network_manager.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace platform {

namespace {

using ConnectionSettings = QMap<QString, QVariantMap>;

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsIface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kConnectionIface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Each call waits at most this long for its reply; a call that does not answer in time comes back
// as an error reply and so fails.
constexpr int kTimeoutMs = 5000;

void RegisterTypes() {
  // A function-local static initialiser runs once, however many clients are built, so the types
  // are registered a single time.
  static const bool registered = [] {
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<ConnectionSettings>();
    return true;
  }();
  (void)registered;
}

Result<QDBusMessage> Call(const QDBusConnection& bus, const QString& path, const QString& iface,
                          const QString& method, const QVariantList& args = {}) {
  QDBusMessage msg = QDBusMessage::createMethodCall(kService, path, iface, method);
  msg.setArguments(args);
  const QDBusMessage reply = bus.call(msg, QDBus::Block, kTimeoutMs);
  // An error reply or a timeout lands here; naming the method tells which step failed, e.g.
  // "NetworkManager GetSettings: " followed by the bus's message.
  if (reply.type() != QDBusMessage::ReplyMessage) {
    return Failure{QStringLiteral("NetworkManager %1: %2").arg(method, reply.errorMessage())};
  }
  return reply;
}

}  // namespace

bool IsDialUpKind(const QString& type) {
  return type == u"gsm" || type == u"cdma" || type == u"pppoe" || type == u"bluetooth";
}

NetworkManagerClient::NetworkManagerClient(QDBusConnection bus) : bus_(std::move(bus)) {
  RegisterTypes();
}

bool NetworkManagerClient::Available() const {
  return bus_.isConnected() && bus_.interface() &&
         bus_.interface()->isServiceRegistered(kService).value();
}

Result<NetworkProfile> NetworkManagerClient::DialUpProfile(const QString& id) const {
  if (!Available()) return Failure{QStringLiteral("NetworkManager is not running")};
  const auto list = Call(bus_, kSettingsPath, kSettingsIface, QStringLiteral("ListConnections"));
  if (!list.ok()) return Failure{list.error()};
  // Argument 0 holds the list of object paths; a reply without it gives an empty list, and the
  // search ends in the not-found failure.
  const auto paths = qdbus_cast<QList<QDBusObjectPath>>(list.value().arguments().value(0));
  for (const QDBusObjectPath& path : paths) {
    const auto reply = Call(bus_, path.path(), kConnectionIface, QStringLiteral("GetSettings"));
    // A connection whose settings cannot be read is skipped; it does not fail the whole search.
    if (!reply.ok()) continue;
    const auto settings = qdbus_cast<ConnectionSettings>(reply.value().arguments().value(0));
    const QVariantMap connection = settings.value(QStringLiteral("connection"));
    NetworkProfile profile{path.path(), connection.value(QStringLiteral("id")).toString(),
                           connection.value(QStringLiteral("type")).toString()};
    if (!IsDialUpKind(profile.type)) continue;
    // An empty id takes the first dial-up profile in the order NetworkManager lists them,
    // otherwise the first whose id matches exactly. With a wired profile, gsm "A" and pppoe "B":
    // "" answers A, "B" answers B, "C" fails naming C.
    if (id.isEmpty() || profile.id == id) return profile;
  }
  return Failure{id.isEmpty() ? QStringLiteral("no saved dial-up connection")
                              : QStringLiteral("no dial-up connection named %1").arg(id)};
}

Result<QString> NetworkManagerClient::Activate(const QString& profilePath) const {
  // "/" is passed for both the device and the specific object arguments.
  const QDBusObjectPath none(QStringLiteral("/"));
  // The manager's interface has the same name as the service, so kService serves as the interface
  // here.
  const auto reply = Call(bus_, kManagerPath, kService, QStringLiteral("ActivateConnection"),
                          {QVariant::fromValue(QDBusObjectPath(profilePath)),
                           QVariant::fromValue(none), QVariant::fromValue(none)});
  if (!reply.ok()) return Failure{reply.error()};
  const QString active = qdbus_cast<QDBusObjectPath>(reply.value().arguments().value(0)).path();
  // An empty path would leave nothing to deactivate later, so it counts as a failure.
  if (active.isEmpty()) return Failure{QStringLiteral("NetworkManager gave no active connection")};
  return active;
}

Result<> NetworkManagerClient::Deactivate(const QString& activePath) const {
  const auto reply = Call(bus_, kManagerPath, kService, QStringLiteral("DeactivateConnection"),
                          {QVariant::fromValue(QDBusObjectPath(activePath))});
  if (!reply.ok()) return Failure{reply.error()};
  return Ok();
}

QString NetworkManagerClient::PrimaryConnectionType() const {
  if (!Available()) return QString();
  // Read through the standard Properties interface: Get takes the interface name and the property
  // name, and answers the value wrapped in a variant, which is unwrapped below.
  const auto reply = Call(bus_, kManagerPath, kProperties, QStringLiteral("Get"),
                          {kService, QStringLiteral("PrimaryConnectionType")});
  if (!reply.ok()) return QString();
  // Any failure along the way answers an empty string, which IsDialUpKind does not count as
  // dial-up.
  return qdbus_cast<QDBusVariant>(reply.value().arguments().value(0)).variant().toString();
}

}  // namespace platform
