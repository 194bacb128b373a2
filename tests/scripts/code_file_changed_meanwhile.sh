#!/usr/bin/env bash
# `vorl -R -O f f` never overwrites an edit made to f while the run worked:
# just before the output is put in place the file must hold exactly the
# bytes the run read (an appended line, or an edit of the same size), or
# it is left with that edit, the run says so and ends with status 1. A
# file left alone is rewritten as before. A test hook holds the run before
# its last check.
#   bash code_file_changed_meanwhile.sh <vorl> <repo root> <build dir>
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export VORL_HOME=$repo

# edit_meanwhile EDIT: runs vorl -R -O f f, does EDIT to f while the run
# waits before its last check, then lets it go on.
edit_meanwhile() {
  rm -f mark
  VORL_PAUSE_BEFORE_RENAME=$tmp/mark "$vorl" -R -O f.code f.code > out 2>&1 &
  local pid=$!
  for _ in $(seq 200); do [ -e mark ] && break; sleep 0.05; done
  [ -e mark ] || fail "the run never paused"
  eval "$1"
  rm -f mark
  wait "$pid"
  status=$?
}

# An appended line, and an edit that keeps the size.
for edit in "printf 'y := 2\n' >> f.code" "printf 'x := 9\n' > f.code"; do
  printf 'x := 1\n' > f.code
  edit_meanwhile "$edit"
  [ "$status" = 1 ] || fail "$edit: status $status, not 1"
  case $edit in
    *'>>'*) want='x := 1
y := 2' ;;
    *) want='x := 9' ;;
  esac
  [ "$(cat f.code)" = "$want" ] || fail "$edit: the file is now $(cat f.code)"
  grep -q "The code file \[f.code\] changed while it was being rewritten, left as it is !" out ||
    fail "$edit: $(cat out)"
  ls | grep -q 'vorl-' && fail "$edit: a temporary file was left"
done

printf 'x := 1\n' > f.code
edit_meanwhile ":"
[ "$status" = 0 ] || fail "untouched: status $status"
[ "$(cat f.code)" = "x = 1;" ] || fail "untouched: not rewritten: $(cat f.code)"

[ $failures = 0 ] && echo "code file changed meanwhile: ok"
exit $((failures > 0))
