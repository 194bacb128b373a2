#!/usr/bin/env bash
# One worker runs file after file, and each file must still give what a
# lone vorl run gives, whatever the file before it left in the context:
# an __ANY__ search that ran out at the end of a longer text (the next text
# is as long, so a stale end would fall inside it), keys and lists the key
# and list store gathered, pending comments, listing numbers. The files run
# in sorted order with -j 1, so each follows the one before it here.
#   bash worker_reuse.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cat > "$tmp/home/etc/REUSE.syn" <<'SYN'
__DEF_CASE_SENSITIVE__ Y
__DEF_FUZZY__ Y
__DEF_INDENT__ NULL
__DEF_LINE_COMMENT__ // >>> #

__DEF_STR__ __ID__
<1,8>
[1,8]abcdefghijklmnopqrstuvwxyz

__DEF_PATH__ __BLOCK__
1 :a | BEGIN
1 :b | __ANY__
1 :c | END
-----
1 :a | begin
1 :c | end

__DEF_PATH__ __LIST__
1 :kw | LIST
N :item @addtail(xs) | __ID__
1 :end | END
-----
1 :kw | list
1 :end @EXPR | gethead(xs)

__DEF_PATH__ __PLAIN__
1 :kw | PLAIN
1 :nm | __ID__
-----
1 :kw | plain
SYN

cd "$tmp"
mkdir src
# 1: a search for END that runs into the end of the text; 2: the same
# length with END inside.
printf 'BEGIN %s\n' "$(rep x 60)" > src/1.txt
printf 'BEGIN %s END%s\n' "$(rep y 10)" "$(rep ' ' 46)" > src/2.txt
# 3: a list, then 4 with another list and plain lines, then 5 with plain
# lines only: a key or a list left over would show in their translations.
printf 'LIST a b c END\n' > src/3.txt
printf 'LIST x y END\nPLAIN q\nzz PLAIN r\n' > src/4.txt
printf 'PLAIN t\nLIST p END\n' > src/5.txt
# 6: a comment after the last match, then 7, which starts with a match.
printf 'PLAIN u\n// trailing\n' > src/6.txt
printf 'PLAIN v // here\nBEGIN w END\n' > src/7.txt

for type in T C R F; do
  rm -rf lone out r expected.err
  mkdir lone
  for f in src/*.txt; do
    echo "==> $f <=="
    "$vorl" "-$type" -E REUSE.syn -O "lone/$(basename "$f")" "$f" | tail -n +5
  done > expected.err
  case $type in
    T|C) extra=(--out-dir out) ;;
    *) extra=() ;;
  esac
  if [ "$type" = R ]; then
    mkdir r
    cp -a src r/src
    (cd r && "$vtree" -R -E REUSE.syn -v -q -j 1 --in-place src > /dev/null 2> ../got.err)
  else
    "$vtree" "-$type" -E REUSE.syn -v -q -j 1 "${extra[@]}" src > /dev/null 2> got.err
  fi
  status=$?
  [ "$status" = 0 ] || fail "$type: status $status"
  cmp -s expected.err got.err || fail "$type: reports differ: $(diff expected.err got.err | head -20)"
  for f in src/*.txt; do
    n=$(basename "$f")
    case $type in
      T|C) cmp -s "lone/$n" "out/src/$n" || fail "$type: $n: $(diff "lone/$n" "out/src/$n" | head -5)" ;;
      R) cmp -s "lone/$n" "r/src/$n" || fail "R: $n: $(diff "lone/$n" "r/src/$n" | head -5)" ;;
    esac
  done
done
finish
