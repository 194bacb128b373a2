#!/usr/bin/env bash
# Sharding: the shards of a tree are disjoint and together give the whole
# (every file in exactly one, the matches in their order), for F lines and
# for R diffs; the GNU parallel recipe of the guide, run on this machine,
# gives the unsharded output after the stable sort by path it prescribes,
# also in a UTF-8 locale.
#   bash shards.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
make_tree src
rm -r src/fail
# Names that a UTF-8 locale orders otherwise than the bytes do.
printf 'OLD\n' > src/B.txt
printf 'OLD\n' > src/a.txt
printf 'OLD\n' > src/a_c.txt
printf 'OLD\n' > src/ab.txt
"$vtree" -F -E TREE.syn -q src > whole.out 2> /dev/null || fail "F: status $?"
"$vtree" -R -E TREE.syn -q src > whole.diff 2> /dev/null || fail "R: status $?"
for n in 1 3; do
  : > union.out
  : > union.diff
  for ((k = 0; k < n; k++)); do
    "$vtree" -F -E TREE.syn -q --shard "$k/$n" src > "shard.$k" 2> /dev/null
    cat "shard.$k" >> union.out
    [ "$n" = 1 ] && continue
    "$vtree" -R -E TREE.syn -q --shard "$k/$n" src >> union.diff 2> /dev/null
    [ ! -s "shard.$k" ] && fail "shard $k/$n is empty"
  done
  # A file's lines all come from one shard.
  for ((k = 0; k < n; k++)); do
    cut -d: -f1 "shard.$k" | sort -u
  done | sort | uniq -d > twice
  [ -s twice ] && fail "$n shards: files in two shards: $(head -3 twice)"
  LC_ALL=C sort -s -t: -k1,1 union.out | cmp -s - whole.out || fail "$n shards: the F lines differ from the whole"
  [ "$n" = 1 ] && continue
  # Diffs: the same set of file sections.
  split_diff() { awk '/^--- a\// { f = $0 } { print f "\t" $0 }' "$1" | sort; }
  cmp -s <(split_diff union.diff) <(split_diff whole.diff) || fail "$n shards: the diffs differ from the whole"
done

# The guide's recipes run as a user runs them, in a UTF-8 locale whose
# order is not the bytes' when one is installed: the join of shard files
# taken from the guide as written, and GNU parallel with the machine list
# ":" (this machine) for hosts.
utf8=$(locale -a 2> /dev/null | grep -i '\.utf-\?8$' | grep -vi '^c\.' | head -1)
if [ -z "$utf8" ]; then
  echo "SKIP: no UTF-8 locale but C.UTF-8 is installed; the recipes run in the C locale"
  utf8=C
fi
in_locale() { env -u LC_ALL LANG="$utf8" "$@"; }
if [ "$utf8" != C ]; then
  in_locale sort -s -t: -k1,1 whole.out | cmp -s - whole.out &&
    fail "the names sort alike in $utf8 and in bytes: the locale is not tested"
fi
recipe=$(grep -m1 -- '^    .*sort .*shard-\*\.txt > all\.txt$' "$repo/docs/guide.md" | sed 's/^ *//')
[ -n "$recipe" ] || fail "no recipe joining shard-*.txt in the guide"
mkdir join
for k in 0 1 2; do cp "shard.$k" "join/shard-$k.txt"; done
(cd join && in_locale bash -c "$recipe") || fail "the guide's recipe failed: $recipe"
cmp -s join/all.txt whole.out || fail "the guide's recipe ($recipe) in $utf8 differs from the whole"

command -v parallel > /dev/null || fail "GNU parallel is not installed"
in_locale parallel --will-cite -S : --workdir "$tmp" -j 3 \
  "$vtree -F -E TREE.syn -q --shard {}/3 src" ::: 0 1 2 > parallel.out 2> parallel.err
# The sort that ends the guide's parallel pipeline.
pipe_sort=$(grep -- '^ *[A-Z_=]* *sort .*> all\.txt$' "$repo/docs/guide.md" | grep -v 'shard-' | head -1 |
  sed 's/^ *//; s/ > all\.txt$//')
[ -n "$pipe_sort" ] || fail "no sort after the parallel pipeline in the guide"
in_locale bash -c "$pipe_sort" < parallel.out | cmp -s - whole.out ||
  fail "the parallel recipe ending in $pipe_sort differs from the whole: $(head -5 parallel.err)"
finish
