#!/usr/bin/env bash
# Times vorl on generated code files for the shipped example grammar, in
# every run type, beside two one-pass tools over the same bytes: `wc -l`
# (reading the bytes once, the floor) and `perl -pe` doing the equivalent
# token rewrite (`:=` to `=`). Prints one row per run: seconds, MB/s,
# lines/s, peak RSS, and the ratios to wc and perl.
#
#   bash bench/run.sh [build-dir] [sizes in MB ...]     (default: build 5 50)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=${*:-5 50}
vorl="$build/vorl"
[ -x "$vorl" ] || { echo "build vorl first: cmake -S . -B build && cmake --build build"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A block of the example language; repeated up to the size asked for.
block='// a comment line
x := 1
IF x = 1 THEN
  y := x * 2 + 1
  zz := (y - 3) / 4
END
noise here
'

# seconds and peak RSS (KB) of one command, its output thrown away
measure() {
  /usr/bin/time -f '%e %M' -o "$tmp/time" "$@" > /dev/null 2>&1 || true
  cat "$tmp/time"
}

printf '%-6s %-5s %8s %8s %11s %9s %8s %8s\n' size run seconds MB/s lines/s RSS_MB x_wc x_perl
for mb in $sizes; do
  code="$tmp/code_$mb.code"
  python3 - "$code" "$mb" "$block" <<'PY'
import sys
path, mb, block = sys.argv[1], int(sys.argv[2]), sys.argv[3]
n = mb * 1000000 // len(block)
with open(path, 'w') as f:
    f.write(block * n)
PY
  bytes=$(stat -c %s "$code")
  lines=$(wc -l < "$code")
  read -r t_wc _ <<< "$(measure wc -l "$code")"
  read -r t_perl _ <<< "$(measure perl -pe 's/:=/=/g' "$code")"
  for run in F C T R; do
    read -r t rss <<< "$(cd "$tmp" && measure env VORL_HOME="$root" "$vorl" -$run -O "$tmp/out" "$code")"
    awk -v s="$mb" -v r="$run" -v t="$t" -v b="$bytes" -v l="$lines" -v m="$rss" -v w="$t_wc" -v p="$t_perl" \
      'BEGIN { tt = (t > 0 ? t : 0.001); ww = (w > 0 ? w : 0.001); pp = (p > 0 ? p : 0.001);
               printf "%-6s %-5s %8.2f %8.2f %11.0f %9.0f %8.0f %8.1f\n", s "MB", r, t, b / 1e6 / tt, l / tt, m / 1024, tt / ww, tt / pp }'
  done
  echo "${mb}MB: wc -l ${t_wc}s, perl -pe ${t_perl}s"
done
