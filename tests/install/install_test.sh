#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what the prefix holds, validates the
# desktop entry, and starts the installed program from another directory: it must find its
# shipped files from its installed place (its first start copies the installed settings
# template into the user's data directory). Asked to end (SIGTERM, as a session's end asks), it
# ends with status 0 and no sanitizer report in what it wrote. It runs with HOME and every XDG
# folder in the test's scratch folder, and dies with the test (setpriv --pdeathsig).
# Usage: install_test.sh BUILD_DIR CMAKE
set -u
build=$1
cmake=${2:-cmake}
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "SKIP: desktop-file-validate is not installed (package desktop-file-utils)"
  exit 77
fi
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/cumulor bin/cumulor-radar-server share/cumulor/Cumulor.ini \
         share/cumulor/StartBlank.htm share/applications/cumulor.desktop \
         share/icons/hicolor/scalable/apps/cumulor.svg; do
  [ -e "$prefix/$f" ] || fail "the prefix lacks $f"
done
[ -x "$prefix/bin/cumulor" ] || fail "bin/cumulor is not executable"
desktop-file-validate "$prefix/share/applications/cumulor.desktop" ||
  fail "the desktop entry does not validate"
grep -qx 'Exec=cumulor' "$prefix/share/applications/cumulor.desktop" || fail "Exec is not cumulor"
grep -qx 'Icon=cumulor' "$prefix/share/applications/cumulor.desktop" || fail "Icon is not cumulor"

mkdir -p "$work/home" "$work/config" "$work/data" "$work/state" "$work/cache" "$work/run" \
  "$work/elsewhere"
chmod 700 "$work/run"
(cd "$work/elsewhere" &&
  exec env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-session-bus" QT_QPA_PLATFORM=offscreen \
    setpriv --pdeathsig KILL -- "$prefix/bin/cumulor") >"$work/program.log" 2>&1 &
pid=$!
ini=$work/data/Cumulor/Cumulor.ini
for _ in $(seq 200); do
  [ -s "$ini" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the installed program ended"; }
  sleep 0.05
done
[ -s "$ini" ] || { cat "$work/program.log"; fail "the installed program made no settings file"; }
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the installed program ended"; }
[ -d "$work/data/Cumulor/Loop Images/Set20" ] || fail "the user data tree was not made"

kill -TERM "$pid"
for _ in $(seq 400); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && { cat "$work/program.log"; fail "the installed program did not end on SIGTERM"; }
wait "$pid"
status=$?
pid=
cat "$work/program.log"
[ "$status" = 0 ] || fail "the installed program ended with status $status"
if grep -qE 'ERROR: [A-Za-z]*Sanitizer|LeakSanitizer|runtime error:' "$work/program.log"; then
  fail "the installed program wrote a sanitizer report"
fi
echo "installed into $prefix, started from there and ended"
