#!/usr/bin/env bash
# The C++ style of the tree is the one .clang-format holds.
# Usage: check_style.sh [--fix] <root> [clang-format program]
# Checks every .cpp and .h under src/, tests/, tools/ and bench/ of <root>: prints each file
# that clang-format would change and exits 1 when there is one. With --fix, formats them instead.
set -u
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
root="${1:?root folder}"
format="${2:-clang-format-14}"
cd "$root" || exit 2
if ! command -v "$format" > /dev/null; then
  echo "style check: $format not found (make deps installs it)"; exit 2
fi

mapfile -t files < <(find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -type f \
                       2> /dev/null | LC_ALL=C sort)
if [ "$fix" = 1 ]; then
  [ "${#files[@]}" = 0 ] || "$format" -i "${files[@]}"
  exit $?
fi

# One run over all files; clang-format names each place that differs.
[ "${#files[@]}" = 0 ] && exit 0
out=$("$format" --dry-run -Werror "${files[@]}" 2>&1)
rc=$?
mapfile -t differs < <(printf '%s\n' "$out" |
  sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | uniq)
if [ "${#differs[@]}" = 0 ]; then
  [ "$rc" = 0 ] && exit 0
  printf '%s\n' "$out" | head -n 20; echo "style check: $format failed (exit $rc)"; exit 2
fi
for f in "${differs[@]}"; do echo "style differs from .clang-format: $f"; done
echo "run 'make format' (or $format -i on the files above) to fix the style"
exit 1
