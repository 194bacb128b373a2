#!/usr/bin/env bash
# Lists of paths: read one a line (-, --files-from) or each ended by a
# zero byte (-0 for standard input, --files0-from FILE); a list that
# cannot be read, or a list of lines holding a zero byte, is an error with
# status 2 and nothing run. -l lists only the names of the files with a
# match (F) or a change (R), ended by a zero byte with --null, for xargs -0.
#   bash path_lists.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p t
printf 'x OLD\n' > t/a.txt
printf 'OLD\n' > 't/b c.txt'
printf 'OLD y\n' > "t/line
feed.txt"
printf 'nothing\n' > t/none.txt
cp -R t orig

# run WANT ARGS...: vorl-tree ARGS..., which must end with status WANT,
# standard input from in (empty unless written).
: > in
run() {
  local want=$1; shift
  "$vtree" -E TREE.syn -q "$@" < in > out 2> err
  local got=$?
  [ "$got" = "$want" ] || fail "vorl-tree $*: status $got, not $want: $(head -c 300 err)"
}

# The same matches, however the paths come.
"$vtree" -F -E TREE.syn -q t/a.txt 't/b c.txt' "t/line
feed.txt" t/none.txt > named.out || fail "paths named: status $?"
[ "$(grep -c __OLD__ named.out)" = 3 ] || fail "paths named: $(cat named.out)"
printf 't/a.txt\0t/b c.txt\0t/line\nfeed.txt\0t/none.txt' > list0
cp list0 in
run 0 -F -0 -
cmp -s named.out out || fail "-0 -: $(cat out)"
: > in
run 0 -F --files0-from list0
cmp -s named.out out || fail "--files0-from: $(cat out)"
cp list0 in
run 0 -F --files0-from -
cmp -s named.out out || fail "--files0-from -: $(cat out)"
run 0 -F -0 --files-from -
cmp -s named.out out || fail "-0 --files-from -: $(cat out)"

# Lists that cannot be read, and a zero byte in a list of lines: status 2,
# a message that says why, and nothing run.
mkdir dir
expect_refused() {
  local what=$1 message=$2
  [ -s out ] && fail "$what: printed $(head -c 100 out)"
  grep -qF -- "$message" err || fail "$what: no message '$message': $(cat err)"
}
: > in
run 2 -F --files-from dir
expect_refused "--files-from DIR" "cannot read the list of paths dir: Is a directory"
run 2 -F --files0-from missing
expect_refused "--files0-from missing" "cannot read the list of paths missing: No such file or directory"
"$vtree" -F -E TREE.syn -q - < dir > out 2> err
[ $? = 2 ] || fail "- < DIR: status not 2"
expect_refused "- < DIR" "cannot read the list of paths standard input: Is a directory"
"$vtree" -F -E TREE.syn -q - <&- > out 2> err
[ $? = 2 ] || fail "- <&-: status not 2"
expect_refused "- <&-" "standard input is closed"
printf 't/a.txt\nt/b c.txt\0t/none.txt\n' > in
run 2 -F -
expect_refused "a zero byte in a list of lines" "standard input, line 2: a zero byte in a list of paths"
printf 't/a.txt\n\0' > lines
run 2 -F --files-from lines
expect_refused "a zero byte in --files-from" "lines, line 2: a zero byte"
: > in
run 2 -F -0 t
expect_refused "-0 without -" "-0 is for the list of paths on standard input"

# -l: the names of the files with a match, in path order, each once.
run 0 -F -l t
printf 't/a.txt\nt/b c.txt\nt/line\nfeed.txt\n' > want
cmp -s want out || fail "-F -l: $(cat out)"
run 1 -F -l t/none.txt
[ -s out ] && fail "-F -l with no match printed $(cat out)"
# ... ended by zero bytes with --null, whole through xargs -0.
run 0 -F -l --null t
printf 't/a.txt\0t/b c.txt\0t/line\nfeed.txt\0' > want
cmp -s want out || fail "-F -l --null: $(od -c out | head)"
"$vtree" -F -E TREE.syn -q -l --null t | xargs -0 cat > cat.out
cat t/a.txt 't/b c.txt' "t/line
feed.txt" > cat.want
cmp -s cat.want cat.out || fail "-F -l --null | xargs -0 cat: $(cat cat.out)"
# R: the files that would change, no diff, nothing written; with
# --in-place the files changed.
run 0 -R -l --null t
printf 't/a.txt\0t/b c.txt\0t/line\nfeed.txt\0' > want
cmp -s want out || fail "-R -l --null: $(od -c out | head)"
diff -r orig t > /dev/null || fail "-R -l changed files"
run 0 -R -l -i t
printf 't/a.txt\nt/b c.txt\nt/line\nfeed.txt\n' > want
cmp -s want out || fail "-R -l -i: $(cat out)"
[ "$(cat t/a.txt)" = "x NEW" ] || fail "-R -l -i: t/a.txt is $(cat t/a.txt)"
cmp -s orig/none.txt t/none.txt || fail "-R -l -i: t/none.txt changed"
run 1 -R -l t
[ -s out ] && fail "-R -l with nothing left to change printed $(cat out)"

# What -l and --null go with.
for args in "-T -l t" "-F -l --count t" "-F -l --json t" "-F -l --blocks t" "-R --null t"; do
  run 2 $args
  [ -s err ] || fail "vorl-tree $args: no message"
done
finish
