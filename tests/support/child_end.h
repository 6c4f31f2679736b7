#pragma once
// The end of a child that a test started (the program, the stand-in server): it ends with status
// 0, or by the test's own kill, and what it wrote holds no sanitizer report.
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace testsupport {

// The line of `output` where a sanitizer's report begins ("ERROR: AddressSanitizer", a
// LeakSanitizer report, "runtime error:"); empty when there is none.
QString SanitizerReport(const QByteArray& output);

// Why the end of `child`, which has ended, is a fault, given what it wrote: it crashed or ended
// with a status other than 0 (unless `killedByTest`: the test killed it on purpose), or it wrote
// a sanitizer report. Empty when it is none.
QString EndFault(const QProcess& child, const QByteArray& output, bool killedByTest = false);

// The last `lines` lines of `output`, for a report.
QString Tail(const QByteArray& output, int lines = 40);

}  // namespace testsupport
