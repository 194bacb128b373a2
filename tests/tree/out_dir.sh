#!/usr/bin/env bash
# T and C with --out-dir: one output per input under a mirror of the tree
# (--suffix replacing the extension), also for paths given with "./" or as
# absolute paths; a path that would lead out of the directory (through ".."
# or through a link inside it) fails that file and writes nothing outside.
#   bash out_dir.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p src/a/b elsewhere
printf 'x OLD\n' > src/a/b/one.txt
printf '(())\n' > src/a/two.txt
"$vorl" -T -E TREE.syn -O one.expected src/a/b/one.txt > /dev/null
"$vorl" -C -E TREE.syn -O two.expected src/a/two.txt > /dev/null

"$vtree" -T -E TREE.syn -q --out-dir out --suffix .tr ./src || fail "T: status $?"
cmp -s one.expected out/src/a/b/one.tr || fail "T: out/src/a/b/one.tr is not vorl's output"
"$vtree" -C -E TREE.syn -q --out-dir "$tmp/abs" "$tmp/src/a/two.txt" || fail "C: status $?"
cmp -s two.expected "abs/$tmp/src/a/two.txt" || fail "C: an absolute path is not mirrored under the directory"
[ "$(find out abs -type f | wc -l)" = 3 ] || fail "other files written: $(find out abs -type f)"

# Out of the directory: "..", and a link in it that leads elsewhere.
(cd src/a && "$vtree" -T -E TREE.syn -q --out-dir out2 ../a/b/one.txt two.txt) 2> up.err
[ $? = 2 ] || fail "..: not status 2"
grep -q 'one.txt: its output would lie outside out2' up.err || fail "..: $(cat up.err)"
[ -f src/a/out2/two.txt ] || fail "..: the other file was not written"
[ -e src/a/b/one.txt.tr ] || [ -e src/out2 ] || [ -e out2 ] && fail "..: written outside"
mkdir out3
ln -s "$tmp/elsewhere" out3/src
"$vtree" -T -E TREE.syn -q --out-dir out3 src 2> link.err
[ $? = 2 ] || fail "link: not status 2"
[ -z "$(ls -A elsewhere)" ] || fail "link: written outside: $(ls -R elsewhere)"

# Two inputs with one output are refused before anything runs: status 2,
# both inputs named, nothing written. One file named through two paths is
# refused too when both would be written to one place, and runs twice
# where its two outputs differ.
cd "$tmp"
mkdir -p col/users
printf 'x OLD\n' > col/users/users.old
printf 'OLD y\n' > col/users/users.new
# refused OUT-DIR MESSAGE ARGS...
refused() {
  local dir=$1 message=$2; shift 2
  "$vtree" -T -E TREE.syn -q --out-dir "$dir" "$@" > col.out 2> col.err
  local got=$?
  [ "$got" = 2 ] || fail "$*: status $got, not 2"
  grep -qxF "vorl-tree: $message" col.err || fail "$*: not refused with '$message': $(cat col.err)"
  [ -e "$dir" ] && fail "$*: wrote $(find "$dir" -type f)"
}
refused c1 "col/users/users.new and col/users/users.old would both be written to c1/col/users/users.json" \
  --suffix .json col
refused c2 "./col/users/users.new and col/users/users.old would both be written to c2/col/users/users.json" \
  --suffix .json col/users/users.old ./col/users/users.new
refused c3 "./col/users/users.old and col/users/users.old are one file, and both would be written to c3/col/users/users.old" \
  col/users/users.old ./col/users/users.old
ln -s users.old col/users/users.lnk
refused c4 "col/users/users.lnk and col/users/users.old are one file, and both would be written to c4/col/users/users.x" \
  --suffix .x col/users/users.lnk col/users/users.old
# One file, two outputs: both written.
"$vtree" -T -E TREE.syn -q --out-dir c5 col/users/users.old "$tmp/col/users/users.old" 2> col.err ||
  fail "one file with two outputs: status $?: $(cat col.err)"
[ -f c5/col/users/users.old ] && [ -f "c5/$tmp/col/users/users.old" ] || fail "one file with two outputs: $(find c5 -type f)"
finish
