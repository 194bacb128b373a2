#!/usr/bin/env bash
# Grammars on the wrong code: runs every shipped grammar in etc/ in run type
# F over the samples of the other grammars and over the C headers under
# /usr/include, each repeated up to 250 KB, 1 MB and 4 MB, and prints per
# pair t(1 MB) and the growth t(1 MB)/t(250 KB) and t(4 MB)/t(1 MB). Code
# that lacks what a grammar looks for is what users meet when they point a
# grammar at the wrong files; a search that scans to the end of the text
# for every start shows here as a growth near 16 from 1 MB to 4 MB.
#
# Last comes the case that made this table: an IF path whose condition is
# an __ANY__ up to "then", on C-like code with an "if" on every third line
# and no "then" at all, at 1 MB and 4 MB.
#
# Beside each input it times `wc -l` (reading the bytes once) and
# `grep -c` for the grammar's first word, the tool a user would pick for a
# quick look.
#
#   bash bench/wrong_code.sh [build-dir] [runs]       (default: build 3)
#
# Times are the fastest of the given number of runs, taken by hyperfine
# (apt-get install -y hyperfine) or, without it, by plain repeated runs of
# /usr/bin/time: on a machine shared with other work the fastest run is
# the one least disturbed. A run that takes longer than $LIMIT seconds (default
# 300) is stopped and shown as ">LIMIT".
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
LIMIT=${LIMIT:-300}
vorl="$build/vorl"
[ -x "$vorl" ] || { echo "build vorl first: cmake -S . -B build && cmake --build build"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# grammar, its own sample, the word grep -c counts
pairs='VORL.syn hello.code IF
PAS2C.syn sample.pas begin
CFIND.syn sample.c #
SHSUBST.syn sample.sh `'
sizes='250000 1000000 4000000'

# The input of a name at a size: the text repeated and cut after its last
# whole line below the size.
make_input() {  # source, size, target
  python3 - "$1" "$2" "$3" <<'PY'
import sys
src, size, dst = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = open(src, 'rb').read()
if not data.endswith(b'\n'):
    data += b'\n'
text = data * (size // len(data) + 1)
text = text[:size]
text = text[:text.rfind(b'\n') + 1]
open(dst, 'wb').write(text)
PY
}

# seconds of one command (stdout thrown away), or ">LIMIT"
seconds() {
  if command -v hyperfine > /dev/null; then
    if timeout "$LIMIT" hyperfine -N -i -r "$runs" -w 0 --export-json "$tmp/hf.json" \
         "$*" > /dev/null 2>&1; then
      python3 -c "import json; print('%.4f' % json.load(open('$tmp/hf.json'))['results'][0]['min'])"
    else
      echo ">$LIMIT"
    fi
    return
  fi
  best=""
  for _ in $(seq "$runs"); do
    timeout "$LIMIT" /usr/bin/time -f '%e' -o "$tmp/time" "$@" > /dev/null 2>&1 || [ $? -ne 124 ] ||
      { echo ">$LIMIT"; return; }
    t=$(cat "$tmp/time")
    best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  echo "$best"
}

# The sources: the four samples, the C headers, the IF case.
find /usr/include -name '*.h' -type f -print0 | sort -z | xargs -0 cat 2>/dev/null | head -c 5000000 > "$tmp/src.headers" || true
for s in hello.code sample.pas sample.c sample.sh; do
  cp "$root/examples/$s" "$tmp/src.$s"
done
printf 'int f(int a) {\n  x = a + 1;\n  if (x > 2) y = 3;\n' > "$tmp/src.ifs"
mkdir -p "$tmp/home/etc"
cp "$root"/etc/*.syn "$tmp/home/etc/"
printf '__DEF_PATH__ __IF__\n1 :kw | if\n  :cond / __ANY__\n  :then | then\n' > "$tmp/home/etc/IFANY.syn"

for src in hello.code sample.pas sample.c sample.sh headers ifs; do
  for size in $sizes; do
    make_input "$tmp/src.$src" "$size" "$tmp/in.$src.$size"
  done
done

row() {  # grammar, input name, word for grep -c
  local g=$1 in=$2 word=$3 t=() r
  for size in $sizes; do
    t+=("$(cd "$tmp" && seconds env VORL_HOME="$tmp/home" "$vorl" -F -E "$g" -O "$tmp/out" "$tmp/in.$in.$size")")
  done
  local wc1 grep1
  wc1=$(seconds wc -l "$tmp/in.$in.1000000")
  grep1=$(seconds grep -c -F -e "$word" "$tmp/in.$in.1000000")
  awk -v g="$g" -v i="$in" -v a="${t[0]}" -v b="${t[1]}" -v c="${t[2]}" -v w="$wc1" -v p="$grep1" '
    function ratio(x, y) { if (x ~ /^>/ || y ~ /^>/) return "-"; return sprintf("%.1f", x / (y > 0 ? y : 0.001)) }
    BEGIN { printf "| %s | %s | %s | %s | %s | %s | %s |\n", g, i, b, ratio(b, a), ratio(c, b), ratio(b, w), ratio(b, p) }'
}

echo "| grammar | code | t(1 MB) s | t(1 MB)/t(250 KB) | t(4 MB)/t(1 MB) | x wc -l | x grep -c |"
echo "|---|---|---|---|---|---|---|"
while read -r g own word; do
  for src in hello.code sample.pas sample.c sample.sh headers; do
    [ "$src" = "$own" ] && continue
    row "$g" "$src" "$word"
  done
done <<< "$pairs"
row IFANY.syn ifs if
