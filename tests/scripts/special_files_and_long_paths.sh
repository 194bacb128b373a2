#!/usr/bin/env bash
# Inputs that used to hang or crash the loader: a named pipe or a directory
# given as the code file or the syntax file is refused at once, and a path
# of 200,000 one-node steps loads and matches.
set -u
vorl=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/etc" "$tmp/run"
cd "$tmp/run"
fail() { echo "FAIL: $*"; exit 1; }

printf '__DEF_PATH__ __P__\n1 | A\n  | B\n' > "$tmp/etc/VORL.syn"
mkfifo pipe.code "$tmp/etc/PIPE.syn"
mkdir dir.code "$tmp/etc/DIR.syn"

# Each run must end by itself; a pipe would otherwise wait for a writer.
# A refused file fails the run.
check() {
  local want=$1; shift
  local out status
  out=$(VORL_HOME="$tmp" timeout 20 "$vorl" "$@")
  status=$?
  [ "$status" = 1 ] || fail "status $status for $*"
  [ "$(printf '%s\n' "$out" | tail -n 1)" = "$want" ] || fail "for $*: $out"
}
check "The file pipe.code is not a regular file !" -F pipe.code
check "The file dir.code is not a regular file !" -F dir.code
check "The file $tmp/etc/PIPE.syn is not a regular file !" -E PIPE.syn x.code
check "The file $tmp/etc/DIR.syn is not a regular file !" -E DIR.syn x.code

# One column with 200,000 steps: the checks of the loader and the matcher
# walk it without recursion.
n=200000
{ printf '__DEF_PATH__ __LONG__\n1 | A\n'; yes '  | B' | head -n $n; } > "$tmp/etc/LONG.syn"
{ printf 'A'; yes ' B' | head -n $n | tr -d '\n'; printf '\n'; } > long.code
out=$(VORL_HOME="$tmp" timeout 120 "$vorl" -F -E LONG.syn long.code)
status=$?
[ "$status" = 0 ] || fail "status $status on the long path"
printf '%s\n' "$out" | grep -q '^### Found code by : __LONG__ | Lines : 1 ~ 1 :$' || fail "long path not found"
echo "special files refused, long path matched"
