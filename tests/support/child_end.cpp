/*
 * Judges a finished child's end from its output and exit state, and shortens output for reports.
 */
#include "support/child_end.h"

#include <QList>
#include <QRegularExpression>

namespace testsupport {

QString SanitizerReport(const QByteArray& output) {
  // MultilineOption lets ^ and $ bound each line, so captured(0) is the whole first line that
  // names a sanitizer.
  static const QRegularExpression report(
      QStringLiteral("^.*(ERROR: \\w*Sanitizer|LeakSanitizer|runtime error:).*$"),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = report.match(QString::fromLocal8Bit(output));
  return m.hasMatch() ? m.captured(0).trimmed() : QString();
}

QString EndFault(const QProcess& child, const QByteArray& output, bool killedByTest) {
  const QString report = SanitizerReport(output);
  // A sanitizer report counts even when the test killed the child itself.
  if (!report.isEmpty()) return QStringLiteral("a sanitizer report: ") + report;
  if (killedByTest) return QString();
  if (child.exitStatus() == QProcess::CrashExit)
    return QStringLiteral("it crashed (signal %1)").arg(child.exitCode());
  if (child.exitCode() != 0) return QStringLiteral("it ended with status %1").arg(child.exitCode());
  return QString();
}

QString Tail(const QByteArray& output, int lines) {
  QList<QByteArray> all = output.trimmed().split('\n');
  if (all.size() > lines) all = all.mid(all.size() - lines);
  return QString::fromLocal8Bit(all.join('\n'));
}

}  // namespace testsupport
