#!/usr/bin/env bash
# A result that does not reach standard output (a full disk, a closed
# standard output) fails the run: status 2 and a line on standard error,
# for every kind of result; a result never goes to another stream than
# standard output; a closed pipe still ends vorl-tree by SIGPIPE.
#   bash results_lost.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p t many
printf 'x OLD\n(())\n' > t/a.txt
printf 'OLD\n' > t/b.txt
for i in $(seq 40); do yes 'OLD' | head -n 300 > "many/$i.txt"; done

for args in "-F t" "-F --json t" "-F --count t" "-F --blocks t" "-F -l t" "-R t" "-R -l t" "-F many"; do
  "$vtree" -E TREE.syn -q $args > /dev/null 2> err || fail "$args into /dev/null: status $?: $(cat err)"
  "$vtree" -E TREE.syn -q $args > /dev/full 2> err
  status=$?
  [ "$status" = 2 ] || fail "$args into /dev/full: status $status, not 2"
  grep -qx 'vorl-tree: the results could not be written to standard output: No space left on device' err ||
    fail "$args into /dev/full: $(cat err)"
  "$vtree" -E TREE.syn -q $args >&- 2> err
  status=$?
  [ "$status" = 2 ] || fail "$args into a closed standard output: status $status, not 2"
  grep -q '^vorl-tree: the results could not be written to standard output' err ||
    fail "$args into a closed standard output: $(cat err)"
  grep -qe '__OLD__\|+++ \|NEW' err && fail "$args: results went to standard error: $(head -c 200 err)"
done

# The messages of loading the grammar still reach standard error.
printf '__DEF_PATH__\n' > home/etc/BAD.syn
"$vtree" -F -E BAD.syn t >&- 2> err
[ $? = 2 ] || fail "a bad grammar with standard output closed: status not 2"
grep -q 'ERROR' err || fail "a bad grammar with standard output closed: no message: $(cat err)"

"$vtree" -F -E TREE.syn -q many | head -c 10 > /dev/null
[ "${PIPESTATUS[0]}" = 141 ] || fail "a closed pipe: status ${PIPESTATUS[0]}, not 141"
finish
