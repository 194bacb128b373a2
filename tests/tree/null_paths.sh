#!/usr/bin/env bash
# -F --null ends every path with a NUL, as grep -Z does, so that paths
# holding ':', ': ', "1-1:" or a line feed come back whole: for the plain
# lines, --count and --blocks, each record splits at its first NUL into a
# path that exists and the rest, and putting the separator back gives the
# output without --null. --null goes with -F only, and not with --json.
#   bash null_paths.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p t/sub
printf 'x OLD\n(())\n' > t/plain.txt
printf 'OLD\n' > 't/a:b'
printf 'OLD\n(x)\n' > 't/sub/x:1-1: __OLD__'
printf 'no match\n' > 't/sub/none: here'
printf 'OLD\nOLD\n' > "t/line
feed.txt"
printf '(\n)\n' > "t/sub/
starts with a line feed:2"

for mode in lines count blocks; do
  args=(); [ "$mode" = lines ] || args=(--"$mode")
  "$vtree" -F -E TREE.syn -q "${args[@]}" t > "$mode.plain" || fail "$mode: status $?"
  "$vtree" -F -E TREE.syn -q -j3 "${args[@]}" --null t > "$mode.null" || fail "$mode --null: status $?"
  python3 - "$mode" "$mode.plain" "$mode.null" > "$mode.err" <<'PY' || fail "$mode --null: $(cat "$mode.err")"
import os, sys
mode, plain, null = sys.argv[1], open(sys.argv[2], 'rb').read(), open(sys.argv[3], 'rb').read()
names = set()
for root, dirs, files in os.walk(b't'):
    names |= {os.path.join(root, f) for f in files}
if mode == 'blocks':
    # Every heading holds a path then a NUL; with ' : ' in its place the
    # output is the plain one.
    heads = null.split(b'\n### ')[1:]
    paths = [h.split(b'\0', 1)[0] for h in heads]
    if not heads or any(b'\0' not in h for h in heads):
        print('a heading without a NUL'); sys.exit(1)
    rebuilt = null.replace(b'\0Found code by', b' : Found code by')
else:
    # Records: path NUL rest LF; the rest holds no NUL and no LF.
    paths, rest, out = [], null, []
    while rest:
        path, sep, rest = rest.partition(b'\0')
        tail, lf, rest = rest.partition(b'\n')
        if not sep or not lf:
            print('a record that does not end: %r' % path); sys.exit(1)
        paths.append(path)
        out.append(path + b':' + tail + b'\n')
    rebuilt = b''.join(out)
bad = [p for p in paths if p not in names]
if bad:
    print('not a file: %r' % bad[0]); sys.exit(1)
want = {n for n in names if mode == 'count' or b'none' not in n}
if set(paths) != want:
    print('paths %r, expected %r' % (sorted(set(paths)), sorted(want))); sys.exit(1)
if rebuilt != plain:
    print('differs from the output without --null'); sys.exit(1)
PY
done

# Only with -F, and not with --json, which quotes its paths already.
for args in "-R --null" "-T -Z" "-F --json --null"; do
  "$vtree" $args -E TREE.syn -q t > /dev/null 2> refused.err
  status=$?
  [ "$status" -eq 2 ] || fail "$args: status $status, not 2"
  grep -q -- 'null' refused.err || fail "$args: no message naming --null: $(cat refused.err)"
done
finish
