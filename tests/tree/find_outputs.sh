#!/usr/bin/env bash
# F's outputs and the walk: JSON lines parse and say the same as the plain
# lines, their offsets cut the text out of the file on disk (CRLF files
# too); --count gives every file run, with 0; --blocks is vorl's report
# with the path in each heading; hidden files, links, --include, --exclude
# and --follow (through a link loop) choose the files; paths come as
# arguments, from standard input and from --files-from alike; -E takes a
# path as well as a name; a run over --timeout fails that file only; no
# progress line is written when standard error is not a terminal, and one
# is on a terminal.
#   bash find_outputs.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
make_tree src
F() { "$vtree" -F -E TREE.syn -q "$@"; }
# Two directories without the failing file.
F src/d0 src/d2 > plain.out || fail "F: status $?, not 0"

# JSON: every line parses; path, lines and tree as the plain line; the
# offsets give the text.
F --json src/d0 src/d2 > json.out || fail "--json: status $?"
python3 - plain.out json.out <<'PY' || fail "--json: $(cat py.err)"
import json, sys
plain = open(sys.argv[1]).read().splitlines()
rows = [json.loads(l) for l in open(sys.argv[2])]
lines = ['%s:%d-%d: %s' % (r['path'], r['first_line'], r['last_line'], r['tree']) for r in rows]
err = open('py.err', 'w')
if lines != plain:
    err.write('the lines differ'); sys.exit(1)
crlf = 0
for r in rows:
    data = open(r['path'], 'rb').read()
    cut = data[r['start_byte']:r['end_byte']].decode()
    if cut != r['text'] or not cut:
        err.write('%s: %r is not %r' % (r['path'], cut, r['text'])); sys.exit(1)
    if r['tree'] == '__NEST__' and cut.count('(') != cut.count(')'):
        err.write('%s: %r is no whole nest' % (r['path'], cut)); sys.exit(1)
    crlf += b'\r' in data
if not crlf:
    err.write('no CRLF file among the matches'); sys.exit(1)
PY

# --count: every file run, in order, with the number of its plain lines.
F --count src/d0 src/d2 > count.out
walked src/d0 > files
walked src/d2 >> files
awk -F'\t' '$2 == "" { print $1 }' files | while IFS= read -r p; do
  echo "$p:$(grep -c "^$p:" plain.out)"
done > count.expected
cmp -s count.expected count.out || fail "--count: $(diff count.expected count.out | head -5)"

# --blocks: the verbose reports with the path put into the headings.
F -v src/d0 src/d2 2> verbose.err > /dev/null
awk '/^==> .* <==$/ { path = substr($0, 5, length($0) - 8); next }
     /^vorl-tree: / { next }
     { sub(/^### Found code by : /, "### " path " : Found code by : "); print }' verbose.err > blocks.expected
F --blocks src/d0 src/d2 > blocks.out
cmp -s blocks.expected blocks.out || fail "--blocks: $(diff blocks.expected blocks.out | head -5)"
grep -q '^### src/d0/a/f0.txt : Found code by : __OLD__ | Lines : 1 ~ 1 :$' blocks.out ||
  fail "--blocks: no heading with the path"

# The walk. Hidden names only with --hidden, .git never but with
# --no-ignore; links only with --follow, which ends the walk at the link
# back up the tree.
has() { grep -q "^$2:" "$1" || fail "$3: no match in $2"; }
hasnt() { grep -q "^$2" "$1" && fail "$3: matches in $2"; }
F src > all.out 2> /dev/null
hasnt all.out src/.git "default"; hasnt all.out src/d0/.hidden "default"; hasnt all.out src/d2/link "default"
F --hidden src > hidden.out 2> /dev/null
has hidden.out src/d0/.hidden.txt --hidden; hasnt hidden.out src/.git --hidden
F --hidden --no-ignore src > all-hidden.out 2> /dev/null
has all-hidden.out src/.git/config "--hidden --no-ignore"
timeout 60 "$vtree" -F -E TREE.syn -q --follow -v src > follow.out 2> follow.err
[ $? = 124 ] && fail "--follow: still walking after 60 s"
has follow.out src/d2/link.txt --follow
hasnt follow.out src/d3/up/ --follow
grep -q '^vorl-tree: skipped src/d3/self: broken or looping symbolic link$' follow.err ||
  fail "--follow: the link to itself not skipped"
[ "$(grep -c . follow.out)" = "$(($(grep -c . all.out) + $(grep -c '^src/d0/a/f0.txt:' all.out)))" ] ||
  fail "--follow: a file walked twice or missed"
F --exclude deep --exclude 'd[1-4]' --include 'f[01].txt' src > filtered.out
grep -v '^src/d0/[abc]/f[01].txt:' filtered.out && fail "--include/--exclude let other files through"
has filtered.out src/d0/b/f1.txt "--include"

# Paths from standard input and from a file give what the arguments give.
find src/d0 src/d2 -name 'f*.txt' > list
F --include 'f*.txt' src/d0 src/d2 > args.out
F - < list > stdin.out
F --files-from list > from.out
cmp -s args.out stdin.out || fail "paths from standard input differ"
cmp -s args.out from.out || fail "paths from --files-from differ"

# -E with a path, VORL_HOME unset.
(unset VORL_HOME; "$vtree" -F -E "$tmp/home/etc/TREE.syn" -q src/d0 src/d2 > path.out)
cmp -s plain.out path.out || fail "-E with a path: $(diff plain.out path.out | head -3)"

# A run past --timeout fails alone; no progress line off a terminal.
mkdir slow
yes 'x OLD (()) y' | head -n 200000 > slow/slow.txt
start=$(date +%s%N)
F --timeout 0.1 -j 2 slow src/d0 > timeout.out 2> timeout.err
status=$?
took=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 2 ] || fail "--timeout: status $status, not 2"
grep -qx 'vorl-tree: slow/slow.txt: timed out after 0.1 s' timeout.err || fail "--timeout: $(cat timeout.err)"
grep -q '^slow/' timeout.out && fail "--timeout: the killed run's matches shown"
cmp -s timeout.out <(grep '^src/d0/' plain.out) || fail "--timeout: the other files' matches differ"
[ "$took" -lt 5000 ] || fail "--timeout: took $took ms"
"$vtree" -F -E TREE.syn src/d0 > /dev/null 2> summary.err
grep -q $'\r' summary.err && fail "a progress line off a terminal"
grep -q '^vorl-tree: [0-9]* files seen, ' summary.err || fail "no summary: $(cat summary.err)"
# script(1) gives the run a terminal; what the terminal showed is in tty.out.
script -qec "$vtree -F -E TREE.syn src/d0 > /dev/null" /dev/null < /dev/null > tty.out 2>&1
grep -q $'\r\033\[K[0-9]*/[0-9]* files, [0-9]* matches, [0-9]* errors, [0-9]* files/s' tty.out ||
  fail "no progress line on a terminal: $(cat -v tty.out | head -3)"
# With -R it counts the files changed: all 12 files before the slow one
# (last in path order, run on its own once the others are done).
mkdir -p prog/z
for i in $(seq 10 21); do printf 'OLD\n' > "prog/a$i.txt"; done
cp slow/slow.txt prog/z/
script -qec "$vtree -R -E TREE.syn -j 2 prog > /dev/null" /dev/null < /dev/null > tty.out 2>&1
grep -q $'\r\033\[K12/13 files, 12 changed, 0 errors' tty.out ||
  fail "the progress line of -R: $(tr '\r' '\n' < tty.out | grep files | tail -3)"
finish
