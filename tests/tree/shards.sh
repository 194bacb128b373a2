#!/usr/bin/env bash
# Sharding: the shards of a tree are disjoint and together give the whole
# (every file in exactly one, the matches in their order), for F lines and
# for R diffs; the GNU parallel recipe of the guide, run on this machine,
# gives the unsharded output after the stable sort by path it prescribes.
#   bash shards.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
make_tree src
rm -r src/fail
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
  sort -s -t: -k1,1 union.out | cmp -s - whole.out || fail "$n shards: the F lines differ from the whole"
  [ "$n" = 1 ] && continue
  # Diffs: the same set of file sections.
  split_diff() { awk '/^--- a\// { f = $0 } { print f "\t" $0 }' "$1" | sort; }
  cmp -s <(split_diff union.diff) <(split_diff whole.diff) || fail "$n shards: the diffs differ from the whole"
done

# The guide's recipe, with the machine list ":" (this machine) for hosts.
command -v parallel > /dev/null || fail "GNU parallel is not installed"
parallel --will-cite -S : --workdir "$tmp" -j 3 \
  "$vtree -F -E TREE.syn -q --shard {}/3 src" ::: 0 1 2 > parallel.out 2> parallel.err
sort -s -t: -k1,1 parallel.out | cmp -s - whole.out ||
  fail "the parallel recipe differs from the whole: $(head -5 parallel.err)"
finish
