#!/usr/bin/env bash
# A run stopped by SIGINT, SIGTERM or SIGHUP while it writes its output
# removes its temporary output file, leaves the old output file as it was,
# and ends by that signal.
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
# Big enough that the run is still matching when the signal comes.
python3 -c "
import sys
sys.stdout.write('x := 1\nIF x = 1 THEN\n  y := x * 2 + 1\nEND\n' * 400000)" > f
cp f f.orig
fail=0
for sig in INT TERM HUP; do
  # A shell starts background jobs with SIGINT ignored; a user's run has it.
  VORL_HOME=$repo env --default-signal=INT "$vorl" -R -O f f > /dev/null &
  pid=$!
  # Wait for the temporary file to appear, then stop the run.
  for _ in $(seq 1 200); do
    ls f.vorl-* > /dev/null 2>&1 && break
    sleep 0.01
  done
  kill -s "$sig" "$pid"
  wait "$pid" 2> /dev/null
  status=$?
  want=$((128 + $(kill -l "$sig")))
  [ "$status" = "$want" ] || { echo "SIG$sig: status $status, expected $want"; fail=1; }
  if ls f.vorl-* > /dev/null 2>&1; then
    echo "SIG$sig: left $(ls f.vorl-*)"; rm -f f.vorl-*; fail=1
  fi
  cmp -s f f.orig || { echo "SIG$sig: the code file changed"; fail=1; cp f.orig f; }
done
exit $fail
