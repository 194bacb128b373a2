#!/usr/bin/env bash
# -R --interactive on a pseudo-terminal, the answers typed in: each hunk is
# shown (path, hunk n of m, the lines it changes, the hunk in colour) and
# y, n, a (the rest of the file) and q (no more) decide what is written;
# a wrong answer is asked again; the file gets exactly the hunks taken,
# keeps its mode and leaves no temporary file; a file with none taken, and
# every file after q, stay untouched. Ctrl-C at a question writes nothing
# more and ends by the signal. Standard input that is not a terminal, or
# paths read from it, are refused with status 2.
#   bash interactive.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir t
gap() { seq 11 18; }
{ echo OLD; gap; echo OLD; } > t/a.txt
{ echo 'OLD 1'; gap; echo 'OLD 2'; gap; echo 'OLD 3'; } > t/b.txt
echo OLD > t/c.txt
{ echo OLD; gap; echo 'x OLD'; } > t/d.txt
echo OLD > t/e.txt
echo none > t/f.txt
chmod 640 t/a.txt
touch -d '2001-02-03 04:05:06' t/*.txt
cp -a t orig

# pty.py ANSWERS -- COMMAND...: runs COMMAND on a pseudo-terminal, typing
# each answer (comma-separated; ^C sends SIGINT) when a question comes;
# writes what the terminal showed to tty.out and ends with its status.
cat > pty.py <<'PY'
import os, signal, subprocess, sys
answers = sys.argv[1].split(',') if sys.argv[1] else []
master, slave = os.openpty()
p = subprocess.Popen(sys.argv[3:], stdin=slave, stdout=slave, stderr=slave, start_new_session=True)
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
        if not answers:
            p.kill(); print('a question with no answer left'); break
        a = answers.pop(0)
        if a == '^C':
            p.send_signal(signal.SIGINT)
        else:
            os.write(master, a.encode() + b'\n')
code = p.wait()
open('tty.out', 'wb').write(seen)
if answers:
    print('answers left over: %s' % answers)
sys.exit(code if code >= 0 else 128 - code)
PY
R() { python3 pty.py "$1" -- "$vtree" -R -E TREE.syn -j2 --interactive t; }

# a: y n   b: n a   c: a wrong answer, then n   d: y q   e: never asked
R "y,n,n,a,maybe,n,y,q"
status=$?
[ "$status" = 0 ] || fail "status $status, not 0: $(tail -3 tty.out)"
{ echo NEW; gap; echo OLD; } > want.a
{ echo 'OLD 1'; gap; echo 'NEW 2'; gap; echo 'NEW 3'; } > want.b
{ echo NEW; gap; echo 'x OLD'; } > want.d
for f in a b d; do cmp -s "want.$f" "t/$f.txt" || fail "t/$f.txt: $(diff "want.$f" "t/$f.txt")"; done
for f in c e f; do
  cmp -s "orig/$f.txt" "t/$f.txt" && [ "$(stat -c %Y "t/$f.txt")" = "$(stat -c %Y "orig/$f.txt")" ] ||
    fail "t/$f.txt was touched"
done
[ "$(stat -c %a t/a.txt)" = 640 ] || fail "t/a.txt: mode $(stat -c %a t/a.txt), not 640"
[ "$(ls t | wc -l)" = 6 ] || fail "files left beside: $(ls t)"
tr -d '\r' < tty.out | sed 's/\x1b\[[0-9;]*m//g' > shown
for piece in "t/a.txt: hunk 1 of 2, line 1" "t/a.txt: hunk 2 of 2, line 10" "t/b.txt: hunk 2 of 3, line 10" \
             "-OLD 2" "+NEW 2" "@@ -7,4 +7,4 @@" "y - apply this hunk" "t/d.txt: hunk 2 of 2, line 10" \
             "the review ended after 4 of 6 files" "4 files seen, 4 run, 3 matched, 3 changed"; do
  grep -qF -- "$piece" shown || fail "not shown: $piece"
done
grep -qF "t/b.txt: hunk 3 of 3" shown && fail "a hunk shown after a"
grep -qF "t/e.txt" shown && fail "t/e.txt asked about after q"
grep -qF $'\033[31m-OLD' tty.out || fail "the hunks are not coloured on the terminal"

# Ctrl-C at the first question: nothing written, the end by SIGINT (the
# file asked about counts as seen).
rm -r t && cp -a orig t
R "^C"
status=$?
[ "$status" = 130 ] || fail "Ctrl-C: status $status, not 130"
grep -q 'interrupted after 1 of 6 files' tty.out || fail "Ctrl-C: no interrupted line: $(tail -3 tty.out)"
diff -r orig t > /dev/null || fail "Ctrl-C: files changed"

# Refused: answers that cannot come from a terminal.
for args in "t" "-"; do
  echo t/a.txt | "$vtree" -R -E TREE.syn --interactive $args > /dev/null 2> refused.err
  status=$?
  [ "$status" = 2 ] || fail "--interactive $args off a terminal: status $status, not 2"
  grep -q 'interactive' refused.err || fail "--interactive $args: no message"
done
python3 pty.py "" -- "$vtree" -R -E TREE.syn --interactive - > /dev/null
[ "$?" = 2 ] && grep -q 'name the paths' tty.out || fail "--interactive with paths on standard input not refused"
diff -r orig t > /dev/null || fail "a refused run changed files"
finish
