#!/usr/bin/env bash
# The include-rule check passes a tree that keeps the rules and fails each kind of break.
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # a small tree that keeps every rule
  rm -rf "$work/src"
  mkdir -p "$work/src"/{platform/system,app/state,display/logic,retrieval/windows,geo/logic,sets/logic,shell}
  echo '#include "platform/system/types.h"' > "$work/src/app/state/app_state.h"
  echo '#include "app/state/app_state.h"' > "$work/src/display/logic/loop.cpp"
  echo '#include "app/state/app_state.h"' > "$work/src/retrieval/windows/process.cpp"
  echo '#include "display/logic/loop.h"' > "$work/src/shell/form1.cpp"
  echo '// State() is named in a comment only' > "$work/src/geo/logic/geodesy.cpp"
}

expect() {  # expect <exit code> <what>
  bash "$check" "$work" > "$work/out" 2>&1
  local rc=$?
  if [ "$rc" != "$1" ]; then
    echo "FAIL: $2: exit $rc, expected $1"; cat "$work/out"; failures=$((failures + 1))
  fi
}

tree; expect 0 "a tree that keeps the rules"
tree; echo '#include "app/state/app_state.h"' >> "$work/src/platform/system/types.h"; expect 1 "platform includes the program"
tree; echo '#include "display/logic/loop.h"' >> "$work/src/retrieval/windows/process.cpp"; expect 1 "a subsystem includes another"
tree; echo '#include "shell/form1.h"' >> "$work/src/sets/logic/x.cpp"; expect 1 "a subsystem includes the shell"
tree; echo '#include "geo/logic/geodesy.h"' >> "$work/src/app/state/app_state.h"; expect 1 "app includes a subsystem"
tree; echo '  double a = app::State().settings.LatDegAdjust;' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "logic reads the global state"

[ "$failures" = 0 ] && echo "house rules check: all cases as expected"
exit "$failures"
