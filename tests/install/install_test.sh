#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what the prefix holds, validates the
# desktop entry, and starts the installed program from another directory: it must find its
# shipped files from its installed place (its first start copies the installed settings
# template into the user's data directory).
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
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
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

mkdir -p "$work/data" "$work/run" "$work/elsewhere"
chmod 700 "$work/run"
(cd "$work/elsewhere" &&
  exec env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" \
    "$prefix/bin/cumulor") >"$work/program.log" 2>&1 &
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
echo "installed into $prefix and started from there"
