// cumulor-radar-server: a stand-in for the weather service's radar image server, on loopback.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QUrlQuery>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "http_front.h"
#include "image_times.h"
#include "platform/system/quit_signals.h"
#include "radar_content.h"

namespace {

// Reads a file built into the program's resources; an unreadable path gives empty bytes rather
// than an error, so the failure shows up only as empty data further on.
QByteArray ReadResource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reports a start-up error on stderr under the program's name and gives exit status 2, which main
// returns at once, before anything is served.
int Fail(const QString& message) {
  std::fprintf(stderr, "cumulor-radar-server: %s\n", qPrintable(message));
  return 2;
}

}  // namespace

// Every option is checked before anything listens. A bad value returns status 2 through Fail, in
// this order: port, clock speed, idle and head timeouts, start time, built-in boundary data, fault
// options, then the listening socket itself.
int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Every picture drawn takes and frees buffers of a megabyte or more on several threads. With
  // the allocator's moving mmap threshold they end up in per-thread heaps that are never given
  // back (2 GB after fifty clients); a fixed threshold and few arenas return them at once.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Pictures and their text need no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A QGuiApplication rather than a core one, since drawing text into images needs Qt's GUI side;
  // the platform variable above must be set before this line, where the platform plugin is chosen.
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("cumulor-radar-server"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Serves radar images, overlays, world files and directory pages of 155 sites and 7 "
      "products under http://127.0.0.1:<port>/ridge/, with a new image time every 5 minutes."));
  parser.addHelpOption();
  const QCommandLineOption port(
      QStringLiteral("port"),
      QStringLiteral("Port on 127.0.0.1 (0 picks a free one; default 8088)."),
      QStringLiteral("port"), QStringLiteral("8088"));
  const QCommandLineOption speed(
      QStringLiteral("clock-speed"),
      QStringLiteral("Server minutes per real minute (0 stops the clock; default 1)."),
      QStringLiteral("factor"), QStringLiteral("1"));
  const QCommandLineOption start(
      QStringLiteral("start-time"),
      QStringLiteral("Server clock at start, UTC: 2006-10-15T14:32:00Z, 20061015_1432 or now."),
      QStringLiteral("time"), QStringLiteral("now"));
  const QCommandLineOption missing(QStringLiteral("fault-missing"),
                                   QStringLiteral("Files that answer 404: %1 (comma-separated).")
                                       .arg(radar_server::kMissingKinds.join(u',')),
                                   QStringLiteral("kinds"));
  const QCommandLineOption stall(
      QStringLiteral("fault-stall"),
      QStringLiteral(
          "Files that keep the client waiting, without a byte, for %1 s: the same kinds.")
          .arg(radar_server::kStallMs / 1000),
      QStringLiteral("kinds"));
  const QCommandLineOption dir404(QStringLiteral("fault-dir-404"),
                                  QStringLiteral("Directory pages of the sites answer 404."));
  const QCommandLineOption notHtml(QStringLiteral("fault-not-html"),
                                   QStringLiteral("Directory pages of the sites are plain text."));
  const QCommandLineOption slow(QStringLiteral("fault-slow"),
                                QStringLiteral("Every answer waits this many milliseconds."),
                                QStringLiteral("ms"));
  const QCommandLineOption legendMsg(QStringLiteral("fault-legend-message"),
                                     QStringLiteral("Legends are message pictures."));
  const QCommandLineOption idle(
      QStringLiteral("idle-timeout"),
      QStringLiteral(
          "Seconds after which a connection with nothing moving is closed (whole seconds, "
          "rounded up; default 30)."),
      QStringLiteral("seconds"), QStringLiteral("30"));
  const QCommandLineOption head(
      QStringLiteral("head-timeout"),
      QStringLiteral("Seconds a connection that waits for a request has to send the request's "
                     "whole head (default 10)."),
      QStringLiteral("seconds"), QStringLiteral("10"));
  parser.addOptions(
      {port, speed, start, missing, stall, dir404, notHtml, slow, legendMsg, idle, head});
  // Ends the process itself for --help and for unknown options or missing option values, so the
  // checks below see only parsed text.
  parser.process(app);

  bool ok = false;
  // The default "8088" passes the same check; 0 lets the system choose, which is why the port
  // printed later is asked of the server rather than taken from this value.
  const uint portNumber = parser.value(port).toUInt(&ok);
  if (!ok || portNumber > 65535) return Fail(QStringLiteral("--port takes 0 to 65535"));
  const double clockSpeed = parser.value(speed).toDouble(&ok);
  // Written as !(x >= 0) so that a NaN, which fails every comparison, is refused along with
  // negative speeds.
  if (!ok || !(clockSpeed >= 0) || clockSpeed > 1e6)
    return Fail(QStringLiteral("--clock-speed takes a number from 0 to 1000000"));
  const double idleSeconds = parser.value(idle).toDouble(&ok);
  // The bounds keep the milliseconds computed further down inside an int: 86400 s is 86,400,000
  // ms, and 0.05 s is 50 ms.
  if (!ok || !(idleSeconds >= 0.05) || idleSeconds > 86400)
    return Fail(QStringLiteral("--idle-timeout takes seconds from 0.05 to 86400"));
  const double headSeconds = parser.value(head).toDouble(&ok);
  if (!ok || !(headSeconds >= 0.05) || headSeconds > 86400)
    return Fail(QStringLiteral("--head-timeout takes seconds from 0.05 to 86400"));
  // Invalid for text that is none of the accepted forms; "now" is read at this call, so the clock
  // starts from the moment of parsing.
  const QDateTime startTime = radar_server::ParseStartTime(parser.value(start));
  if (!startTime.isValid())
    return Fail(QStringLiteral("--start-time takes 2006-10-15T14:32:00Z, 20061015_1432 or now"));
  // The clock keeps to the years its file names can write; a start outside them is no start.
  if (startTime < radar_server::FirstClockTime() || startTime > radar_server::LastClockTime())
    return Fail(QStringLiteral("--start-time takes a time from %1 to %2")
                    .arg(radar_server::FirstClockTime().toString(Qt::ISODate),
                         radar_server::LastClockTime().toString(Qt::ISODate)));

  // Fault options go through the same reader as the control path.
  QUrlQuery faultQuery;
  // Each option becomes the query item that the control path's fault command takes, so start-up
  // faults and runtime faults are checked by one reader with the same rules.
  if (parser.isSet(missing))
    faultQuery.addQueryItem(QStringLiteral("missing"), parser.value(missing));
  if (parser.isSet(stall)) faultQuery.addQueryItem(QStringLiteral("stall"), parser.value(stall));
  if (parser.isSet(dir404)) faultQuery.addQueryItem(QStringLiteral("dir404"), QStringLiteral("1"));
  if (parser.isSet(notHtml))
    faultQuery.addQueryItem(QStringLiteral("nothtml"), QStringLiteral("1"));
  if (parser.isSet(legendMsg))
    faultQuery.addQueryItem(QStringLiteral("legendmsg"), QStringLiteral("1"));
  if (parser.isSet(slow)) faultQuery.addQueryItem(QStringLiteral("slow"), parser.value(slow));

  // County and state boundaries come from resources compiled into the program; if either list
  // comes back empty, start-up stops.
  radar_server::BoundaryLines lines{
      radar_server::ParseGeoLines(ReadResource(QStringLiteral(":/geodata/us-county-lines.txt"))),
      radar_server::ParseGeoLines(ReadResource(QStringLiteral(":/geodata/us-state-lines.txt")))};
  if (lines.counties.empty() || lines.states.empty())
    return Fail(QStringLiteral("the boundary lines built into the program cannot be read"));

  // From here on the content owns the clock and the lines; fault switches are applied afterwards,
  // so a bad fault option fails before the server listens.
  radar_server::RadarContent content(std::move(lines),
                                     radar_server::ServerClock(startTime, clockSpeed));
  QString error;
  if (!radar_server::ApplyFaultQuery(content.Faults(), faultQuery, &error)) return Fail(error);

  radar_server::ConnectionLimits limits;
  // Truncated toward zero: 30 s gives 30000 ms, and 0.0505 s gives 50 ms.
  limits.idleTimeoutMs = static_cast<int>(idleSeconds * 1000);
  limits.headTimeoutMs = static_cast<int>(headSeconds * 1000);
  radar_server::HttpFront server(content, limits);
  // Listening is the last check; a port already taken, or any other failure to bind, exits with
  // status 2.
  if (!server.Listen(static_cast<quint16>(portNumber)))
    return Fail(QStringLiteral("cannot listen on 127.0.0.1 port %1 (in use?)").arg(portNumber));

  // SIGTERM, SIGINT and SIGHUP end the server as its last request would: the event loop
  // returns and everything it holds is let go, so that a sanitizer build can check its end. In
  // place before the line that says where it serves.
  platform::CallOnQuitSignals(&app, [](int) { QCoreApplication::quit(); });
  // Printed only after listening succeeded, with the port the server really holds (the chosen one
  // when --port was 0). The flush matters when stdout is a pipe: the output would otherwise sit in
  // a buffer, and a parent waiting for this line would not see it.
  std::printf("cumulor-radar-server: serving http://127.0.0.1:%u/ridge/ (clock %s, speed %g)\n",
              static_cast<unsigned>(server.Port()), qPrintable(startTime.toString(Qt::ISODate)),
              clockSpeed);
  std::fflush(stdout);
  // Runs until a quit signal calls quit(); the value it returns is the exit status.
  return app.exec();
}
