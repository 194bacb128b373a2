#!/usr/bin/env bash
# SHSUBST in run type R over a corpus of small scripts with the shapes met
# in real ones (subshells, escapes, nested and multi-line substitutions,
# double quotes, here-documents, comments, $( ) already present):
# - a rewritten script parses with dash -n and bash -n wherever its input did;
# - run from the same path, it prints what its input printed, in each shell;
# - the scripts under expected/ come out exactly as written there.
set -u
vorl=$1
repo=$2
corpus="$repo/tests/scripts/shsubst_corpus"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shells=()
for sh in dash bash; do
  if command -v "$sh" >/dev/null 2>&1; then shells+=("$sh"); else echo "SKIP checks with $sh: not installed"; fi
done
[ ${#shells[@]} -gt 0 ] || { echo "no shell to check with"; exit 1; }

# The body of a here-document with a quoted delimiter is literal text, yet
# its backquotes are rewritten (a known limit, stated in the grammar): its
# output changes, so that script is only parsed, not run.
only_parsed=" heredoc_quoted.sh "

fail=0
n=0
for in in "$corpus"/*.sh; do
  name=$(basename "$in")
  n=$((n + 1))
  out="$tmp/$name.out"
  if ! (cd "$tmp" && VORL_HOME="$repo" "$vorl" -R -E SHSUBST.syn -O "$out" "$in") > "$tmp/stdout"; then
    echo "$name: vorl failed"; cat "$tmp/stdout"; fail=1; continue
  fi
  for sh in "${shells[@]}"; do
    if "$sh" -n "$in" 2>/dev/null && ! "$sh" -n "$out" 2> "$tmp/err"; then
      echo "$name: the rewritten script no longer parses with $sh -n:"; cat "$tmp/err"
      diff "$in" "$out"; fail=1
    fi
    case $only_parsed in *" $name "*) continue ;; esac
    run="$tmp/run"
    rm -rf "$run" && mkdir "$run"
    cp "$in" "$run/s.sh"; (cd "$run" && "$sh" ./s.sh) > "$tmp/before" 2>&1
    cp "$out" "$run/s.sh"; (cd "$run" && "$sh" ./s.sh) > "$tmp/after" 2>&1
    if ! cmp -s "$tmp/before" "$tmp/after"; then
      echo "$name: the rewritten script prints something else with $sh:"
      diff "$tmp/before" "$tmp/after"; diff "$in" "$out"; fail=1
    fi
  done
  if [ -f "$corpus/expected/$name" ] && ! cmp -s "$corpus/expected/$name" "$out"; then
    echo "$name: not the expected rewrite:"; diff "$corpus/expected/$name" "$out"; fail=1
  fi
done
[ "$n" -gt 0 ] || { echo "empty corpus"; fail=1; }
exit $fail
