#!/usr/bin/env bash
# Writing matches as they are made must change nothing: every golden case,
# and every shipped grammar on every example in run types C, T and R, is
# run as usual and again with VORL_GATHER_OUTPUT=1 (everything gathered
# and written after matching); the output files, standard output and exit
# status must be the same, byte for byte.
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

compare() {  # compare LABEL DIR1 DIR2
  if ! diff -r "$2" "$3" > "$tmp/diff" 2>&1; then
    echo "$1: the two ways differ:"; head -n 20 "$tmp/diff"; fail=1
  fi
}

n=0
while IFS= read -r -d '' case_dir; do
  n=$((n + 1))
  for way in streamed gathered; do
    rm -rf "$tmp/$way"
    if [ $way = gathered ]; then
      VORL_GATHER_OUTPUT=1 VORL_CASE_KEEP="$tmp/$way" bash "$repo/tests/run_case.sh" "$vorl" "$case_dir" > /dev/null
    else
      VORL_CASE_KEEP="$tmp/$way" bash "$repo/tests/run_case.sh" "$vorl" "$case_dir" > /dev/null
    fi
  done
  compare "${case_dir#"$repo/"}" "$tmp/streamed" "$tmp/gathered"
done < <(find "$repo/tests/cases" -mindepth 2 -maxdepth 2 -type d -print0 | sort -z)
[ "$n" -gt 0 ] || { echo "no cases found"; exit 1; }

# The shipped grammars on every example file, whichever it was made for.
for syn in "$repo"/etc/*.syn; do
  for code in "$repo"/examples/*; do
    for t in C T R; do
      for way in streamed gathered; do
        rm -rf "$tmp/$way"; mkdir -p "$tmp/$way"
        cp "$code" "$tmp/$way/"
        gather=""; [ $way = gathered ] && gather=1
        (cd "$tmp/$way" && VORL_GATHER_OUTPUT=$gather VORL_HOME="$repo" "$vorl" -$t -E "$(basename "$syn")" \
           -O out "$(basename "$code")" > stdout; echo $? > status)
      done
      compare "$(basename "$syn") -$t $(basename "$code")" "$tmp/streamed" "$tmp/gathered"
    done
  done
done
exit $fail
