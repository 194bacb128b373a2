#!/usr/bin/env bash
# R over files with CR LF, lone CR, mixed line ends and no last line feed:
# where nothing matched there is no diff and --in-place touches nothing;
# where something matched, the diff and the rewritten file change only the
# matched word, with every line end kept.
#   bash replace_keeps_line_ends.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir src
printf 'a\r\nb\r\nc\r\n' > src/crlf.txt
printf 'a\r\nb\nc\r' > src/mixed.txt
printf 'a\rb\rc\r' > src/cr.txt
printf 'a\nb\nc' > src/nolf.txt
printf 'a\r\nOLD\r\nc' > src/match.txt
find src -exec touch -h -d '2001-02-03 04:05:06' {} +
cp -a src orig

"$vtree" -R -E TREE.syn -q -j 2 src > got.diff 2> got.err
status=$?
[ "$status" = 0 ] || fail "status $status: $(cat got.err)"
names=$(grep '^+++ ' got.diff | cut -c5-)
[ "$names" = "b/src/match.txt" ] || fail "files in the diff: $names"
grep -q '^-OLD'$'\r''$' got.diff && grep -q '^+NEW'$'\r''$' got.diff || fail "the changed line lost its CR LF: $(cat -A got.diff)"

"$vtree" -R -E TREE.syn -q --in-place src > /dev/null 2>&1
for f in crlf mixed cr nolf; do
  cmp -s "orig/$f.txt" "src/$f.txt" || fail "$f.txt was rewritten"
  [ "$(stat -c %Y "src/$f.txt")" = "$(stat -c %Y "orig/$f.txt")" ] || fail "$f.txt was touched"
done
printf 'a\r\nNEW\r\nc' > want.txt
cmp -s want.txt src/match.txt || fail "match.txt became $(od -c src/match.txt)"
finish
