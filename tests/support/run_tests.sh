#!/usr/bin/env bash
# Runs every test of a build folder once, in parallel. Then the failed tests labelled
# wall-clock (the desktop and real-program tests, which time against the wall clock on a shared
# machine) run once more, each named and one at a time; any other failure, or a wall-clock test
# that fails twice, fails the run. The names of the tests that needed a second attempt are also left in
# BUILD_DIR/Testing/retried-tests.txt.
# The run gives the tests a HOME and XDG folders of its own in place of the runner's, and fails
# when anything lands there: every test program and script makes a scratch home of its own, so
# nothing the tests start may write into the home of whoever runs them.
# Usage: run_tests.sh BUILD_DIR JOBS
set -u
build=$1
jobs=$2
label=wall-clock
cd "$build" || exit 2

guard=$(mktemp -d)
trap 'rm -rf "$guard"' EXIT
for folder in home config data state cache run; do mkdir -p "$guard/$folder"; done
chmod 700 "$guard/run"
export HOME="$guard/home" XDG_CONFIG_HOME="$guard/config" XDG_DATA_HOME="$guard/data" \
  XDG_STATE_HOME="$guard/state" XDG_CACHE_HOME="$guard/cache" XDG_RUNTIME_DIR="$guard/run"
# Fails the run (status 1) when the tests wrote into the home they were given.
home_untouched() {
  local written
  written=$(cd "$guard" && find . -mindepth 2 | head -n 20)
  [ -z "$written" ] && return 0
  echo "FAIL: the tests wrote into the home of whoever runs them:"
  echo "$written" | sed 's/^/  /'
  return 1
}
failed_log=Testing/Temporary/LastTestsFailed.log
retried=Testing/retried-tests.txt
rm -f "$failed_log"
mkdir -p Testing
: >"$retried"

ctest --output-on-failure -j "$jobs"
first=$?
if [ "$first" = 0 ]; then
  echo "Tests that needed a second attempt: none"
  home_untouched || exit 1
  exit 0
fi
if [ ! -s "$failed_log" ]; then
  echo "ctest failed (exit $first) without naming a failed test"
  exit "$first"
fi

# The numbers of the tests that carry the label ("Test #12: name" in ctest's listing).
labelled=" $(ctest -N -L "^$label\$" | sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p' | tr '\n' ' ') "
hard=()
soft=()
soft_numbers=
while IFS=: read -r number name; do
  [ -n "$number" ] || continue
  if [[ "$labelled" == *" $number "* ]]; then
    soft+=("$name")
    soft_numbers+=",$number"
  else
    hard+=("$name")
  fi
done <"$failed_log"

status=0
if [ "${#hard[@]}" -gt 0 ]; then
  echo "Failed, not retried (these do not time against the wall clock):"
  printf '  %s\n' "${hard[@]}"
  status=1
fi
if [ "${#soft[@]}" -gt 0 ]; then
  printf '%s\n' "${soft[@]}" >"$retried"
  echo "A second attempt for ${#soft[@]} test(s) that time against the wall clock:"
  printf '  %s\n' "${soft[@]}"
  # One at a time: the first attempt failed beside the whole suite (some of it loading every
  # core on purpose); the second shows whether the test fails on its own.
  ctest --output-on-failure -j 1 -I "0,0,0$soft_numbers" || status=1
fi
echo "Tests that needed a second attempt (${#soft[@]}):"
if [ "${#soft[@]}" -gt 0 ]; then printf '  %s\n' "${soft[@]}"; fi
home_untouched || status=1
if [ "$status" != 0 ]; then echo "The run FAILED."; fi
exit "$status"
