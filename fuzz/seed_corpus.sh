#!/usr/bin/env bash
# Makes the seed corpora from the repository: every syntax file of the golden
# cases and of etc/ for the syntax harness; every example code file, once per
# run type with its grammar's choice byte in front, and the cases' code files
# for the code harness.
# Usage: seed_corpus.sh <repo> <out dir>   (fills <out>/syntax and <out>/code)
set -eu
repo=$1; out=$2
mkdir -p "$out/syntax" "$out/code"

n=0
for f in "$repo"/etc/*.syn "$repo"/tests/cases/*/*/etc/*.syn; do
  [ -f "$f" ] || continue
  n=$((n + 1)); cp "$f" "$out/syntax/seed$n"
done

# The harness reads the first byte as grammar + 4 * run type, in the order
# VORL, PAS2C, CFIND, SHSUBST and C, T, R, F.
seed() {  # <choice byte> <file> <name>
  { printf "\\$(printf '%03o' "$1")"; cat "$2"; } > "$out/code/$3"
}
g=0
for f in hello.code sample.pas sample.c sample.sh; do
  for r in 0 1 2 3; do seed $((g + 4 * r)) "$repo/examples/$f" "example$g-$r"; done
  g=$((g + 1))
done
n=0
for f in "$repo"/tests/cases/*/*/work/*; do
  [ -f "$f" ] || continue
  n=$((n + 1)); seed $(( (n % 4) * 4 )) "$f" "case$n"
done
