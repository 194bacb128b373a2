#!/usr/bin/env bash
# Exit statuses as grep's: 0 when something matched or changed, 1 when
# nothing did, 2 when any file failed, a path named could not be run or
# the command line is bad; a bad command line says so on standard error
# and runs nothing. A failed file's line says why. A run that
# crashes fails its file only. A signal ends
# vorl-tree by that signal, after ending its children and removing its
# private directory.
#   bash statuses.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p t
printf 'x OLD\n' > t/match.txt
printf 'nothing\n' > t/none.txt
printf 'OLD\0\n' > t/bin.dat
rep '(' 30000 > t/deep.txt; rep ')' 30000 >> t/deep.txt
: > t/empty.txt

# status WANT ARGS...: vorl-tree ARGS... ends with WANT.
status() {
  local want=$1; shift
  (cd "$tmp" && "$vtree" "$@") > out 2> err
  local got=$?
  [ "$got" = "$want" ] || fail "vorl-tree $*: status $got, not $want: $(head -c 300 err)"
}
status 0 -F -E TREE.syn t/match.txt t/none.txt
status 1 -F -E TREE.syn t/none.txt
status 1 -F -E TREE.syn t/none.txt t/bin.dat t/empty.txt
status 2 -F -E TREE.syn t/match.txt t/deep.txt
status 2 -F -E TREE.syn t/match.txt t/missing.txt
status 0 -R -E TREE.syn t/match.txt
status 1 -R -E TREE.syn t/none.txt
status 0 -T -E TREE.syn --out-dir o t/match.txt t/none.txt
status 1 -T -E TREE.syn --out-dir o t/none.txt
status 0 -C -E TREE.syn t/match.txt
status 2 -F -E NOSUCH.syn t/match.txt
status 2 -F -E ./NOSUCH.syn t/match.txt
grep -qx 'vorl-tree: ./NOSUCH.syn: No such file or directory' err || fail "a missing syntax path: $(cat err)"
# A path named that is neither a file nor a directory could not be run:
# status 2 and a message; a FIFO met while walking a directory is skipped.
mkdir -p w
printf 'x OLD\n' > w/match.txt
mkfifo w/pipe
for named in w/pipe /dev/null; do
  status 2 -F -E TREE.syn t/match.txt "$named"
  grep -qxF "vorl-tree: $named: not a regular file, cannot be run" err || fail "$named named: $(cat err)"
  grep -qxF "t/match.txt:1-1: __OLD__" out || fail "$named named: the other file was not run"
done
status 0 -F -E TREE.syn -v w
grep -qxF "vorl-tree: skipped w/pipe: not a regular file" err || fail "a FIFO in a directory: $(cat err)"

# Without --verbose a failed run's line carries the message it failed
# with, as a lone vorl run prints it; with --verbose its whole report is
# shown above that line instead.
"$vorl" -F -E TREE.syn t/deep.txt > deep.report
reason=$(sed -n 's/^|2| //p' deep.report)
[ -n "$reason" ] || fail "the lone run of t/deep.txt gives no reason: $(cat deep.report)"
status 2 -F -E TREE.syn t/deep.txt
grep -qxF "vorl-tree: t/deep.txt: the run failed (status 1): Code file ERROR, line 1: $reason" err ||
  fail "no message on the failure line: $(cat err)"
status 2 -F -E TREE.syn -v t/deep.txt
grep -qxF "vorl-tree: t/deep.txt: the run failed (status 1)" err || fail "--verbose: $(cat err)"
grep -qxF "|2| $reason" err || fail "--verbose: the report is not shown: $(cat err)"

status 0 --help
grep -q -- '--shard' out || fail "--help does not show the options"

# Bad command lines: status 2, a message, no output, nothing run.
for args in "t/match.txt" "-E TREE.syn t/match.txt" "-F -R -E TREE.syn t/match.txt" \
            "-F -E TREE.syn" "-T --json -E TREE.syn t" "-F --in-place -E TREE.syn t" \
            "-F --out-dir o2 -E TREE.syn t" "-T --suffix .x -E TREE.syn t" \
            "-F --shard 3/3 -E TREE.syn t" "-F --shard 1 -E TREE.syn t" "-F -j 0 -E TREE.syn t" \
            "-F --timeout -1 -E TREE.syn t" "-F --no-such-option -E TREE.syn t" \
            "-F --json --count -E TREE.syn t" "-R --backup .b -E TREE.syn t"; do
  status 2 $args
  [ -s err ] || fail "vorl-tree $args: no message"
  [ -s out ] && fail "vorl-tree $args: printed $(head -c 100 out)"
done
[ -e o2 ] && fail "a bad command line made its output directory"
# A time limit is a positive finite number, refused otherwise in one short
# line.
for value in 0 nan inf -1 2x; do
  status 2 -F --timeout "$value" -E TREE.syn t
  [ "$(head -n 1 err)" = "--timeout: expected a positive number of seconds, not '$value'" ] ||
    fail "--timeout $value: $(head -c 200 err)"
done
status 2 -F -j 0 -E TREE.syn t
[ "$(head -n 1 err)" = "--jobs: expected a positive whole number of jobs, not '0'" ] || fail "-j 0: $(head -c 200 err)"

mkdir -p slow private
yes 'x OLD (()) y' | head -n 1000000 > slow/1.txt
cp slow/1.txt slow/2.txt

# A processor-time limit of 1 s ends the long run by a signal.
(ulimit -c 0 -t 1 && exec "$vtree" -F -E TREE.syn -q slow/1.txt t/match.txt) > out 2> err
got=$?
[ "$got" = 2 ] || fail "crash: status $got, not 2"
grep -qx "vorl-tree: slow/1.txt: the run crashed (signal [0-9]*)" err || fail "crash: $(cat err)"
[ "$(cat out)" = "t/match.txt:1-1: __OLD__" ] || fail "crash: the other file's match: $(cat out)"
TMPDIR=$tmp/private "$vtree" -F -E TREE.syn -q -j 2 slow > /dev/null 2>&1 &
pid=$!
children=
for _ in $(seq 50); do
  sleep 0.1
  children=$(pgrep -P "$pid") && break
done
kill -TERM "$pid"
wait "$pid"
got=$?
[ "$got" = 143 ] || fail "SIGTERM: status $got, not 143"
[ -n "$children" ] || fail "SIGTERM: no children were running"
sleep 0.1
for child in $children; do
  kill -0 "$child" 2> /dev/null && fail "SIGTERM: child $child still running"
done
[ -z "$(ls -A private)" ] || fail "SIGTERM: left $(ls -A private)"
finish
