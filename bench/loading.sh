#!/usr/bin/env bash
# Times loading generated syntax files of size n and 10n for each stressed
# loading stage (see gen_syntax.sh), with a one-line code file, and prints
# the growth t(10n)/t(n): about 10 means loading grows in line with the file.
# A run may end with status 1 after loading (the chain nests too deeply to
# match): only its time counts.
#   bash bench/loading.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/etc"
printf 'x\n' > "$tmp/x.code"

seconds() {  # <syntax file name>
  /usr/bin/time -f '%e' -o "$tmp/time" env VORL_HOME="$tmp" "$build/vorl" -E "$1" -O "$tmp/out" "$tmp/x.code" > "$tmp/stdout" 2>&1 || true
  grep -q "Syntax file ERROR" "$tmp/stdout" && { echo "$1 was refused:" >&2; cat "$tmp/stdout" >&2; }
  tail -n 1 "$tmp/time"
}

printf '%-10s %8s %8s %9s %8s\n' stage n 't(n)' 't(10n)' growth
while read -r kind n; do
  bash "$root/bench/gen_syntax.sh" "$kind" "$n" > "$tmp/etc/a.syn"
  bash "$root/bench/gen_syntax.sh" "$kind" $((n * 10)) > "$tmp/etc/b.syn"
  t1=$(seconds a.syn); t2=$(seconds b.syn)
  printf '%-10s %8s %8s %9s %8s\n' "$kind" "$n" "$t1" "$t2" \
    "$(awk -v a="$t1" -v b="$t2" 'BEGIN { if (a < 0.01) a = 0.01; printf "%.1f", b / a }')"
done <<'LIST'
trees 5000
chain 2000
columns 20000
operators 20000
oprorder 20000
names 20000
trannames 2000
attrs 50000
steps 20000
LIST
