#!/usr/bin/env bash
# Runs a test of the real program on a desktop of its own: its own network (loopback only, so
# that the radar server stand-in can take port 8088, where the program looks for it), its own X
# server and openbox. The test itself stays off-screen and drives the program from outside.
# Listing the tests needs none of it. Exits 77 (skipped) where no network namespace can be made.
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
export PATH="$PATH:/usr/sbin:/sbin"
if ! unshare -n true 2>/dev/null; then
  echo "SKIP: no network namespace can be made here (unshare -n is not permitted)"
  exit 77
fi
if ! command -v ip >/dev/null 2>&1; then
  echo "SKIP: the ip tool is not installed"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
exec unshare -n bash -c 'ip link set lo up || exit 1; exec bash "$0" env QT_QPA_PLATFORM=offscreen "$@"' \
  "$here/run_under_openbox.sh" "$@"
