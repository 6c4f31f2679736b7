#!/usr/bin/env bash
# Runs the program from the build tree; starts the radar image server stand-in beside it when built.
set -euo pipefail
build=${1:-build}
server="$build/bin/cumulor-radar-server"
if [ -x "$server" ]; then
  "$server" --port 8088 &
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null || true' EXIT
fi
"$build/bin/cumulor"
