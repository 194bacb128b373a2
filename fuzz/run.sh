#!/usr/bin/env bash
# Builds both harnesses with clang, the fuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, seeds their corpora from the repository and
# runs each for the given number of seconds. Findings are left as crash-*,
# leak-*, timeout-* or oom-* files in the work folder and fail the run.
# Usage: fuzz/run.sh [seconds per harness, default 60] [work folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
work=${2:-$root/build-fuzz/run}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DVORL_FUZZ=ON \
      -DVORL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$root/build-fuzz" -j "$jobs" --target syntax_fuzzer code_fuzzer

mkdir -p "$work"
bash "$root/fuzz/seed_corpus.sh" "$root" "$work/seeds"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Both harnesses run side by side; each writes its own log.
fuzz_one() {  # <harness>
  local h=$1 dict=()
  mkdir -p "$work/corpus-$h" "$work/findings-$h"
  [ "$h" = syntax ] && dict=(-dict="$root/fuzz/syntax.dict")
  "$root/build-fuzz/${h}_fuzzer" "${dict[@]}" -max_total_time="$secs" -timeout=20 \
      -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$work/findings-$h/" "$work/corpus-$h" "$work/seeds/$h" \
      > "$work/$h.log" 2>&1
}
echo "== both harnesses, $secs s each, side by side"
fuzz_one syntax & syntax_pid=$!
fuzz_one code & code_pid=$!
status=0
for h in syntax code; do
  pid_var=${h}_pid
  if wait "${!pid_var}"; then
    echo "$h: $(grep -E 'stat::number_of_executed_units' "$work/$h.log" | tail -1), no finding"
  else
    status=1
    echo "finding in the $h harness:"; tail -40 "$work/$h.log"
  fi
done
rm -rf "$TMPDIR"
exit $status
