#!/usr/bin/env bash
# "vorl ... -O - -" is a filter: the code comes from standard input, the
# output (C, T, R) goes to standard output, and the run lines and every
# message go to standard error. Each gives what a run on files gives: the
# same output bytes, the same messages after the run lines, the same exit
# status. Find reads "-" too and keeps its reports on standard output.
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export VORL_HOME=$repo
cp "$repo/examples/sample.sh" "$repo/examples/hello.code" .
fail=0
check() {  # check <run type> <syntax> <code file>
  local t=$1 syn=$2 code=$3 want_status got_status
  "$vorl" "$t" -E "$syn" -O file.out "$code" > file.stdout
  want_status=$?
  "$vorl" "$t" -E "$syn" -O - - < "$code" > pipe.out 2> pipe.err
  got_status=$?
  [ "$got_status" = "$want_status" ] || { echo "$t $syn: status $got_status, not $want_status"; fail=1; }
  cmp -s file.out pipe.out || { echo "$t $syn: the output differs"; diff file.out pipe.out | head; fail=1; }
  printf 'Run type : %s\nSyntax file : %s\ncode file : -\nOutput file : -\n' "$4" "$syn" > want.head
  head -n 4 pipe.err | cmp -s want.head - || { echo "$t $syn: run lines"; head -n 4 pipe.err; fail=1; }
  cmp -s <(tail -n +5 file.stdout) <(tail -n +5 pipe.err) ||
    { echo "$t $syn: the messages differ"; diff <(tail -n +5 file.stdout) <(tail -n +5 pipe.err) | head; fail=1; }
}
for syn in SHSUBST.syn VORL.syn; do
  code=sample.sh
  [ "$syn" = VORL.syn ] && code=hello.code
  check -C "$syn" "$code" Compiler
  check -T "$syn" "$code" Translator
  check -R "$syn" "$code" Replace
done
# The pass code reports of R went to standard error, not into the output.
"$vorl" -R -E SHSUBST.syn -O - - < sample.sh 2> /dev/null | grep -q 'Pass code' && { echo "messages in the output"; fail=1; }

# Find: the reports stay on standard output; only the code file's name differs.
"$vorl" -F -E SHSUBST.syn sample.sh > f.file
"$vorl" -F -E SHSUBST.syn - < sample.sh > f.pipe
diff <(sed 3d f.file) <(sed 3d f.pipe) > /dev/null || { echo "F differs"; fail=1; }
[ "$(sed -n 3p f.pipe)" = "code file : -" ] || { echo "F: $(sed -n 3p f.pipe)"; fail=1; }

# An empty input is passed through, as sed passes it: empty output and
# status 0, in every run type that writes an output; an empty file named
# on the command line is still refused.
for t in -R -T; do
  "$vorl" $t -E SHSUBST.syn -O - - < /dev/null > e.out 2> e.err
  status=$?
  [ "$status" = 0 ] && [ ! -s e.out ] || { echo "empty input $t: status $status, $(tail -n 1 e.err)"; fail=1; }
done
: > empty.sh
"$vorl" -R -E SHSUBST.syn -O - empty.sh > e.out 2> e.err
status=$?
[ "$status" = 1 ] && [ "$(tail -n 1 e.err)" = "The file empty.sh is empty !" ] ||
  { echo "an empty file named: status $status, $(tail -n 1 e.err)"; fail=1; }

# A closed standard input cannot be read, and nothing else (the syntax
# file, which the system would hand the first free descriptor) is read in
# its place.
for t in -R -F; do
  "$vorl" $t -E SHSUBST.syn -O - - <&- > c.out 2> c.err
  status=$?
  [ "$status" = 1 ] && grep -qxF "!!! warning !!! : Standard input is closed : there is no code file '-' to read !" c.out c.err ||
    { echo "closed standard input $t: status $status, $(cat c.out c.err)"; fail=1; }
done
exit $fail
