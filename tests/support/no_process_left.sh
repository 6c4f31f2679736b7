#!/usr/bin/env bash
# Run at the end of a test run: fails, listing them, when processes that the run started are
# still there (a stand-in server, the program, a test, Xvfb). Every process a run starts carries
# the run's mark CUMULOR_TEST_RUN in its environment (the Makefile sets it for the run); the
# script and the processes it was started from are not counted. Pure bash, so that it starts no
# process of its own that carries the mark.
# Usage: no_process_left.sh [MARK]   (default: $CUMULOR_TEST_RUN)
set -u
mark=${1:-${CUMULOR_TEST_RUN:-}}
if [ -z "$mark" ]; then
  echo "no_process_left: no run mark given (CUMULOR_TEST_RUN)"
  exit 2
fi

# The parent of process $1 in `ppid` (0 when it is gone).
parent_of() {
  local key value _
  ppid=0
  while read -r key value _; do
    [ "$key" = "PPid:" ] && { ppid=$value; return; }
  done 2>/dev/null <"/proc/$1/status"
}

# This script and the processes it runs under.
declare -A own=()
p=$$
while [ "${p:-0}" -gt 0 ] && [ -z "${own[$p]:-}" ]; do
  own[$p]=1
  parent_of "$p"
  p=$ppid
done

# Fills `left` with the marked processes, without starting a process of its own.
left=()
find_marked() {
  local env pid vars v
  left=()
  for env in /proc/[0-9]*/environ; do
    pid=${env#/proc/}
    pid=${pid%/environ}
    [ -n "${own[$pid]:-}" ] && continue
    vars=()
    mapfile -d '' vars 2>/dev/null <"$env" || continue
    for v in "${vars[@]}"; do
      if [ "$v" = "CUMULOR_TEST_RUN=$mark" ]; then
        left+=("$pid")
        break
      fi
    done
  done
}

# A process told to end by its parent's death may take a moment to go.
SECONDS=0
while :; do
  find_marked
  [ ${#left[@]} -eq 0 ] && exit 0
  [ "$SECONDS" -ge 5 ] && break
  sleep 0.2
done
echo "FAIL: the test run left ${#left[@]} process(es) running:"
for pid in "${left[@]}"; do
  args=()
  mapfile -d '' args 2>/dev/null <"/proc/$pid/cmdline"
  parent_of "$pid"
  echo "  pid $pid (parent $ppid): ${args[*]:-?}"
done
exit 1
