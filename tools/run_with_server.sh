#!/usr/bin/env bash
# Runs the program from the build tree, with the radar image server stand-in beside it on
# 127.0.0.1 port 8088 (the address the program's map page points at). The server stops when the
# program exits, however it exits.
set -uo pipefail
build=${1:-build}
port=8088
server="$build/bin/cumulor-radar-server"
program="$build/bin/cumulor"

if [ ! -x "$program" ]; then
  echo "run_with_server: $program is not built (run make build first)" >&2
  exit 1
fi

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

server_pid=
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ ! -x "$server" ]; then
  echo "run_with_server: $server is not built; the program runs without the stand-in" >&2
elif port_open; then
  echo "run_with_server: port $port is taken; the program uses whatever answers there" >&2
else
  # The server draws its pictures off-screen; it needs no display.
  QT_QPA_PLATFORM=offscreen "$server" --port "$port" &
  server_pid=$!
  # Wait (up to 10 s) until it listens, so that the program's first request finds it.
  for _ in $(seq 100); do
    port_open && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "run_with_server: the server stopped at start; the program runs without it" >&2
      server_pid=
      break
    fi
    sleep 0.1
  done
fi

"$program"
status=$?
exit "$status"
