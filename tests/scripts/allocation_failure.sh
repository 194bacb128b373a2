#!/usr/bin/env bash
# Runs only in the allocation-failure build (-DVORL_FAIL_ALLOC=ON, meant
# together with -DVORL_SANITIZE=ON). For each run type, one run counts the
# allocations N of the example grammar on the example code; then for every
# n in 1..N the n-th allocation fails. Each such run must end without a
# crash, hang or sanitizer report, and either with status 1 after saying
# "!!! warning !!! : malloc failed !", or, when the failure was absorbed,
# with status 0 after printing and writing exactly what the normal run
# does. No run may leave a file behind but its output file.
set -u
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$2
build=$3
if ! grep -q '^VORL_FAIL_ALLOC:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "SKIP: not an allocation-failure build (configure with -DVORL_FAIL_ALLOC=ON)"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cp "$repo/examples/hello.code" hello.code
# A grammar whose statements come out after its declarations: those matches
# wait for the end of the file, packed, and are made again to be written.
waiting="$repo/tests/cases/translation/priority_puts_declarations_first"
cp "$waiting/work/x.code" x.code
export VORL_HOME="$repo"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
unset VORL_FAIL_ALLOC_AT VORL_FAIL_ALLOC_COUNT

faults=0
fault() {
  faults=$((faults + 1))
  echo "FAULT: $*"
}

# Find writes no output file; the other run types write out.vorl.
same_output() {
  if [ "$1" = F ]; then
    [ ! -e out.vorl ]
  else
    cmp -s out.vorl normal.out
  fi
}

warned_total=0
# walk_allocations <run type> <code file> <VORL_HOME>
walk_allocations() {
  local type=$1 code=$2
  export VORL_HOME=$3
  rm -f out.vorl
  VORL_FAIL_ALLOC_COUNT=1 timeout 60 "$vorl" -$type "$code" > normal.stdout 2> normal.stderr
  status=$?
  [ "$status" = 0 ] || { echo "FAIL: normal run -$type ended with status $status"; cat normal.stderr; exit 1; }
  count=$(sed -n 's/^vorl allocations: \([0-9][0-9]*\)$/\1/p' normal.stderr)
  [ -n "$count" ] && [ "$count" -gt 0 ] || { echo "FAIL: no allocation count from -$type"; cat normal.stderr; exit 1; }
  [ "$(grep -vc '^vorl allocations: ' normal.stderr)" = 0 ] || { echo "FAIL: normal run -$type:"; cat normal.stderr; exit 1; }
  grep -q 'malloc failed' normal.stdout && { echo "FAIL: normal run -$type reports a failed allocation"; exit 1; }
  [ "$type" = F ] || mv out.vorl normal.out

  warned=0
  for ((n = 1; n <= count; n++)); do
    rm -f out.vorl
    VORL_FAIL_ALLOC_AT=$n timeout 20 "$vorl" -$type "$code" > run.stdout 2> run.stderr
    status=$?
    what="-$type $code, allocation $n of $count"
    if [ -s run.stderr ]; then
      fault "$what: standard error:"
      grep -E 'ERROR|SUMMARY|runtime error|#[0-9] ' run.stderr | head -n 12
    fi
    if grep -qxF '!!! warning !!! : malloc failed !' run.stdout; then
      warned=$((warned + 1))
      [ "$status" = 1 ] || fault "$what: warned, but status $status"
    elif [ "$status" != 0 ]; then
      fault "$what: no warning, but status $status"
    elif ! cmp -s run.stdout normal.stdout || ! same_output "$type"; then
      fault "$what: no warning, and the output differs from the normal run:"
      diff normal.stdout run.stdout | head -n 8
    fi
    left=$(ls -A | grep -vxE 'hello.code|x.code|normal\.(stdout|stderr|out)|run\.(stdout|stderr)|out\.vorl')
    [ -z "$left" ] && continue
    fault "$what: files left behind: $left"
    rm -f $left
  done
  echo "-$type $code: $count allocations, $warned failures reported"
  warned_total=$((warned_total + warned))
}
for type in C T R F; do
  walk_allocations $type hello.code "$repo"
done
walk_allocations T x.code "$waiting"

# Failures that were all absorbed would mean the wrapper never failed one.
[ "$warned_total" -gt 0 ] || fault "no run reported a failed allocation"
[ "$faults" = 0 ] || { echo "FAIL: $faults faults"; exit 1; }
echo "every failed allocation handled"
