#!/usr/bin/env bash
# The rules of what may include what, read from the include lines of src/:
#  1. src/platform includes nothing of the program;
#  2. no subsystem includes another subsystem's folder or the shell (all may use app/, the
#     bottom floor of shared state, settings and messages);
#  3. no logic/ folder reads the global state (State()): logic takes what it uses as arguments;
#  4. the link lines of src/CMakeLists.txt follow the same floors: no subsystem's library links
#     another subsystem's library or the shell's.
# An include is read as the compiler reads it: "..." and <...> alike (src/ is a public include
# folder), with lines continued over a backslash joined first.
# Prints every break and exits 1 when there is one.
set -u
cd "${1:-$(dirname "$0")/../..}/src" || exit 2

breaks=0
report() { echo "house rule broken: $*"; breaks=1; }
subsystems="display retrieval geo sets"

# Every include of the tree as "path:line: target", the line being where the directive starts.
includes=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 -r awk '
    FNR == 1 { text = ""; start = 0 }
    {
      line = $0
      sub(/\r$/, "", line)
      if (text == "") start = FNR
      if (sub(/\\$/, "", line)) { text = text line; next }
      text = text line
      if (match(text, /^[ \t]*#[ \t]*include[ \t]*["<][^">]*[">]/)) {
        target = substr(text, RSTART, RLENGTH)
        sub(/^[^"<]*["<]/, "", target)
        sub(/[">]$/, "", target)
        file = FILENAME
        sub(/^\.\//, "", file)
        print file ":" start ": " target
      }
      text = ""
    }')

# includes_from <folder> <target folder pattern>: the includes of files under folder/ of a
# target under one of the folders.
includes_from() {
  [ -n "$includes" ] || return 0
  grep -E "^$1/[^:]*:[0-9]+: ($2)/" <<<"$includes"
}

while IFS= read -r hit; do
  report "the platform includes program code: $hit"
done < <(includes_from platform "app|display|retrieval|geo|sets|shell")

for s in app $subsystems; do
  for t in $subsystems shell; do
    [ "$s" = "$t" ] && continue
    while IFS= read -r hit; do
      report "$s includes $t: $hit"
    done < <(includes_from "$s" "$t")
  done
done

while IFS= read -r hit; do
  report "logic reads the global state: $hit"
done < <(find . -type d -name logic -exec grep -rnE '\bState\(\)' {} + | grep -vE ':\s*//')

# Each cumulor_library(...) call of the link lines, joined to one line: "name dep dep ...".
if [ -f CMakeLists.txt ]; then
  while read -r lib deps; do
    for s in $subsystems; do
      case "$lib" in "${s}"_*) ;; *) continue ;; esac
      for dep in $deps; do
        for t in $subsystems; do
          [ "$s" = "$t" ] && continue
          case "$dep" in "${t}"_*) report "$lib links $dep (src/CMakeLists.txt)" ;; esac
        done
        [ "$dep" = cumulor_app ] && report "$lib links the shell (src/CMakeLists.txt)"
      done
    done
  done < <(awk '
    /^[ \t]*cumulor_library\(/ { call = ""; open = 1 }
    open { sub(/#.*/, ""); call = call " " $0 }
    open && /\)/ {
      open = 0
      sub(/^[ \t]*cumulor_library\([ \t]*/, "", call)
      sub(/\).*/, "", call)
      n = split(call, w, /[ \t]+/)
      out = ""; deps = 0
      for (i = 1; i <= n; ++i) {
        if (w[i] == "") continue
        if (out == "") { out = w[i]; continue }
        if (w[i] ~ /^(DIRS|EXCLUDE)$/) { deps = 0; continue }
        if (w[i] == "DEPS") { deps = 1; continue }
        if (deps) out = out " " w[i]
      }
      print out
    }' CMakeLists.txt)
fi

exit $breaks
