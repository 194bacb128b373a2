#!/usr/bin/env bash
# The node-pool library is the bottom layer: the grammar library and the
# program build on it. A program that takes and clears pool nodes through
# the header's helpers links with the pool library alone.
set -u
repo=$2
build=$3
if grep -q '^VORL_FAIL_ALLOC:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "SKIP: the allocation-failure libraries need the wrapper of the test programs"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/pool_only.cpp" <<'CPP'
#include "vorl_language.h"
#include <cstdio>
int main()
{
    CVorLanguage ctx;
    if (!ctx.initStringPool(4, 4))
        return 2;
    stString* p = ctx.getStringNode();
    p->iLen = 7;
    ctx.freeStringNode(p);
    stString* q = ctx.clearedNodeOrWarn(ctx.getStringNode());
    stString* r = CVorLanguage::clearedNode(ctx.getStringNode());
    bool ok = q && r && q->iLen == 0 && r->iLen == 0 && !ctx.cAllocFailed;
    ctx.dropStringPool();
    std::puts(ok ? "cleared" : "not cleared");
    return ok ? 0 : 1;
}
CPP
flags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$build/CMakeCache.txt")
if grep -q '^VORL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  flags="$flags -fsanitize=address,undefined"
fi
# shellcheck disable=SC2086
if ! g++ -std=c++17 $flags -I"$repo/include" "$tmp/pool_only.cpp" -L"$build" -lvorlarena \
     -Wl,-rpath,"$build" -Wl,--no-undefined -o "$tmp/pool_only" 2> "$tmp/link.log"; then
  echo "FAIL: a program using only the pool library does not link with it:"
  grep -E 'undefined reference' "$tmp/link.log" | head -n 5
  exit 1
fi
"$tmp/pool_only" || { echo "FAIL: the nodes were not cleared"; exit 1; }
echo "the pool library stands alone"
