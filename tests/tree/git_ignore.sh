#!/usr/bin/env bash
# Inside a git work tree the walk leaves out what git ignores. A generated
# tree gets .gitignore files at three levels, .git/info/exclude and a
# global excludes file, with negation, directory-only, anchored, glob and
# ** patterns; the files vorl-tree runs are then those that
# `git check-ignore` does not name, walked from the top, from a
# subdirectory, from inside the tree by a relative path, and with --hidden
# (where .git itself is still left out). --no-ignore runs them all, .git
# too with --hidden; a path named on the command line is run even when
# git ignores it, and a directory named that git ignores is walked whole;
# a work tree nested in a plain directory has its rules too, and a .git
# file that leads nowhere makes no work tree, walked or named.
#   bash git_ignore.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

command -v git > /dev/null || { fail "git is not installed"; finish; }
cd "$tmp"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config GIT_CONFIG_NOSYSTEM=1
mkdir -p home/.config/git
printf '*.bak\n' > home/.config/git/ignore

# The tree: every name below in every directory of three levels.
mkdir -p top/r
git -C top/r init -q
names="a.txt a.log keep.log b.bak top.txt secret1 note.tmp deep.c x.o"
for d in . sub sub/inner other other/sub; do
  mkdir -p "top/r/$d/build/more" "top/r/$d/out.d"
  for n in $names; do printf 'OLD %s\n' "$d/$n" > "top/r/$d/$n"; done
  printf 'OLD\n' > "top/r/$d/build/more/f.txt"
  printf 'OLD\n' > "top/r/$d/out.d/g.txt"
done
# "out/" leaves out a directory, not a file of that name.
printf 'OLD\n' > top/r/out
printf 'OLD\n' > top/r/other/out
mkdir top/r/sub/out && printf 'OLD\n' > top/r/sub/out/in.txt
cat > top/r/.gitignore <<'IGN'
# comments and blank lines

*.log
!keep.log
/top.txt
build/
out/
**/inner/deep.c
*.tmp
IGN
cat > top/r/sub/.gitignore <<'IGN'
*.o
!/x.o
a.*
!a.txt
IGN
# libgit2 drops a negation that negates no pattern of its own file, where
# git would apply it to a parent's pattern: the negation here negates one
# of its own file, and so overrides the parent's *.tmp as git does.
printf 'note.*\n!note.tmp\n/top.txt\n' > top/r/sub/inner/.gitignore
printf 'secret*\n' > top/r/.git/info/exclude
printf 'OLD\n' > top/r/.git/info/extra.txt

# expected DIR [--hidden]: the files below DIR that git does not ignore.
expected() {
  local dir=$1
  if [ "${2-}" = --hidden ]; then
    (cd "$dir" && find . -name .git -prune -o -type f -print | sed 's|^\./||')
  else
    (cd "$dir" && find . -name '.*' ! -name . -prune -o -type f -print | sed 's|^\./||')
  fi | sort > "$tmp/all.list"
  (cd "$dir" && git check-ignore --no-index --stdin < "$tmp/all.list") | sort > "$tmp/ignored.list"
  comm -23 "$tmp/all.list" "$tmp/ignored.list" | sed "s|^|$dir/|; s|^\./||"
}
ran() { "$vtree" -F -E TREE.syn -q --count "$@" | sed 's/:[0-9]*$//'; }
check() {  # check NAME EXPECTED-FILE ARGS...
  local name=$1 want=$2; shift 2
  ran "$@" > got.list
  cmp -s "$want" got.list || fail "$name: $(diff "$want" got.list | head -8)"
}

expected top/r > want.top
grep -q 'other/sub/keep.log' want.top && grep -q 'sub/top.txt' want.top && grep -q 'sub/x.o' want.top &&
  grep -q 'sub/inner/note.tmp' want.top && ! grep -q 'sub/note.tmp' want.top &&
  ! grep -q 'inner/top.txt' want.top && ! grep -q 'sub/inner/deep.c' want.top && ! grep -q 'b.bak' want.top &&
  ! grep -q 'secret1' want.top && ! grep -q 'out/in.txt' want.top && grep -qx 'top/r/other/out' want.top ||
  fail "git check-ignore does not see the rules the tree is made for: $(cat want.top)"
check "from the top" want.top top/r

(cd top/r/sub && expected . > ../../../want.sub)
(cd top/r/sub && ran . | sed 's|^\./||') > got.list
cmp -s want.sub got.list || fail "from a subdirectory: $(diff want.sub got.list | head -8)"
(cd top/r/other && ran ../sub | sed 's|^\.\./sub/||') > got.list
sed 's|^\./||' want.sub | sort > want.sub.rel
sort got.list | cmp -s want.sub.rel - || fail "by a relative path: $(diff want.sub.rel got.list | head -8)"

expected top/r --hidden > want.hidden
grep -q '\.gitignore' want.hidden || fail "no .gitignore among the hidden files"
check "--hidden" want.hidden --hidden top/r

# --no-ignore: every file, and .git with --hidden.
(cd top && find r -type f ! -path '*/.git/*' ! -name '.*' | sort) | sed 's|^|top/|' > want.all
check "--no-ignore" want.all --no-ignore top/r
ran --no-ignore --hidden top/r | grep -q '^top/r/.git/info/extra.txt$' || fail "--no-ignore --hidden: .git not walked"
ran --hidden top/r | grep -q '/\.git/' && fail "--hidden walked .git"

# Named paths are taken: an ignored file, and an ignored directory whole.
printf 'top/r/a.log\ntop/r/build/more/f.txt\ntop/r/sub/b.bak\n' > want.named
check "named ignored paths" want.named top/r/a.log top/r/sub/b.bak top/r/build
ran top/r/sub/out | grep -q '^top/r/sub/out/in.txt$' || fail "a named ignored directory is not walked"

# A work tree inside a plain directory has its rules too.
mkdir -p plain
cp -a top/r plain/r
printf 'OLD\n' > plain/loose.log
{ echo plain/loose.log; expected plain/r; } | sort > want.plain
check "nested work tree" want.plain plain

# A .git file whose gitdir is gone makes no work tree, for git walking
# from the top: the rules above hold inside, and the same when the
# directory is named.
mkdir -p top/r/gone
printf 'gitdir: %s/no/such/gitdir\n' "$tmp" > top/r/gone/.git
printf 'OLD\n' > top/r/gone/kept.txt
printf 'OLD\n' > top/r/gone/left.log
ran top/r | grep '^top/r/gone/' > got.list
printf 'top/r/gone/kept.txt\n' > want.gone
cmp -s want.gone got.list || fail "a broken .git walked from the top: $(cat got.list)"
ran top/r/gone > got.list
cmp -s want.gone got.list || fail "a broken .git named: $(cat got.list)"
(cd top/r/gone && ran .) | sed 's|^\./|top/r/gone/|' > got.list
cmp -s want.gone got.list || fail "a broken .git named as .: $(cat got.list)"
finish
