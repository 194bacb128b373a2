# Shared by the vorl-tree tests (sourced, not a test itself): the arguments,
# a scratch directory, a grammar for every run type, and a generated tree.
#   bash <test>.sh <vorl> <vorl-tree> <repo root> <build dir>
set -u
export LC_ALL=C
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
vtree=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
repo=$(cd "$3" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  [ "$failures" -eq 0 ] && echo "all passed"
  [ "$failures" -eq 0 ]
  exit
}

# A tree that nests, so that deep nesting makes a run fail, and a word that
# R and T rewrite.
mkdir -p "$tmp/home/etc"
cat > "$tmp/home/etc/TREE.syn" <<'SYN'
__DEF_CASE_SENSITIVE__ Y
__DEF_FUZZY__ Y
__DEF_INDENT__ NULL

__DEF_PATH__ __NEST__
1 :open | (
N :s @CAN_SKIP | __NEST__
1 :close | )

__DEF_PATH__ __OLD__
1 :kw | OLD
-----
1 :kw | NEW
SYN
export VORL_HOME=$tmp/home

# rep TEXT N: TEXT N times, without line feeds.
rep() { yes "$1" | head -n "$2" | tr -d '\n'; }

# make_tree DIR: 240 small files in nested directories, of six kinds (a
# match or none, CRLF line ends, no last line feed), and beside them what
# must be skipped or must fail: hidden files and directories, a binary
# file, an empty file, a named pipe, a link to a file, links that loop, a
# sparse file over the size limit, a file whose run fails (nesting too
# deep) and a name with a blank.
make_tree() {
  local src=$1 i=0 d s level dir f
  for d in 0 1 2 3 4; do
    for s in a b c; do
      for level in "" /deep; do
        dir=$src/d$d/$s$level
        mkdir -p "$dir"
        for f in 0 1 2 3 4 5 6 7; do
          case $((i % 6)) in
            0) printf 'x OLD y\n(())\n' ;;
            1) printf 'no match here %d\n' "$i" ;;
            2) printf 'OLD\r\n( )\r\nz %d\r\n' "$i" ;;
            3) printf 'a (OLD) b %d' "$i" ;;
            4) printf 'OLD OLD\n%d\nOLD\n' "$i" ;;
            5) printf '((\n))\nOLD\tq\n' ;;
          esac > "$dir/f$f.txt"
          i=$((i + 1))
        done
      done
    done
  done
  mkdir -p "$src/.git" "$src/fail"
  printf 'OLD\n' > "$src/.git/config"
  printf 'OLD\n' > "$src/d0/.hidden.txt"
  printf 'OLD\0binary\n' > "$src/d0/bin.dat"
  : > "$src/d1/empty.txt"
  mkfifo "$src/d1/pipe"
  ln -s ../d0/a/f0.txt "$src/d2/link.txt"
  ln -s .. "$src/d3/up"
  ln -s self "$src/d3/self"
  truncate -s 60M "$src/d4/huge.txt"
  printf 'OLD (x)\n' > "$src/d4/with space.txt"
  { rep '(' 30000; rep ')' 30000; printf '\n'; } > "$src/fail/deep.txt"
}

# walked DIR: the files vorl-tree finds under DIR by default (hidden
# names left out, links not followed), sorted, each as "PATH<tab>why it is
# skipped" with nothing after the tab for a file that is run.
walked() {
  python3 - "$1" <<'PY'
import os, stat, sys
found = []
for root, dirs, files in os.walk(sys.argv[1]):
    dirs[:] = [d for d in dirs if not d.startswith('.')]
    found += [os.path.join(root, n) for n in files + dirs
              if not n.startswith('.') and not os.path.isdir(os.path.join(root, n))
              or os.path.islink(os.path.join(root, n)) and not n.startswith('.')]
for p in sorted(set(found), key=os.fsencode):
    st = os.lstat(p)
    if stat.S_ISLNK(st.st_mode): why = 'symbolic link'
    elif not stat.S_ISREG(st.st_mode): why = 'not a regular file'
    elif st.st_size == 0: why = 'empty file'
    elif st.st_size >= 53687091: why = 'over the code-file size limit'
    elif b'\0' in open(p, 'rb').read(4096): why = 'binary file'
    else: why = ''
    print(p + '\t' + why)
PY
}
