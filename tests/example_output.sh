#!/usr/bin/env bash
# Runs the library's example and compares what it prints with what its
# text holds: the statement on line 1 (bytes 0 to 6) and the IF block on
# lines 2 to 4, which begins after the first line's CR LF (byte 8) and ends
# after END, two CR LF later in the text than in the text with line feeds.
set -u
example=$1
repo=$2
want='__STATEMENT__: lines 1-1, bytes 0-6
__IF__: lines 2-4, bytes 8-44'
got=$(cd "$repo" && "$example" etc/VORL.syn) || { echo "FAIL: the example ended with $?"; exit 1; }
if [ "$got" != "$want" ]; then
  printf 'FAIL: the example printed\n%s\ninstead of\n%s\n' "$got" "$want"
  exit 1
fi
echo "the example found what its text holds"
