#!/usr/bin/env bash
# The edits of `vorl -R --edits` reach standard output or the run fails:
# a full disk and a closed standard output end it with status 1 and a
# message on standard error; no output file is ever written.
#   bash edits_reach_their_reader.sh <vorl> <repo root> <build dir>
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export VORL_HOME=$repo
printf 'x := 1\ny := 2\n' > a.code

"$vorl" -R --edits a.code > out.json 2> err
got=$?
[ "$got" = 0 ] || fail "a good run: status $got"
[ "$(wc -l < out.json)" = 2 ] || fail "a good run: $(cat out.json)"
[ -e out.vorl ] && fail "--edits wrote an output file"

for target in /dev/full closed; do
  if [ "$target" = closed ]; then
    "$vorl" -R --edits a.code >&- 2> err
  else
    "$vorl" -R --edits a.code > "$target" 2> err
  fi
  got=$?
  [ "$got" = 1 ] || fail "edits into $target: status $got, not 1"
  grep -q "The results cannot be written to standard output" err || fail "edits into $target: $(cat err)"
done
[ -e out.vorl ] && fail "--edits wrote an output file"

[ $failures = 0 ] && echo "edits reach their reader: ok"
exit $((failures > 0))
