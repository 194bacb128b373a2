#!/usr/bin/env bash
# R --in-place when a file cannot be rewritten: the file keeps its bytes,
# no backup and no temporary file is left, and the file counts as failed,
# not as changed (status 2), while the other files of the run are
# rewritten. Each way a write can fail: the new file cannot be created
# beside the file (a directory without write permission, reached through a
# link whose directory can take the backup), the rename over the file is
# refused (a sticky directory whose owner and the file's are someone
# else), and the backup cannot be put in place (a directory in its way).
# And R refuses, before running, one file named through two paths, whose
# changes would be made twice.
#   bash in_place_failures.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
# Permissions hold for root only without the capabilities that override
# them: the runs drop those, as a plain user has none.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if setpriv --bounding-set=-dac_override,-dac_read_search,-fowner -- true 2> /dev/null; then
    as_user=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
  else
    echo "SKIP: cannot drop root's capabilities here (setpriv)"
    finish
  fi
fi

# in_place CASE FILE...: runs vorl-tree -R --in-place --backup .orig over
# ok.txt (which changes) and FILE...; the files of CASE must fail alone.
in_place() {
  local label=$1; shift
  printf 'x OLD\n' > ok.txt
  "${as_user[@]}" "$vtree" -R -E TREE.syn -i --backup .orig ok.txt "$@" > out 2> err
  local got=$?
  [ "$got" = 2 ] || fail "$label: status $got, not 2: $(cat err)"
  grep -q ', 1 changed, .*, 1 failed,' err || fail "$label: not counted as 1 changed and 1 failed: $(cat err)"
  [ "$(cat ok.txt)" = "x NEW" ] || fail "$label: the other file was not rewritten"
  rm -f ok.txt ok.txt.orig
}
# untouched LABEL FILE BACKUP: FILE keeps its bytes, and neither a backup
# nor a temporary file is left.
untouched() {
  [ "$(cat "$2")" = "OLD" ] || fail "$1: the file changed: $(cat "$2")"
  [ -e "$3" ] && [ ! -d "$3" ] && fail "$1: a backup was left"
  local left
  left=$(find . -name '.vorl-tree.*')
  [ -z "$left" ] && return
  fail "$1: temporary files left: $left"
}

# The new file cannot be created: its directory is read-only, the link
# named on the command line lies in a writable one.
mkdir ro links
printf 'OLD\n' > ro/target.txt
ln -s ../ro/target.txt links/link.txt
chmod 555 ro
in_place "read-only directory" links/link.txt
grep -q "links/link.txt: cannot create a file in .*/ro: Permission denied" err ||
  fail "read-only directory: no reason given: $(cat err)"
untouched "read-only directory" ro/target.txt links/link.txt.orig
chmod 755 ro

# The rename is refused: in a sticky directory only the owner of the file
# or of the directory may replace it. Only root can give both away.
if [ "$(id -u)" = 0 ]; then
  mkdir sticky
  printf 'OLD\n' > sticky/theirs.txt
  chown 65534 sticky sticky/theirs.txt
  chmod 1777 sticky
  in_place "rename refused" sticky/theirs.txt
  grep -q "sticky/theirs.txt: cannot write .*sticky/theirs.txt: Operation not permitted" err ||
    fail "rename refused: no reason given: $(cat err)"
  untouched "rename refused" sticky/theirs.txt sticky/theirs.txt.orig
else
  echo "SKIP: the refused rename needs root"
fi

# The backup cannot be put in place: the file is put back as it was.
printf 'OLD\n' > blocked.txt
mkdir blocked.txt.orig
in_place "backup blocked" blocked.txt
grep -q "blocked.txt: cannot write the backup blocked.txt.orig: .*; the file was left as it was" err ||
  fail "backup blocked: no reason given: $(cat err)"
untouched "backup blocked" blocked.txt blocked.txt.orig
[ -z "$(ls -A blocked.txt.orig)" ] || fail "backup blocked: written into the directory"

# One file through two paths: refused before anything runs, in place and
# as a diff.
printf 'OLD\n' > twice.txt
ln -s twice.txt alias.txt
for args in "twice.txt ./twice.txt" "alias.txt twice.txt"; do
  set -- $args
  for mode in -i ""; do
    "$vtree" -R -E TREE.syn $mode "$@" > out 2> err
    got=$?
    [ "$got" = 2 ] || fail "R $mode $args: status $got, not 2"
    first=$(printf '%s\n' "$@" | sort | head -1)
    second=$(printf '%s\n' "$@" | sort | tail -1)
    grep -qxF "vorl-tree: $first and $second are one file, whose changes would be made twice" err ||
      fail "R $mode $args: not refused: $(cat err)"
    [ -s out ] && fail "R $mode $args: printed $(head -3 out)"
    [ "$(cat twice.txt)" = OLD ] || fail "R $mode $args: the file was rewritten"
  done
done
# Hard links are two files to R: each is rewritten on its own.
printf 'OLD\n' > hard1.txt
ln hard1.txt hard2.txt
"$vtree" -R -E TREE.syn -q -i hard1.txt hard2.txt || fail "hard links: status $?"
[ "$(cat hard1.txt)$(cat hard2.txt)" = "NEWNEW" ] || fail "hard links: $(cat hard1.txt) $(cat hard2.txt)"
finish
