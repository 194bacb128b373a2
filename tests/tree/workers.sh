#!/usr/bin/env bash
# The workers' side of running: a run that ended in time is not failed
# however long the parent took to read it (here, blocked on a slow reader
# of its standard output); when no more workers can be started (too few
# descriptors), those running take the files that remain; an interrupt to
# the whole process group ends vorl-tree by it without reporting the
# interrupted runs as crashed.
#   bash workers.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p a many slow
yes OLD | head -n 20000 > a/1.txt
# Well under the timeout to match, also in the sanitizer build, which takes
# about a second for 60,000 such lines; a match a line.
yes 'x (()) y' | head -n 15000 > a/2.txt
for i in $(seq 10 69); do printf 'x OLD %d\n' "$i" > "many/$i.txt"; done
yes 'x OLD (()) y' | head -n 1000000 > slow/1.txt
cp slow/1.txt slow/2.txt

# 1.txt's 20,000 lines fill the pipe while the reader sleeps, so the parent
# waits on it long after 2.txt's run has ended.
"$vtree" -F -E TREE.syn -q -j 2 --timeout 1 a 2> late.err | (sleep 2.5; wc -l > late.count)
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "slow reader: status $status: $(cat late.err)"
[ "$(cat late.count)" = 35000 ] || fail "slow reader: $(cat late.count) lines"
[ -s late.err ] && fail "slow reader: $(cat late.err)"

# Each worker holds three descriptors in the parent: 30 are not enough for
# 20 workers.
(ulimit -n 30 && exec "$vtree" -F -E TREE.syn -q -j 20 many) > fds.out 2> fds.err
status=$?
[ "$status" = 0 ] || fail "few descriptors: status $status: $(head -3 fds.err)"
[ "$(wc -l < fds.out)" = 60 ] || fail "few descriptors: $(wc -l < fds.out) matches, not 60"
[ -s fds.err ] && fail "few descriptors: $(head -3 fds.err)"

# Ctrl-C reaches every process of the group: the workers die of it too.
setsid "$vtree" -F -E TREE.syn -q -j 2 slow > int.out 2> int.err &
pid=$!
for _ in $(seq 50); do
  sleep 0.1
  [ "$(pgrep -P "$pid" | wc -l)" = 2 ] && break
done
pgid=$(ps -o pgid= -p "$pid" | tr -d ' ')
[ "$pgid" = "$pid" ] || fail "interrupt: vorl-tree does not lead its group"
kill -INT -- "-$pgid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "interrupt: status $status, not 130"
grep -q 'crashed' int.err && fail "interrupt: $(cat int.err)"
finish
