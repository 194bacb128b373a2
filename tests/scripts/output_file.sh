#!/usr/bin/env bash
# The output file never costs the user a file: Find leaves it alone; the
# code file given as output is rewritten by a run that went well and left
# as it was by one that failed, in every run type, also where no file can be
# made beside it; an existing output keeps its mode, a link keeps leading
# to it, a failed write is reported with status 1 and leaves the old file;
# no run leaves a temporary file behind.
#   bash output_file.sh <vorl> <repo root> <build dir>
set -u
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$(cd "$2" && pwd)
tmp=$(mktemp -d)
cleanup() {
  chattr -i "$tmp/ro" 2> /dev/null
  chattr -a "$tmp/ao" 2> /dev/null
  chmod -R u+w "$tmp" 2> /dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/etc" "$tmp/w"
cd "$tmp/w"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$repo/etc/VORL.syn" "$tmp/etc/VORL.syn"
# Without fuzzy matching the second line is a compile error.
printf '__DEF_FUZZY__ N\n\n__DEF_PATH__ __PUT__\n1 | PUT\n  | X\n  | Y\n' > "$tmp/etc/STRICT.syn"
printf 'PUT X Y\nPUT X Z\n' > strict.code
# getkey takes one parameter: the translation stops with an error.
printf "__DEF_PATH__ __P__\n1 :kw | GO\n-----\n1 :kw @EXPR | getkey('p', 'q')\n" > "$tmp/etc/EXPR.syn"
printf 'GO\n' > expr.code
cp "$repo/examples/hello.code" hello.code
export VORL_HOME=$tmp

# vorl ARGS...: runs in the current directory; $status and $said (what was
# printed after the four run lines) hold the outcome.
run() {
  "$vorl" "$@" > "$tmp/stdout"
  status=$?
  said=$(tail -n +5 "$tmp/stdout")
}
# expect LABEL STATUS [LAST-LINE]
expect() {
  [ "$status" = "$2" ] || fail "$1: status $status, expected $2"
  [ -z "${3:-}" ] || [ "$(printf '%s\n' "$said" | tail -n 1)" = "$3" ] ||
    fail "$1: last line [$(printf '%s\n' "$said" | tail -n 1)], expected [$3]"
}
# no_temp LABEL DIR...: no temporary file is left in the directories.
no_temp() {
  local label=$1 left
  shift
  left=$(find "$@" -maxdepth 1 -name '*.vorl-*')
  [ -z "$left" ] || { fail "$label: left behind: $left"; rm -f $left; }
}
same() { cmp -s "$2" "$3" || fail "$1: $3 differs from $2"; }

# What each run type makes of the example, written to a fresh file.
for t in C T R; do
  run -$t -O ref.$t hello.code
  expect "reference -$t" 0
done
[ -s ref.T ] && [ -s ref.C ] && ! cmp -s ref.R hello.code || fail "the reference outputs are not what the example gives"

# Find neither creates nor empties the output file, not even the code file.
cp hello.code f.code
run -F -O f.code f.code
expect "-F -O code" 0
same "-F -O code" hello.code f.code
cp ref.T out.vorl
run -F hello.code
expect "-F after -T" 0
same "-F after -T" ref.T out.vorl
run -F -O none.out hello.code
[ -e none.out ] && fail "-F created its output file"

# The code file as output: replaced by the output of a run that went well.
for t in C T R; do
  cp hello.code f.code
  run -$t -O f.code f.code
  expect "-$t -O code" 0
  same "-$t -O code" ref.$t f.code
done
# ... and left as it was by a run that failed, in every way a run can fail
# once the output is open; any other output file keeps what a failed run
# wrote (nothing here), as it always did.
fails() {
  local label=$1 syn=$2 code=$3 t=$4 last=$5
  cp "$code" f.code
  run -$t -E "$syn" -O f.code f.code
  expect "$label -O code" 1 "$last"
  same "$label -O code" "$code" f.code
  printf 'old\n' > other.out
  run -$t -E "$syn" -O other.out "$code"
  expect "$label -O other" 1 "$last"
  [ -e other.out ] && [ ! -s other.out ] || fail "$label: the other output file is not empty"
}
for t in C T; do
  fails "compile error -$t" STRICT.syn strict.code $t '|2| PUT X <<< '
done
# Replace always matches fuzzily: its pass code report is no failure.
run -R -E STRICT.syn -O f.code strict.code
expect "-R strict" 0
fails "expression error -T" EXPR.syn expr.code T "|2| Too many parameters for function 'getkey' !"
fails "expression error -R" EXPR.syn expr.code R "|2| Too many parameters for function 'getkey' !"
no_temp "code file as output" .

# Mode and links: the output file keeps its mode and stays where a link
# leads; a link to a file not made yet makes that file. A new file gets the
# mode the mask allows.
printf 'old\n' > kept.out
chmod 640 kept.out
run -T -O kept.out hello.code
expect "-T mode" 0
same "-T mode" ref.T kept.out
[ "$(stat -c %a kept.out)" = 640 ] || fail "the mode of the output became $(stat -c %a kept.out)"
(umask 027; "$vorl" -T -O fresh.out hello.code > /dev/null)
[ "$(stat -c %a fresh.out)" = 640 ] || fail "a new output file got the mode $(stat -c %a fresh.out) under umask 027"
mkdir -p sub
printf 'old\n' > sub/target.out
ln -s sub/target.out rel.link
ln -s "$tmp/w/rel.link" abs.link
run -T -O abs.link hello.code
expect "-T through two links" 0
[ -L abs.link ] && [ -L rel.link ] || fail "a link was replaced by the output"
same "-T through two links" ref.T sub/target.out
ln -s missing.out dangling.link
run -R -O dangling.link hello.code
expect "-R through a dangling link" 0
[ -L dangling.link ] || fail "the dangling link was replaced"
same "-R through a dangling link" ref.R missing.out
ln -s f.code code.link
cp hello.code f.code
run -C -E STRICT.syn -O code.link f.code
expect "compile error through a link to the code file" 1
same "compile error through a link to the code file" hello.code f.code
no_temp "links" . sub

# A directory where no file can be made: the file in it is written directly.
# Root may write into any directory; an immutable one refuses it too.
mkdir "$tmp/ro"
cp hello.code "$tmp/ro/f.code"
printf 'old\n' > "$tmp/ro/out"
chmod 555 "$tmp/ro"
[ "$(id -u)" = 0 ] && chattr +i "$tmp/ro" 2> /dev/null
if ( : > "$tmp/ro/probe" ) 2> /dev/null; then
  rm -f "$tmp/ro/probe"
  echo "SKIP: cannot make a directory this user may not write in"
else
  run -T -O "$tmp/ro/out" hello.code
  expect "-T in a read-only directory" 0
  same "-T in a read-only directory" ref.T "$tmp/ro/out"
  for t in C T; do
    run -$t -E STRICT.syn -O "$tmp/ro/f.code" "$tmp/ro/f.code"
    expect "-$t compile error on the code file in a read-only directory" 1
    same "-$t compile error on the code file in a read-only directory" hello.code "$tmp/ro/f.code"
  done
  run -R -O "$tmp/ro/f.code" "$tmp/ro/f.code"
  expect "-R on the code file in a read-only directory" 0
  same "-R on the code file in a read-only directory" ref.R "$tmp/ro/f.code"
fi
# A directory where files can be made but none replaced (append-only, as
# a sticky directory is for another user's file): the output cannot be
# renamed over the old file and is copied into it instead.
mkdir "$tmp/ao"
printf 'old\n' > "$tmp/ao/out"
if [ "$(id -u)" = 0 ] && chattr +a "$tmp/ao" 2> /dev/null; then
  run -T -O "$tmp/ao/out" hello.code
  expect "-T where the output cannot be replaced" 0
  same "-T where the output cannot be replaced" ref.T "$tmp/ao/out"
else
  echo "SKIP: cannot make an append-only directory here"
fi
# A name so long that the temporary name beside it would be too long.
long=$(printf 'n%.0s' $(seq 250)).code
cp hello.code "$long"
run -T -E STRICT.syn -O "$long" "$long"
expect "compile error on a long-named code file" 1
same "compile error on a long-named code file" hello.code "$long"
run -R -O "$long" "$long"
expect "-R on a long-named code file" 0
same "-R on a long-named code file" ref.R "$long"
no_temp "no room for a temporary file" .

# Failed writes: a device that takes nothing, and a file that may not grow
# past one block; the old file stays and nothing is left behind.
for t in C T R; do
  run -$t -O /dev/full hello.code
  expect "-$t -O /dev/full" 1 "Fail to write output file [/dev/full] !"
done
awk 'BEGIN { for (i = 0; i < 200; i++) print "x := " i }' > big.code
printf 'old\n' > small.out
# Standard output goes through a pipe, which the limit does not touch.
said=$( (trap '' XFSZ; ulimit -f 1; "$vorl" -T -O small.out big.code; echo "status $?") | tail -n 2)
[ "$said" = "Fail to write output file [small.out] !
status 1" ] || fail "write past the file size limit: [$said]"
[ "$(cat small.out)" = old ] || fail "a failed write changed the old output file"
no_temp "failed writes" .

# Devices are written directly: the output shows on standard output.
"$vorl" -T -O /dev/stdout hello.code | grep -qxF 'if (x == 1) {' ||
  fail "-O /dev/stdout did not write to standard output"
: > stdout.log
inode=$(stat -c %i stdout.log)
"$vorl" -T -O /dev/stdout hello.code >> stdout.log
[ "$(stat -c %i stdout.log)" = "$inode" ] || fail "-O /dev/stdout replaced the file standard output went to"
no_temp "devices" .

[ "$failures" = 0 ] || { echo "$failures failed checks"; exit 1; }
echo "output files kept safe"
