#!/usr/bin/env bash
# A file that the user changes while vorl-tree -R --in-place or
# --interactive works on it is not written: the change stays, the file
# counts as failed (status 2) and standard error says why; the other files
# are rewritten. The last check compares the bytes, so an edit of the same
# size with the old modification time is seen too. A test hook makes the
# rewrite wait before that check until the test has changed the file.
#   bash changed_meanwhile.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
fresh() { rm -rf t; mkdir t; printf 'x OLD\n' > t/a.txt; printf 'OLD\n' > t/b.txt; }

# rewrite EDIT ARGS...: vorl-tree -R -j1 ARGS... on t, running EDIT (a
# command) while the first rewrite waits before its last check; the
# rewrites after it go on at once.
rewrite() {
  local edit=$1; shift
  rm -f pause
  VORL_TREE_PAUSE_BEFORE_RENAME=$tmp/pause "$vtree" -R -E TREE.syn -j1 "$@" t > out 2> err &
  local pid=$! first=1 i
  for i in $(seq 3000); do
    if [ -e pause ]; then
      [ "$first" ] && eval "$edit"
      first=
      rm -f pause
    fi
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.01
  done
  wait "$pid"
}

# A line appended: kept, and the file not rewritten.
fresh
rewrite "printf 'added\n' >> t/a.txt" --in-place --backup .orig
[ $? = 2 ] || fail "appended: status not 2"
[ "$(cat t/a.txt)" = "x OLD
added" ] || fail "appended: t/a.txt is $(cat t/a.txt)"
[ "$(cat t/b.txt)" = NEW ] || fail "appended: t/b.txt was not rewritten"
grep -qxF "vorl-tree: t/a.txt: changed on disk while it was being rewritten: left as it is, with that change" err ||
  fail "appended: $(cat err)"
grep -q ' 1 changed, 0 skipped, 1 failed' err || fail "appended: the summary: $(cat err)"
[ -e t/a.txt.orig ] && fail "appended: a backup of the file not rewritten"
[ -e t/b.txt.orig ] || fail "appended: no backup of the file rewritten"
ls -a t | grep -q '^\.vorl-tree' && fail "appended: a temporary file was left"

# The same size and the old modification time: only the bytes tell.
fresh
touch -d '2001-02-03 04:05:06' t/a.txt
rewrite "printf 'y OLD\n' > t/a.txt; touch -d '2001-02-03 04:05:06' t/a.txt" --in-place
[ $? = 2 ] || fail "same size: status not 2"
[ "$(cat t/a.txt)" = "y OLD" ] || fail "same size: t/a.txt is $(cat t/a.txt)"

# Unchanged: written as ever, status 0.
fresh
rewrite ":" --in-place
[ $? = 0 ] || fail "unchanged: status not 0: $(cat err)"
[ "$(cat t/a.txt)" = "x NEW" ] || fail "unchanged: t/a.txt is $(cat t/a.txt)"

# --interactive: lines appended to the file asked about, and to a file
# asked about later, while the question waits (with two jobs, that file
# was run before).
fresh
cat > pty.py <<'PY'
import os, subprocess, sys
master, slave = os.openpty()
p = subprocess.Popen(sys.argv[2:], stdin=slave, stdout=slave, stderr=slave, start_new_session=True)
os.close(slave)
seen, asked = b'', 0
while True:
    try:
        chunk = os.read(master, 4096)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
    if seen.count(b'[y,n,a,q,?]? ') > asked:
        asked += 1
        if asked == 1:
            subprocess.run(sys.argv[1], shell=True, check=True)
        os.write(master, b'y\n')
code = p.wait()
open('tty.out', 'wb').write(seen)
sys.exit(code if code >= 0 else 128 - code)
PY
python3 pty.py "printf 'added\n' >> t/a.txt; printf 'later\n' >> t/b.txt" "$vtree" -R -E TREE.syn -j2 --color=never --interactive t
[ $? = 2 ] || fail "--interactive: status not 2: $(tr -d '\r' < tty.out)"
[ "$(cat t/a.txt)" = "x OLD
added" ] || fail "--interactive: t/a.txt is $(cat t/a.txt)"
[ "$(cat t/b.txt)" = "OLD
later" ] || fail "--interactive: t/b.txt is $(cat t/b.txt)"
tr -d '\r' < tty.out | grep -qF "vorl-tree: t/a.txt: changed on disk while it was being rewritten" ||
  fail "--interactive: no message for t/a.txt: $(tr -d '\r' < tty.out)"
tr -d '\r' < tty.out | grep -qF "vorl-tree: t/b.txt: changed on disk while it was being rewritten" ||
  fail "--interactive: no message for t/b.txt: $(tr -d '\r' < tty.out)"
finish
