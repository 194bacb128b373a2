#!/usr/bin/env bash
# Random short code over the words of a few small grammars: run type R,
# with the text F finds put back in place of each translation, must give
# the code file again, byte for byte.
set -u
vorl=$1
repo=$2
exec python3 "$repo/tests/property/replace_keeps_code.py" "$vorl" "$repo/tests/property" 200
