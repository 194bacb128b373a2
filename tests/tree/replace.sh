#!/usr/bin/env bash
# R over a generated tree: the unified diff is what diff -u gives between
# each file and vorl's output for it (hunks joined and split as diff -u
# does, a last line without a line feed marked), patch -p1 applies it from
# the tree's root (a name with a blank ends at a tab) and yields what --in-place writes; --in-place leaves the
# files whose run failed and the unchanged ones untouched (bytes and mtime),
# keeps the mode of a rewritten file, leaves no temporary file, and with
# --backup keeps the original beside each rewritten file only.
#   bash replace.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
make_tree src
# Hunks: changes 6 common lines apart share a hunk, 7 apart they do not;
# the first line and a last line without a line feed change.
mkdir src/hunks
{ echo OLD; for i in 1 2 3 4 5 6; do echo "$i"; done; echo OLD
  for i in 1 2 3 4 5 6 7; do echo "$i"; done; echo "x OLD"
  for i in 1 2 3 4 5 6 7 8 9; do echo "$i"; done; printf 'end OLD'; } > src/hunks/gaps.txt
printf 'keep\nOLD\n' > src/hunks/short.txt
find src -exec touch -h -d '2001-02-03 04:05:06' {} +
chmod 751 src/d0/a/f0.txt
walked src > files

# The lone runs: lone/<path> for each file that R changes, and the patch
# diff -u makes of them.
: > expected.diff
while IFS=$'\t' read -r p reason; do
  [ -n "$reason" ] && continue
  "$vorl" -R -E TREE.syn -O out "$p" > /dev/null || continue
  cmp -s "$p" out && continue
  mkdir -p "lone/$(dirname "$p")"
  mv out "lone/$p"
  tab=
  case $p in *" "*) tab=$'\t' ;; esac
  { echo "--- a/$p$tab"; echo "+++ b/$p$tab"; diff -u "$p" "lone/$p" | tail -n +3; } >> expected.diff
done < files
[ -s expected.diff ] || fail "the fixture changes nothing"

"$vtree" -R -E TREE.syn -q -j 3 src > got.diff 2> got.err
status=$?
[ "$status" = 2 ] || fail "R: status $status, not 2 (a run failed)"
cmp -s expected.diff got.diff || fail "the diff is not diff -u's: $(diff expected.diff got.diff | head -20)"

# What patch makes of the diff, and what --in-place makes, from copies.
mkdir patched inplace backup
cp -a src patched/src
cp -a src inplace/src
cp -a src backup/src
(cd patched && patch -p1 -s < ../got.diff) || fail "patch -p1 did not apply the diff"
(cd inplace && "$vtree" -R -E TREE.syn -q --in-place src 2> /dev/null)
(cd backup && "$vtree" -R -E TREE.syn -q -i --backup .orig src 2> /dev/null)

stamp() { stat -c '%a %Y' "$1"; }
while IFS=$'\t' read -r p reason; do
  [ -L "$p" ] || [ -p "$p" ] && continue
  cmp -s "patched/$p" "inplace/$p" || fail "$p: patch and --in-place differ"
  cmp -s "inplace/$p" "backup/$p" || fail "$p: --backup changed the result"
  if [ -f "lone/$p" ]; then
    cmp -s "lone/$p" "inplace/$p" || fail "$p: --in-place did not write vorl's output"
    [ "$(stat -c %a "inplace/$p")" = "$(stat -c %a "$p")" ] || fail "$p: the mode was not kept"
    cmp -s "$p" "backup/$p.orig" || fail "$p: no backup of the original"
  else
    # Unchanged, failed or skipped: the very same file.
    [ "$(stamp "inplace/$p")" = "$(stamp "$p")" ] || fail "$p: touched ($(stamp "inplace/$p"))"
    cmp -s "$p" "inplace/$p" || fail "$p: its bytes changed"
    [ -e "backup/$p.orig" ] && fail "$p: a backup of a file not rewritten"
  fi
done < files
left=$(find inplace backup -name '.vorl-tree.*')
[ -z "$left" ] || fail "temporary files left: $left"
finish
