#!/usr/bin/env bash
# The rules of what may include what, read from the include lines of src/:
#  1. src/platform includes nothing of the program;
#  2. no subsystem includes another subsystem's folder or the shell (all may use app/, the
#     bottom floor of shared state, settings and messages);
#  3. no logic/ folder reads the global state (State()): logic takes what it uses as arguments.
# Prints every break and exits 1 when there is one.
set -u
cd "${1:-$(dirname "$0")/../..}/src" || exit 2

breaks=0
report() { echo "house rule broken: $*"; breaks=1; }

while IFS= read -r hit; do
  report "the platform includes program code: $hit"
done < <(grep -rnE '^\s*#\s*include\s*"(app|display|retrieval|geo|sets|shell)/' platform)

for s in app display retrieval geo sets; do
  for t in display retrieval geo sets shell; do
    [ "$s" = "$t" ] && continue
    while IFS= read -r hit; do
      report "$s includes $t: $hit"
    done < <(grep -rnE "^\s*#\s*include\s*\"$t/" "$s")
  done
done

while IFS= read -r hit; do
  report "logic reads the global state: $hit"
done < <(find . -type d -name logic -exec grep -rnE '\bState\(\)' {} + | grep -vE ':\s*//')

exit $breaks
