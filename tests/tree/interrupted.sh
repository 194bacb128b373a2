#!/usr/bin/env bash
# SIGINT and SIGTERM in the middle of a run: vorl-tree says how far it got
# ("interrupted after N of M files", 0 < N < M), prints the summary of
# those N files (unless --quiet) and ends by the signal; what it wrote on
# standard output is the full run's output for the first N files, and the
# files reported under --verbose are those N.
#   bash interrupted.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir t
for i in $(seq 1000 2999); do printf 'x OLD %d\n(())\n' "$i" > "t/f$i.txt"; done
"$vtree" -F -E TREE.syn -q t > full.out 2> /dev/null || fail "the full run: status $?"

for case in "INT -v" "TERM -v" "INT -q"; do
  set -- $case
  python3 - "$vtree" "$1" "$2" > "$1$2.err" <<'PY' || fail "SIG$1 $2: $(cat "$1$2.err")"
import signal, subprocess, sys
vtree, name, flag = sys.argv[1], sys.argv[2], sys.argv[3]
sig = getattr(signal, 'SIG' + name)
with open('part.out', 'wb') as out:
    p = subprocess.Popen([vtree, '-F', '-E', 'TREE.syn', '-j1', flag, 't'], stdout=out, stderr=subprocess.PIPE)
    # Once a file is done (a heading under -v, a line of output under -q).
    if flag == '-v':
        p.stderr.readline()
    else:
        import os, time
        while os.path.getsize('part.out') == 0:
            time.sleep(0.01)
    p.send_signal(sig)
    err = p.stderr.read().decode()
    code = p.wait()
if code != -sig:
    print('ended with %d, not by the signal' % code); sys.exit(1)
lines = [l for l in err.splitlines() if l.startswith('vorl-tree: interrupted after ')]
if len(lines) != 1:
    print('no line "interrupted after": %r' % err[-300:]); sys.exit(1)
words = lines[0].split()
n, m = int(words[3]), int(words[5])
if not (0 < n < m and m == 2000):
    print('interrupted after %d of %d' % (n, m)); sys.exit(1)
summary = [l for l in err.splitlines() if ' files seen, ' in l]
if flag == '-q':
    if summary:
        print('a summary under --quiet'); sys.exit(1)
else:
    if len(summary) != 1 or not summary[0].startswith('vorl-tree: %d files seen, %d run, %d matched, ' % (n, n, n)):
        print('summary %r is not of the %d files' % (summary, n)); sys.exit(1)
    heads = [l for l in err.splitlines() if l.startswith('==> ')]
    if len(heads) + 1 != n:   # the first was read before the signal
        print('%d files reported, not %d' % (len(heads) + 1, n)); sys.exit(1)
full = open('full.out').read().splitlines()
part = open('part.out').read().splitlines()
files = sorted({l.split(':')[0] for l in full})[:n]
if part != [l for l in full if l.split(':')[0] in files]:
    print('the output is not that of the first %d files' % n); sys.exit(1)
PY
done
finish
