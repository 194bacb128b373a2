#!/usr/bin/env bash
# Every run type over a generated tree gives, for each file, what a lone
# vorl run gives on that file: the reports under --verbose (in sorted path
# order whatever -j is, with the skipped files and the failed run in their
# places), the output file (mirrored under --out-dir for T and C, the file
# rewritten in place for R), and for F one line per match.
#   bash same_as_vorl.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
make_tree src
walked src > files

# expect TYPE: the standard error of vorl-tree -TYPE -v -q over src, built
# from lone runs; their outputs go to lone/<path>.
expect() {
  local type=$1 p reason
  while IFS=$'\t' read -r p reason; do
    if [ -n "$reason" ]; then
      echo "vorl-tree: skipped $p: $reason"
      continue
    fi
    mkdir -p "lone/$(dirname "$p")"
    echo "==> $p <=="
    "$vorl" "-$type" -E TREE.syn -O "lone/$p" "$p" > report
    status=$?
    tail -n +5 report
    if [ "$status" -ne 0 ]; then
      echo "vorl-tree: $p: the run failed (status $status)"
      rm -f "lone/$p"
    fi
  done < files
  find lone -type d -empty -delete
}

# same_outputs DIR: every output of the lone runs is in DIR, and no other.
same_outputs() {
  local dir=$1 label=$2
  diff -r lone "$dir" > outputs.diff || fail "$label: outputs differ: $(head -c 600 outputs.diff)"
}

for type in F T C; do
  rm -rf lone out
  expect "$type" > expected.err
  extra=()
  [ "$type" = F ] || extra=(--out-dir out)
  jobs_list="3"
  [ "$type" = F ] && jobs_list="1 3"
  for jobs in $jobs_list; do
    "$vtree" "-$type" -E TREE.syn -v -q -j "$jobs" "${extra[@]}" src > got.out 2> got.err
    status=$?
    [ "$status" = 2 ] || fail "$type -j $jobs: status $status, not 2 (a run failed)"
    cmp -s expected.err got.err || fail "$type -j $jobs: reports differ: $(diff expected.err got.err | head -20)"
    if [ "$type" = F ]; then
      sed -n 's/^==> \(.*\) <==$/\1/p; s/^### Found code by : \(.*\) | Lines : \([0-9]*\) ~ \([0-9]*\) :$/:\2-\3: \1/p' \
        expected.err | awk '/^:/ { print path $0; next } { path = $0 }' > expected.out
      cmp -s expected.out got.out || fail "F -j $jobs: lines differ: $(diff expected.out got.out | head -10)"
    else
      same_outputs out "$type -j $jobs"
    fi
    rm -rf out
  done
done

# R: the files rewritten in place are the lone runs' outputs; the others
# (unchanged, failed, skipped) keep their bytes.
rm -rf lone
expect R > expected.err
mkdir r
cp -a src r/src
(cd r && "$vtree" -R -E TREE.syn -v -q -j 3 --in-place src > ../got.out 2> ../got.err)
status=$?
[ "$status" = 2 ] || fail "R: status $status, not 2"
cmp -s expected.err got.err || fail "R: reports differ: $(diff expected.err got.err | head -20)"
[ -s got.out ] && fail "R --in-place printed on standard output"
while IFS=$'\t' read -r p reason; do
  want=$p
  [ -f "lone/$p" ] && want=lone/$p
  [ -L "$p" ] || [ -p "$p" ] && continue
  cmp -s "$want" "r/$p" || fail "R: $p is not what vorl -R gives"
done < files
finish
