#!/usr/bin/env bash
# Runs a benchmark program once briefly, as the test run's entry for it: each of its benchmarks
# once, at its smallest size (CUMULOR_BENCH_BRIEF, bench/bench_main.h), offscreen, with HOME and
# every XDG folder in a scratch folder of its own. Fails when the program fails: a benchmark that
# aborts, fails or loses a figure, or a message window no one can answer.
# Usage: brief_run.sh BENCHMARK_PROGRAM [ARG...]
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in home config data state cache run; do mkdir -p "$work/$folder"; done
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-session-bus" QT_QPA_PLATFORM=offscreen \
  CUMULOR_BENCH_BRIEF=1
# The benchmark dies with this script, however the script ends (a time-out).
setpriv --pdeathsig KILL -- "$@" --benchmark_min_time=0.01
