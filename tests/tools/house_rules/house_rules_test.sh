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
  # A system header in angle brackets and a macro continued over a backslash are no break.
  printf '#include <QString>\n#define TWO(a, b) \\\n  "display/x.h"\n' > "$work/src/sets/logic/x.cpp"
  cat > "$work/src/CMakeLists.txt" <<'END'
cumulor_library(app_state DIRS app/state DEPS platform_core)
cumulor_library(display_logic DIRS display/logic DEPS platform_core app_state)
cumulor_library(retrieval_windows DIRS retrieval/windows
                DEPS retrieval_logic app_windows  # not display_windows
                     platform)
cumulor_library(cumulor_app DIRS shell DEPS display_logic retrieval_windows)
END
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
tree; echo '#include <display/logic/loop.h>' >> "$work/src/retrieval/windows/process.cpp"; expect 1 "a subsystem includes another in angle brackets"
tree; echo '#include <app/state/app_state.h>' >> "$work/src/platform/system/types.h"; expect 1 "platform includes the program in angle brackets"
tree; printf '#include \\\n  "display/logic/loop.h"\n' >> "$work/src/sets/logic/x.cpp"; expect 1 "an include continued over a backslash"
tree; printf '#inc\\\nlude <shell/form1.h>\n' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "a directive split over a backslash"
tree; sed -i 's/DEPS retrieval_logic app_windows/DEPS retrieval_logic display_windows app_windows/' "$work/src/CMakeLists.txt"; expect 1 "a subsystem links another"
tree; echo 'cumulor_library(sets_windows DIRS sets/windows DEPS sets_logic cumulor_app)' >> "$work/src/CMakeLists.txt"; expect 1 "a subsystem links the shell"
tree; echo '  double a = app::State().settings.LatDegAdjust;' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "logic reads the global state"

[ "$failures" = 0 ] && echo "house rules check: all cases as expected"
exit "$failures"
