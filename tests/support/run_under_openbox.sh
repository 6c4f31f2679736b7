#!/usr/bin/env bash
# Runs a test program on its own X server (Xvfb) with the openbox window manager, so that
# windows get real frames that arrive after their first show, as on a user's desktop.
# Exits 77 (skipped) when Xvfb or openbox is not installed. CUMULOR_SCREEN sets the screen's
# size (1280x1024 unless given). Listing the tests needs neither.
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (the Makefile's deps step installs it)"
    exit 77
  fi
done
# Every process started here ends with this script, however it ends (a time-out, a kill): the
# system sends it SIGKILL when the script is gone (setpriv --pdeathsig).
work=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Nothing here writes into the home of whoever runs the tests: the server, the window manager
# (its log goes to $XDG_CACHE_HOME) and the test itself get HOME, every XDG folder and a session
# bus address of their own (the test process then makes a scratch home of its own as well).
for folder in home config data state cache run; do mkdir -p "$work/$folder"; done
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-session-bus"

# The server picks a free display number and writes it to fd 3. On a busy machine its keymap
# compiler may fail now and then: a few tries.
for try in 1 2 3; do
  : >"$work/display"
  exec 3>"$work/display"
  setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 "${CUMULOR_SCREEN:-1280x1024}x24" \
    -nolisten tcp >"$work/xvfb.log" 2>&1 &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$x_pid" 2>/dev/null || break
    sleep 0.05
  done
  exec 3>&-
  [ -s "$work/display" ] && break
  kill "$x_pid" 2>/dev/null
  wait "$x_pid" 2>/dev/null
  x_pid=
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# openbox runs its start-up command once it manages the screen.
setpriv --pdeathsig KILL -- openbox --sm-disable --startup "touch $work/wm-ready" \
  >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
  [ -e "$work/wm-ready" ] && break
  sleep 0.05
done
if [ ! -e "$work/wm-ready" ]; then
  echo "openbox did not start:"; cat "$work/openbox.log"; exit 1
fi
QT_QPA_PLATFORM=xcb setpriv --pdeathsig KILL -- "$@"
