#!/usr/bin/env bash
# Installs the build into a fresh prefix, runs the installed program with
# the installed grammars as VORL_HOME, and builds and runs a small program
# that loads a grammar through the installed library, found once as a CMake
# package and once through pkg-config.
set -eu
repo=$2
build=$3
# The libraries of the allocation-failure build call the wrapper that only
# vorl and the unit tests carry, so no other program can link them.
if grep -q '^VORL_FAIL_ALLOC:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "SKIP: the allocation-failure build is not for installing"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" > /dev/null

# The sanitizer build's libraries need the same runtime in every program.
flags=""
if grep -q '^VORL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  flags="-fsanitize=address,undefined"
fi

fail() { echo "FAIL: $*"; exit 1; }

[ -x "$prefix/bin/vorl" ] || fail "no installed program"
for header in vorl.h vorl_language.h vorl_run.h vorl_grammar.h vorl_records.h; do
  [ -f "$prefix/include/$header" ] || fail "no installed header $header"
done
ls "$prefix"/lib*/libvorlgrammar.so.1 > /dev/null 2>&1 || ls "$prefix"/lib/*/libvorlgrammar.so.1 > /dev/null 2>&1 ||
  fail "no versioned grammar library"

cp "$repo/examples/hello.code" "$tmp/hello.code"
out=$(cd "$tmp" && env -u LD_LIBRARY_PATH VORL_HOME="$prefix/share/vorl" "$prefix/bin/vorl" -F hello.code)
echo "$out" | grep -q '^### Found code by : ' || fail "installed vorl found nothing: $out"
if grep -q '^VORL_TREE:BOOL=ON' "$build/CMakeCache.txt"; then
  [ -f "$prefix/share/man/man1/vorl-tree.1" ] || fail "no installed manual page of vorl-tree"
  out=$(cd "$tmp" && env -u LD_LIBRARY_PATH VORL_HOME="$prefix/share/vorl" "$prefix/bin/vorl-tree" -F -E VORL.syn -q hello.code)
  echo "$out" | grep -q '^hello.code:[0-9]*-[0-9]*: ' || fail "installed vorl-tree found nothing: $out"
fi

cmake -S "$repo/tests/consumer" -B "$tmp/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
      -DVORL_EXAMPLE="$repo/examples/embed/find_in_string.cpp" \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > /dev/null
cmake --build "$tmp/consumer" > /dev/null
trees=$(VORL_HOME="$prefix/share/vorl" LD_LIBRARY_PATH="$(dirname "$(ls "$prefix"/lib*/libvorlgrammar.so.1 "$prefix"/lib/*/libvorlgrammar.so.1 2>/dev/null | head -1)")" \
        "$tmp/consumer/consumer" VORL.syn) || fail "consumer could not load the grammar"
[ "$trees" = "trees: $(grep -c '^__DEF_\(SUB_\)\?PATH__' "$repo/etc/VORL.syn")" ] || fail "consumer says '$trees'"
# The library's example, built against the installed package, finds in its
# string what the example test expects.
libdir=$(dirname "$(ls "$prefix"/lib*/libvorlgrammar.so.1 "$prefix"/lib/*/libvorlgrammar.so.1 2>/dev/null | head -1)")
found=$(LD_LIBRARY_PATH="$libdir" "$tmp/consumer/find_in_string" "$prefix/share/vorl/etc/VORL.syn") ||
  fail "the installed example failed: $found"
[ "$found" = "__STATEMENT__: lines 1-1, bytes 0-6
__IF__: lines 2-4, bytes 8-44" ] || fail "the installed example says '$found'"

if command -v pkg-config > /dev/null; then
  pcdir=$(dirname "$(ls "$prefix"/lib*/pkgconfig/vorl.pc "$prefix"/lib/*/pkgconfig/vorl.pc 2>/dev/null | head -1)")
  # shellcheck disable=SC2046
  g++ -std=c++17 $flags "$repo/tests/consumer/main.cpp" -o "$tmp/pc-consumer" \
      $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs vorl) -Wl,-rpath,"$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir vorl)"
  trees2=$(VORL_HOME="$prefix/share/vorl" "$tmp/pc-consumer" VORL.syn) || fail "pkg-config consumer failed"
  [ "$trees2" = "$trees" ] || fail "pkg-config consumer says '$trees2'"
fi
echo "installed and used: $trees"
