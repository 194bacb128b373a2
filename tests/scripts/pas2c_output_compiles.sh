#!/usr/bin/env bash
# The translation of the PAS2C sample must be C that gcc accepts, and must
# hold the functions the sample defines.
set -u
vorl=$1
repo=$2
command -v gcc >/dev/null 2>&1 || { echo "SKIP: gcc not found"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$repo/examples/sample.pas" "$tmp/"
(cd "$tmp" && VORL_HOME="$repo" "$vorl" -T -E PAS2C.syn -O out.c sample.pas) > "$tmp/stdout" || exit 1
if grep -q 'ERROR\|WARNING\|Pass code' "$tmp/stdout"; then
  echo "the run reported problems:"; cat "$tmp/stdout"; exit 1
fi
for f in 'void Sum(' 'void Countdown(' 'int main(void) {'; do
  grep -qF "$f" "$tmp/out.c" || { echo "missing in the translation: $f"; exit 1; }
done
if ! gcc -fsyntax-only -Wall -x c "$tmp/out.c" 2> "$tmp/gcc.err"; then
  echo "gcc refuses the translation:"; cat "$tmp/gcc.err"; cat -n "$tmp/out.c"; exit 1
fi
echo "translation accepted by gcc"
