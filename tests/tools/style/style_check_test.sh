#!/usr/bin/env bash
# The style check passes a tree in the .clang-format style, names each file that differs, and
# --fix brings such a tree into the style.
# Usage: style_check_test.sh <check_style.sh> <.clang-format> [clang-format program]
set -u
check="$1"
style="$2"
format="${3:-clang-format-14}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # a small tree in the style
  rm -rf "$work"/{src,tests,tools,bench}
  mkdir -p "$work"/{src/app,tests/app,tools/x,bench}
  cp "$style" "$work/.clang-format"
  printf 'int Twice(int n) { return 2 * n; }\n' > "$work/src/app/twice.cpp"
  printf '#pragma once\nint Twice(int n);\n' > "$work/src/app/twice.h"
  printf 'int main() { return 0; }\n' > "$work/tools/x/main.cpp"
  printf 'int Bench() { return 1; }\n' > "$work/bench/b.cpp"
  printf 'int Case() { return 1; }\n' > "$work/tests/app/t.cpp"
}

expect() {  # expect <exit code> <what> [text the output must hold]
  bash "$check" "$work" "$format" > "$work/out" 2>&1
  local rc=$?
  if [ "$rc" != "$1" ] || { [ -n "${3:-}" ] && ! grep -qF -- "$3" "$work/out"; }; then
    echo "FAIL: $2: exit $rc, expected $1 ${3:+with \"$3\"}"; cat "$work/out"
    failures=$((failures + 1))
  fi
}

tree; expect 0 "a tree in the style"
for f in src/app/twice.cpp src/app/twice.h tests/app/t.cpp tools/x/main.cpp bench/b.cpp; do
  tree; printf 'int  Odd( int n ){return n;}\n' >> "$work/$f"
  expect 1 "a file that differs in $f" "style differs from .clang-format: $f"
done
tree; printf 'int f(){\n  return 1;}\n' >> "$work/src/app/twice.cpp"
printf 'int Long() { return %s1; }\n' "$(printf '1 + %.0s' {1..40})" >> "$work/tests/app/t.cpp"
expect 1 "two files that differ: the first" "src/app/twice.cpp"
expect 1 "two files that differ: the second" "tests/app/t.cpp"
tree; printf 'int  Odd( int n ){return n;}\n' >> "$work/src/app/notes.txt"; expect 0 "a file that is not C++"
tree; printf 'int  Odd( int n ){return n;}\n' >> "$work/src/app/twice.cpp"
bash "$check" --fix "$work" "$format" > /dev/null 2>&1; expect 0 "a tree after --fix"
tree; printf 'BasedOnStyle: NoSuchStyle\n' > "$work/.clang-format"; expect 2 "a style file clang-format cannot read"

[ "$failures" = 0 ] && echo "style check: all cases as expected"
exit "$failures"
