#!/usr/bin/env bash
# A machine without vorl-tree's libraries (CLI11, nlohmann-json, dtl,
# libgit2) still builds vorl with the README's build-and-run command. The
# libraries are hidden from CMake instead of removed: the two CMake
# packages are disabled and the include directories are ignored by
# find_path, which is how dtl and libgit2 are found. The command is
# taken from the README as written and run in a copy of the sources, whose
# build directory was first configured with the libraries hidden; it must
# say which packages are missing, build no vorl-tree, and translate the
# example to what the README shows.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "build without vorl-tree: $*" >&2; exit 1; }

# The sources as git sees them (tracked and new files), without build trees.
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$root" && tar --null -T - -cf -) | (cd "$work" && tar -xf -)

command=$(grep -m1 '^    cmake -S . -B build .*build/vorl .*examples/hello.code' "$root/README.md" | sed 's/^    //')
[ -n "$command" ] || fail "no build-and-run command in README.md"

cd "$work"
cmake -S . -B build -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON \
  "-DCMAKE_IGNORE_PATH=/usr/include;/usr/local/include" > configure.out 2>&1 ||
  fail "the configure stopped: $(tail -5 configure.out)"
grep -q 'libcli11-dev nlohmann-json3-dev libdtl-dev libgit2-dev' configure.out ||
  fail "the configure does not name the missing packages: $(cat configure.out)"

bash -c "$command" > run.out 2> run.err || fail "the README's command failed: $(tail -5 run.err)"
[ -x build/vorl ] || fail "no build/vorl"
[ -e build/vorl-tree ] && fail "vorl-tree was built although its libraries were hidden"
[ -e build/vorl_unit_tests ] && fail "the README's command built the unit tests"

# The translation shown in the README: the indented block after "Translate it".
awk '/^Translate it/ { on = 1; next } on && /^    / { print substr($0, 5); seen = 1; next }
     on && seen && !/^$/ { exit }' "$root/README.md" > expected
[ -s expected ] || fail "no translation shown in README.md"
grep -v '^$' build/out.vorl | cmp -s - expected ||
  fail "the translation differs from the README's: $(grep -v '^$' build/out.vorl | diff expected -)"
echo "build without vorl-tree: vorl built alone and ran the example"
