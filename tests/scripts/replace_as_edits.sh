#!/usr/bin/env bash
# Run type R as a list of edits, over random short code of the grammars in
# tests/property/edits: the edits of --edits and of the library agree, they
# give R's output when applied, and they are the translated items that a
# recogniser of each grammar finds without the program.
set -u
vorl=$1
repo=$2
build=${3:-$(dirname "$vorl")}
exec python3 "$repo/tests/property/replace_as_edits.py" "$vorl" "$build/vorl_edits_dump" \
  "$repo/tests/property/edits" 150
