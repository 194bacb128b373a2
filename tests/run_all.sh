#!/usr/bin/env bash
# Builds vorl and runs every test twice: a normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. A third build, also under
# both sanitizers, makes one allocation fail at a time and runs only the
# test that walks through every allocation of a run; it builds only the
# program that test runs. A fourth, under ThreadSanitizer, builds and runs
# only the test of one grammar shared by runs in threads.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# run_suite <build dir> <target, empty for all> <ctest name pattern, empty
# for all> <cmake options...>. The tests are built whatever a build directory
# was configured with before (the README's build command leaves them out),
# and vorl-tree is required, so that a missing library fails here instead of
# leaving its tests out.
run_suite() {
  local dir=$1 target=$2 pattern=$3; shift 3
  cmake -S "$root" -B "$root/$dir" -DVORL_TESTS=ON -DVORL_TREE=ON "$@" > /dev/null
  cmake --build "$root/$dir" -j "$jobs" ${target:+--target "$target"}
  (cd "$root/$dir" && ctest --output-on-failure -j "$jobs" ${pattern:+-R "$pattern"})
}

echo "== normal build"
run_suite build "" ""
echo "== sanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan "" "" -DVORL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== allocation-failure build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-allocfail vorl allocation_failure -DVORL_SANITIZE=ON -DVORL_FAIL_ALLOC=ON \
  -DCMAKE_BUILD_TYPE=Debug
echo "== thread-sanitizer build"
TSAN_OPTIONS=halt_on_error=1 \
  run_suite build-tsan vorl_thread_test threads/ -DVORL_THREAD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
