/*
 * Sends each fault to the installed hook, or, with none, counts it and writes it to stderr.
 */
#include "support/faults.h"

#include <cstdio>
#include <utility>

namespace testsupport {
namespace {

int g_counted = 0;

FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}

}  // namespace

void ReportFault(const QString& fault) {
  // A fault taken by a hook is not counted.
  if (Hook()) {
    Hook()(fault);
    return;
  }
  ++g_counted;
  std::fprintf(stderr, "FAIL: %s\n", qPrintable(fault));
  std::fflush(stderr);
}

FaultHook SetFaultHook(FaultHook hook) { return std::exchange(Hook(), std::move(hook)); }

int FaultsCounted() { return g_counted; }

}  // namespace testsupport
