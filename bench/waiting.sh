#!/usr/bin/env bash
# Peak memory of matches that must wait for the end of the file. The
# example grammar is given a higher priority for its IF blocks than for its
# statements, and the code holds nothing but IF blocks, so in run types C
# and T every match waits: none can be written before matching ends.
# Each run is shown beside the same run with VORL_GATHER_OUTPUT=1, which
# keeps every match as it was made until the end (nothing packed).
#
#   bash bench/waiting.sh [build-dir] [sizes in MB ...]   (default: build 5 50)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=${*:-5 50}
vorl="$build/vorl"
[ -x "$vorl" ] || { echo "build vorl first: cmake -S . -B build && cmake --build build"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/etc"
sed 's/^__DEF_PATH__ __IF__ 1$/__DEF_PATH__ __IF__ 20/' "$root/etc/VORL.syn" > "$tmp/etc/VORL.syn"
grep -q '^__DEF_PATH__ __IF__ 20$' "$tmp/etc/VORL.syn" || { echo "cannot raise the IF priority"; exit 1; }

block='IF x = 1 THEN
  y := x * 2 + 1
  zz := (y - 3) / 4
END
'

measure() {
  /usr/bin/time -f '%e %M' -o "$tmp/time" "$@" > /dev/null 2>&1 || true
  cat "$tmp/time"
}

printf '%-6s %-4s %-9s %8s %8s %9s\n' size run kept seconds RSS_MB RSS/file
for mb in $sizes; do
  code="$tmp/code_$mb.code"
  python3 -c 'import sys; b = sys.argv[2]; open(sys.argv[1], "w").write(b * (int(sys.argv[3]) * 1000000 // len(b)))' \
    "$code" "$block" "$mb"
  bytes=$(stat -c %s "$code")
  for run in C T; do
    for kept in packed records; do
      gather=; [ "$kept" = records ] && gather=1
      read -r t rss <<< "$(cd "$tmp" && measure env VORL_HOME="$tmp" VORL_GATHER_OUTPUT=$gather "$vorl" -$run -O "$tmp/out" "$code")"
      awk -v s="$mb" -v r="$run" -v k="$kept" -v t="$t" -v m="$rss" -v b="$bytes" \
        'BEGIN { printf "%-6s %-4s %-9s %8.2f %8.0f %9.1f\n", s "MB", r, k, t, m / 1024, m * 1024 / b }'
    done
  done
done
