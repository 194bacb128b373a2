#!/usr/bin/env bash
# Times vorl on generated code files for the shipped example grammar and
# for a language of one token per step (bench/etc/TOKENS.syn), in every
# run type, beside two one-pass tools over the same bytes: `wc -l`
# (reading the bytes once, the floor) and `perl -pe` doing the equivalent
# token rewrite (`:=` to `=`). Prints one row per run: seconds, MB/s,
# lines/s, peak RSS, and the ratios to wc and perl.
#
#   bash bench/run.sh [build-dir] [sizes in MB, or max ...]   (default: build 5 50 max)
#
# "max" is the largest code file vorl accepts, 53,687,090 bytes. After the
# generated files it prints the growth t(50 MB)/t(5 MB) per run type, then
# runs the shipped C search grammar (etc/CFIND.syn) in run type F over every
# C header under /usr/include, concatenated into files below the size limit,
# beside `wc -l` and a `perl -ne` that prints the same directive lines.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=${*:-5 50 max}
MAX_BYTES=53687090
vorl="$build/vorl"
[ -x "$vorl" ] || { echo "build vorl first: cmake -S . -B build && cmake --build build"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A block of the example language; repeated up to the size asked for.
vorl_block='// a comment line
x := 1
IF x = 1 THEN
  y := x * 2 + 1
  zz := (y - 3) / 4
END
noise here
'
# A block of the one-token-per-line language of bench/etc/TOKENS.syn: the
# same kinds of statement without expressions.
tokens_block='// a comment line
x := 1
IF x THEN
  y := x
  zz := 4
END
WHILE y DO
  y := 0
END
noise here
'

# seconds and peak RSS (KB) of one command, its output thrown away
measure() {
  /usr/bin/time -f '%e %M' -o "$tmp/time" "$@" > /dev/null 2>&1 || true
  cat "$tmp/time"
}

# One table for a language: its name, VORL_HOME, syntax file and block.
run_language() {
  local lang=$1 home=$2 syn=$3 block=$4
  echo "$lang ($syn):"
  printf '%-6s %-5s %8s %8s %11s %9s %8s %8s %7s\n' size run seconds MB/s lines/s RSS_MB x_wc x_perl RSS/file
  for mb in $sizes; do
    code="$tmp/code_$mb.code"
    python3 - "$code" "$mb" "$block" "$MAX_BYTES" <<'PY2'
import sys
path, mb, block, max_bytes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
size = max_bytes if mb == 'max' else int(mb) * 1000000
text = block * (size // len(block))
# Filled up to the exact size with a comment line, so that "max" is the limit itself.
pad = size - len(text)
if pad:
    text += ('//' + ' ' * pad)[:pad - 1] + '\n'
with open(path, 'w') as f:
    f.write(text)
PY2
    bytes=$(stat -c %s "$code")
    lines=$(wc -l < "$code")
    read -r t_wc _ <<< "$(measure wc -l "$code")"
    read -r t_perl _ <<< "$(measure perl -pe 's/:=/=/g' "$code")"
    for run in F C T R; do
      read -r t rss <<< "$(cd "$tmp" && measure env VORL_HOME="$home" "$vorl" -$run -E "$syn" -O "$tmp/out" "$code")"
      awk -v s="$mb" -v r="$run" -v t="$t" -v b="$bytes" -v l="$lines" -v m="$rss" -v w="$t_wc" -v p="$t_perl" \
        'BEGIN { tt = (t > 0 ? t : 0.001); ww = (w > 0 ? w : 0.001); pp = (p > 0 ? p : 0.001);
                 printf "%-6s %-5s %8.2f %8.2f %11.0f %9.0f %8.0f %8.1f %7.1f\n", s "MB", r, t, b / 1e6 / tt, l / tt, m / 1024, tt / ww, tt / pp, m * 1024 / b }'
      echo "$lang $mb $run $t" >> "$tmp/times"
    done
    rm -f "$code"
    echo "${mb}MB: wc -l ${t_wc}s, perl -pe ${t_perl}s"
  done

  if grep -q "^$lang 5 " "$tmp/times" && grep -q "^$lang 50 " "$tmp/times"; then
    printf 'growth t(50 MB)/t(5 MB):'
    for run in F C T R; do
      awk -v g="$lang" -v r="$run" '$1 == g && $3 == r && $2 == 5 { a = $4 } $1 == g && $3 == r && $2 == 50 { b = $4 }
                       END { printf " %s %.1f", r, b / (a > 0 ? a : 0.01) }' "$tmp/times"
    done
    echo
  fi
  echo
}

run_language "bench language" "$root" VORL.syn "$vorl_block"
run_language "one token per line" "$root/bench" TOKENS.syn "$tokens_block"

# Run type F with the C search grammar over the installed C headers.
echo
echo "C headers under /usr/include, run type F with etc/CFIND.syn:"
find /usr/include -name '*.h' -type f -print0 | sort -z | xargs -0 cat > "$tmp/headers.all" 2>/dev/null || true
split -C $((MAX_BYTES - 1000000)) -d "$tmp/headers.all" "$tmp/headers."
rm -f "$tmp/headers.all"
t_vorl=0; t_wc=0; t_perl=0; rss_max=0; part_max=0; bytes=0; lines=0
for part in "$tmp"/headers.[0-9]*; do
  size=$(stat -c %s "$part")
  bytes=$((bytes + size))
  [ "$size" -gt "$part_max" ] && part_max=$size
  lines=$((lines + $(wc -l < "$part")))
  read -r t rss <<< "$(cd "$tmp" && measure env VORL_HOME="$root" "$vorl" -F -E CFIND.syn -O "$tmp/out" "$part")"
  read -r tw _ <<< "$(measure wc -l "$part")"
  read -r tp _ <<< "$(measure perl -ne 'print if /^\s*#\s*(include|define)\b/' "$part")"
  t_vorl=$(awk -v a="$t_vorl" -v b="$t" 'BEGIN { print a + b }')
  t_wc=$(awk -v a="$t_wc" -v b="$tw" 'BEGIN { print a + b }')
  t_perl=$(awk -v a="$t_perl" -v b="$tp" 'BEGIN { print a + b }')
  [ "$rss" -gt "$rss_max" ] && rss_max=$rss
done
awk -v t="$t_vorl" -v b="$bytes" -v l="$lines" -v m="$rss_max" -v pm="$part_max" -v w="$t_wc" -v p="$t_perl" '
  BEGIN { tt = (t > 0 ? t : 0.001); ww = (w > 0 ? w : 0.001); pp = (p > 0 ? p : 0.001)
          printf "%.1f MB, %d lines: %.2f s, %.2f MB/s, %.0f lines/s, peak RSS %.0f MB (%.1f x the largest file), %.0f x wc -l, %.1f x perl -ne\n",
                 b / 1e6, l, tt, b / 1e6 / tt, l / tt, m / 1024, m * 1024 / pm, tt / ww, tt / pp }'
