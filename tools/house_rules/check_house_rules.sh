#!/usr/bin/env bash
# The rules of what may include what, read from the include lines of src/:
#  1. src/platform includes nothing of the program;
#  2. no subsystem includes another subsystem's folder or the shell (all may use app/, the
#     bottom floor of shared state, settings and messages);
#  3. no logic/ folder reads the global state (State(), spaces or not): logic takes what it uses
#     as arguments;
#  4. the link lines of src/CMakeLists.txt follow the same floors: no library links one of a
#     higher floor or another subsystem's (cumulor_library's DEPS and target_link_libraries
#     alike), and a library's source folders and added sources lie in its own floor's folder;
#     the include folders it adds (target_include_directories) lie in its own floor's folder or a
#     lower floor's, never a higher floor's or another subsystem's, so that a bare include cannot
#     reach what a folder-named one may not.
# An include is read as the compiler reads it: "..." and <...> alike (src/ is a public include
# folder), with lines continued over a backslash joined first; a "..." include that names a
# file beside the including one, or climbs with "../", is read from the including file's folder.
# Prints every break and exits 1 when there is one.
set -u
cd "${1:-$(dirname "$0")/../..}/src" || exit 2

breaks=0
report() { echo "house rule broken: $*"; breaks=1; }
subsystems="display retrieval geo sets"

# Every include of the tree as "path:line: target", the line being where the directive starts.
files=$(mktemp)
trap 'rm -f "$files"' EXIT
find . -type f -printf '%P\n' > "$files"
includes=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 -r awk -v list="$files" '
    function resolve(path,    n, parts, out, i, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) --k; else out[++k] = ".."; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    FILENAME == list { present[$0] = 1; next }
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
        quoted = (text ~ /include[ \t]*"/)
        dir = file
        if (!sub(/\/[^\/]*$/, "", dir)) dir = ""
        if (target ~ /^\//) {
          # An absolute path into the tree counts from src/.
          if (match(target, /\/src\//)) target = substr(target, RSTART + RLENGTH)
        } else if (quoted && (target ~ /^\.\.?\// || ((dir "/" target) in present))) {
          target = resolve(dir "/" target)
        }
        print file ":" start ": " target
      }
      text = ""
    }' "$files")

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
done < <(find . -type d -name logic -exec grep -rnE '\bState[[:space:]]*\([[:space:]]*\)' {} + |
  grep -vE ':\s*//')

# The floor of a library by its name, and of a source folder by its first part; rank orders the
# floors (a subsystem may not link a sibling either). Names of no floor (Qt6::Core, ...) are
# outside the tree.
lib_floor() {
  case "$1" in
    platform | platform_*) echo platform ;;
    app_* | form1_controls) echo app ;;
    cumulor_app | cumulor) echo shell ;;
    *) for s in $subsystems; do case "$1" in "${s}"_*) echo "$s"; return ;; esac; done ;;
  esac
}
dir_floor() {
  local first=${1%%/*}
  case "$first" in platform | app | shell) echo "$first" ;; *)
    for s in $subsystems; do [ "$first" = "$s" ] && echo "$s"; done ;;
  esac
}
rank() { case "$1" in platform) echo 0 ;; app) echo 1 ;; shell) echo 3 ;; "") echo -1 ;; *) echo 2 ;; esac; }

# The link lines as "kind name word word ...": cumulor_library(...) gives a "dirs" and a "deps"
# line, target_link_libraries(...) a "deps" line, target_sources(...) a "sources" line,
# target_include_directories(...) and include_directories(...) (for every library) an "incdirs"
# line; calls over several lines are joined first and comments dropped.
if [ -f CMakeLists.txt ]; then
  while read -r kind lib words; do
    floor=$(lib_floor "$lib")
    # include_directories(...) gives its folders to every library, the platform's too.
    [ "$lib" = every-library ] && floor=platform
    [ -n "$floor" ] || continue
    for w in $words; do
      case "$kind" in
        deps)
          dep_floor=$(lib_floor "$w")
          [ -n "$dep_floor" ] || continue
          if [ "$(rank "$dep_floor")" -gt "$(rank "$floor")" ] ||
             { [ "$(rank "$floor")" = 2 ] && [ "$(rank "$dep_floor")" = 2 ] && [ "$floor" != "$dep_floor" ]; }; then
            if [ "$dep_floor" = shell ]; then
              report "$lib links the shell: $w (src/CMakeLists.txt)"
            else
              report "$lib links $w (src/CMakeLists.txt)"
            fi
          fi ;;
        incdirs)
          case "$w" in
            SYSTEM | BEFORE | AFTER) continue ;;
            '${CMAKE_CURRENT_SOURCE_DIR}' | '${PROJECT_SOURCE_DIR}/src' | . | ./) continue ;;
            '${CMAKE_CURRENT_SOURCE_DIR}/'*) w=${w#'${CMAKE_CURRENT_SOURCE_DIR}/'} ;;
            '${PROJECT_SOURCE_DIR}/src/'*) w=${w#'${PROJECT_SOURCE_DIR}/src/'} ;;
            '$'* | /*) continue ;;
          esac
          w=${w#./}
          dir_f=$(dir_floor "$w")
          [ -n "$dir_f" ] || continue
          if [ "$(rank "$dir_f")" -gt "$(rank "$floor")" ] ||
             { [ "$(rank "$floor")" = 2 ] && [ "$(rank "$dir_f")" = 2 ] && [ "$floor" != "$dir_f" ]; }; then
            report "$lib reads includes from a higher floor's or another subsystem's folder: $w (src/CMakeLists.txt)"
          fi ;;
        dirs | sources)
          case "$w" in '${CMAKE_CURRENT_SOURCE_DIR}/'*) w=${w#'${CMAKE_CURRENT_SOURCE_DIR}/'} ;; '$'*) continue ;; esac
          [ "$(dir_floor "$w")" = "$floor" ] || report "$lib takes sources from another floor's folder: $w (src/CMakeLists.txt)" ;;
      esac
    done
  done < <(awk '
    function flush(    n, w, i, name, key, kind, lists) {
      sub(/^[ \t]*[a-z_]+\([ \t]*/, "", call)
      sub(/\).*/, "", call)
      n = split(call, w, /[ \t]+/)
      name = ""; kind = ""
      delete lists
      for (i = 1; i <= n; ++i) {
        if (w[i] == "") continue
        if (name == "" && what == "globalinc") name = "every-library"
        if (name == "") { name = w[i]; continue }
        if (w[i] ~ /^(PUBLIC|PRIVATE|INTERFACE)$/) continue
        if (what == "lib" && w[i] ~ /^(DIRS|DEPS|EXCLUDE)$/) { kind = w[i]; continue }
        key = (what == "lib") ? (kind == "DIRS" ? "dirs" : kind == "DEPS" ? "deps" : "") : what
        if (key == "globalinc") key = "incdirs"
        if (key != "") lists[key] = lists[key] " " w[i]
      }
      for (key in lists) print key, name lists[key]
    }
    /^[ \t]*cumulor_library\(/ { call = ""; open = 1; what = "lib" }
    /^[ \t]*target_link_libraries\(/ { call = ""; open = 1; what = "deps" }
    /^[ \t]*target_sources\(/ { call = ""; open = 1; what = "sources" }
    /^[ \t]*target_include_directories\(/ { call = ""; open = 1; what = "incdirs" }
    /^[ \t]*include_directories\(/ { call = ""; open = 1; what = "globalinc" }
    open { sub(/#.*/, ""); call = call " " $0 }
    open && /\)/ { open = 0; flush() }' CMakeLists.txt)
fi

exit $breaks
