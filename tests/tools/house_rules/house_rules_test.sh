#!/usr/bin/env bash
# The include-rule check passes a tree that keeps the rules and fails each kind of break.
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # a small tree that keeps every rule
  rm -rf "$work/src"
  mkdir -p "$work/src"/{platform/system,app/state,display/logic,display/windows,retrieval/windows,geo/logic,sets/logic,shell}
  echo '#include "platform/system/types.h"' > "$work/src/app/state/app_state.h"
  echo '#include "app/state/app_state.h"' > "$work/src/display/logic/loop.cpp"
  echo '#include "app/state/app_state.h"' > "$work/src/retrieval/windows/process.cpp"
  echo '#include "display/logic/loop.h"' > "$work/src/shell/form1.cpp"
  echo '// the loop' > "$work/src/display/logic/loop.h"
  # Includes read from the including file's folder: beside it, and up into its own subsystem.
  printf '#include "loop.h"\n#include "../logic/loop.h"\n#include "./loop.h"\n' > "$work/src/display/logic/loop.cpp"
  echo '#include "../logic/loop.h"' > "$work/src/display/windows/player.cpp"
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
target_sources(display_logic PRIVATE ${generated_rows} display/logic/more.cpp)
target_link_libraries(display_logic PUBLIC Qt6::Core)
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
tree; echo '#include "../../display/logic/loop.h"' >> "$work/src/platform/system/types.h"; expect 1 "platform climbs into the program with ../"
tree; echo '#include "../../display/logic/loop.h"' >> "$work/src/sets/logic/x.cpp"; expect 1 "a subsystem climbs into another with ../"
tree; echo '#include "../../shell/form1.h"' >> "$work/src/display/windows/player.cpp"; expect 1 "a subsystem climbs into the shell with ../"
tree; echo 'target_link_libraries(geo_logic PRIVATE sets_logic)' >> "$work/src/CMakeLists.txt"; expect 1 "a subsystem links another with target_link_libraries"
tree; printf 'target_link_libraries(platform_core\n  PUBLIC app_state)\n' >> "$work/src/CMakeLists.txt"; expect 1 "the platform links the program over two lines"
tree; sed -i 's|DIRS display/logic|DIRS display/logic retrieval/windows|' "$work/src/CMakeLists.txt"; expect 1 "a library takes another subsystem's folder"
tree; echo 'target_sources(sets_logic PRIVATE geo/logic/geodesy.cpp)' >> "$work/src/CMakeLists.txt"; expect 1 "a library adds another subsystem's source"
tree; echo '  double a = app::State().settings.LatDegAdjust;' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "logic reads the global state"
tree; echo '  double a = app::State ().settings.LatDegAdjust;' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "logic reads the global state with a space before ()"
tree; echo '  auto& s = app::State( );' >> "$work/src/geo/logic/geodesy.cpp"; expect 1 "logic reads the global state with a space inside ()"
# A bare include reaches a higher floor's folder once a library reads includes from there.
tree; echo '#include "app_state.h"' >> "$work/src/platform/system/types.h"
echo 'target_include_directories(platform_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/state)' >> "$work/src/CMakeLists.txt"
expect 1 "the platform reads includes from the program's folder"
tree; echo 'target_include_directories(display_logic PRIVATE geo/logic)' >> "$work/src/CMakeLists.txt"; expect 1 "a subsystem reads includes from another's folder"
tree; printf 'target_include_directories(app_state\n  PUBLIC\n    ${PROJECT_SOURCE_DIR}/src/shell)\n' >> "$work/src/CMakeLists.txt"; expect 1 "app reads includes from the shell's folder over three lines"
tree; echo 'include_directories(app/state)' >> "$work/src/CMakeLists.txt"; expect 1 "every library reads includes from app's folder"
tree; printf 'target_include_directories(display_logic PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/display/logic app/state platform/system ${CMAKE_CURRENT_SOURCE_DIR})\ntarget_include_directories(cumulor_app PRIVATE geo/logic)\n' >> "$work/src/CMakeLists.txt"; expect 0 "a library reads includes from its own floor and lower ones"

[ "$failures" = 0 ] && echo "house rules check: all cases as expected"
exit "$failures"
