#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it with the
# repository's .clang-format, and names each such file. Every .cpp and .h that git tracks or
# would track is read (a second or two), so drift cannot come in through a file no change named.
# tests/data/format holds a drifted file on purpose (the test of this check).
#   scripts/check_format.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
# The version scripts/deps.sh installs: another version formats some constructs differently.
format=clang-format-14
command -v "$format" >/dev/null || { echo "$format is missing: run scripts/deps.sh" >&2; exit 1; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
      ':!tests/data/format/')
  else
    mapfile -t files < <(find bench engine game tests -path tests/data/format -prune -o \
      \( -name '*.cpp' -o -name '*.h' \) -print | sort)
  fi
fi
present=()
for f in "${files[@]}"; do
  [ -f "$f" ] && present+=("$f")  # a file deleted in the work tree is skipped
done
[ ${#present[@]} -gt 0 ] || { echo "format: no files"; exit 0; }
status=0
out=$(printf '%s\0' "${present[@]}" |
  xargs -0 -n 64 -P 4 "$format" --style=file --dry-run --Werror 2>&1) || status=$?
mapfile -t drift < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$out" | sort -u)
if [ ${#drift[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (fix: $format -i FILE):" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "$format failed:" >&2
  echo "$out" >&2
  exit 1
fi
echo "format: ${#present[@]} files as .clang-format says"
