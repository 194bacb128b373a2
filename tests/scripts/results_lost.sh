#!/usr/bin/env bash
# The reports of -F and the --explain report are the results when they go
# to standard output: a full disk or a closed standard output loses them,
# and the run ends with 1 after saying so on standard error, small reports
# (lost at the last flush) and large ones (lost on the way) alike. A run
# whose result goes to a file keeps its status however its messages fare,
# and a closed pipe still ends vorl by the signal.
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export VORL_HOME=$repo
cp "$repo/examples/hello.code" .
for i in $(seq 2000); do cat hello.code; done > big.code
fail=0
no() { echo "FAIL: $*"; fail=1; }

# lost WHAT ARGS...: vorl ARGS... into /dev/full and into a closed
# standard output ends with 1 and the message, and not into /dev/null.
lost() {
  local what=$1; shift
  "$vorl" "$@" > /dev/null 2> err || no "$what into /dev/null: status $?: $(cat err)"
  "$vorl" "$@" > /dev/full 2> err
  [ $? = 1 ] || no "$what into /dev/full: status not 1"
  grep -qx 'The results cannot be written to standard output : No space left on device !' err ||
    no "$what into /dev/full: $(cat err)"
  "$vorl" "$@" >&- 2> err
  [ $? = 1 ] || no "$what into a closed standard output: status not 1"
  grep -q '^The results cannot be written to standard output' err ||
    no "$what into a closed standard output: $(cat err)"
}
lost "-F" -F hello.code
lost "-F, a large report" -F big.code
lost "--explain" --explain 2 hello.code
lost "-F -O -" -F -O - hello.code

# The result goes to a file: the lost messages change nothing.
"$vorl" -T -O out.c hello.code > /dev/full 2> err || no "-T into a file, messages to /dev/full: status $?"
[ -s out.c ] || no "-T into a file: no output"
[ -s err ] && no "-T into a file: $(cat err)"
# A closed pipe ends the run by SIGPIPE, as before.
"$vorl" -F big.code | head -c 10 > /dev/null
[ "${PIPESTATUS[0]}" = 141 ] || no "-F into a closed pipe: status ${PIPESTATUS[0]}, not 141"
exit $fail
