#!/usr/bin/env bash
# Checks that every C/C++ file that git tracks under REPO is as clang-format 14 writes it
# with the committed .clang-format; names each file that is not.
#   check_format.sh REPO
set -euo pipefail
cd "${1:?usage: check_format.sh REPO}"

FORMAT=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    FORMAT=$candidate
    break
  fi
done
[ -n "$FORMAT" ] || { echo "clang-format 14 is not installed (tools/install-deps.sh)"; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(find src tests bench \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' \
    -o -name '*.h' -o -name '*.hpp' \) -type f | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C/C++ files found"; exit 1; }
"$FORMAT" --dry-run -Werror "${files[@]}"
