#!/usr/bin/env bash
# The diff of -R applies with patch -p1 and git apply from the directory
# its names are relative to, whatever the names hold: the current
# directory, or for paths outside it the directory that holds them all,
# named on standard error. Names with a tab, a line feed, a quote, a
# backslash or bytes that are not ASCII are quoted as git quotes them, so
# that no name can make a patch tool touch another file; ".", ".." and
# "//" are normalised away.
#   bash diff_names.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

command -v git > /dev/null || { fail "git is not installed"; finish; }
command -v patch > /dev/null || { fail "patch is not installed"; finish; }
cd "$tmp"
mkdir -p top/work/sub top/outside "top/work/d
+++ b"
cd top/work
names=("with space.txt" "tab	here.txt" "line
feed.txt" 'quote".txt' 'back\slash.txt' "-dash.txt" $'\xe9t\xe9.txt' "sub/x.txt" a.txt b.txt "d
+++ b/victim.txt")
for name in "${names[@]}" victim.txt; do printf 'OLD\n' > "$name"; done
printf 'OLD\n' > ../outside/o.txt
cd "$tmp"

# check WHAT WANT_BASE FILE... : the diff of the run over FILE... from
# top/work names its files relative to WANT_BASE (a directory under top),
# and applied there by patch -p1 and by git apply, it changes those files
# (OLD to NEW) and nothing else.
check() {
  local what=$1 want_base=$2; shift 2
  (cd top/work && "$vtree" -R -E TREE.syn -q -- "$@") > diff 2> err
  [ $? = 0 ] || { fail "$what: status not 0: $(cat err)"; return; }
  local base=work
  if [ -s err ]; then
    base=$(sed -n "s|.*apply it there (patch -p1 -d $tmp/top/\\?\\(.*\\))\$|\\1|p" err)
    [ -n "$base" ] || base=.
  fi
  [ "$base" = "$want_base" ] || fail "$what: the names are relative to $base, not $want_base: $(cat err)"
  rm -rf want patched applied
  cp -R top want; cp -R top patched; cp -R top applied
  local f
  for f in "$@"; do
    case $f in /*) f=${f#"$tmp/top/"} ;; *) f=work/$f ;; esac
    printf 'NEW\n' > "want/$f"
  done
  (cd "patched/$base" && patch -p1 --dry-run -s < "$tmp/diff" > /dev/null && patch -p1 -s < "$tmp/diff") > perr 2>&1 ||
    fail "$what: patch -p1 refused the diff: $(head -c 300 perr)"
  diff -r want patched > /dev/null || fail "$what: patch -p1 did not make the run's changes: $(diff -r want patched | head -5)"
  (cd "applied/$base" && git apply --check < "$tmp/diff" && git apply < "$tmp/diff") > gerr 2>&1 ||
    fail "$what: git apply refused the diff: $(head -c 300 gerr)"
  diff -r want applied > /dev/null || fail "$what: git apply did not make the run's changes"
}

check "names of every kind" work "${names[@]}"
check "./, // and .." work ./a.txt sub//x.txt sub/../b.txt
check "an absolute path under the current directory" work "$tmp/top/work/sub/x.txt"
check "a path with .. outside" . ../outside/o.txt a.txt
check "an absolute path outside" . "$tmp/top/outside/o.txt"

# The hostile name alone: its lines cannot be read as a header of another
# file.
(cd top/work && "$vtree" -R -E TREE.syn -q "d
+++ b/victim.txt") > diff
grep -q '^+++ b/victim.txt' diff && fail "a line feed in a name made a header: $(cat diff)"
grep -qxF -- '--- "a/d\n+++ b/victim.txt"' diff || fail "the name is not quoted as git quotes it: $(cat diff)"
grep -qxF -- $'--- "a/\\351t\\351.txt"' <(cd top/work && "$vtree" -R -E TREE.syn -q $'\xe9t\xe9.txt') ||
  fail "a byte that is not ASCII is not written as \\ooo"
finish
