#!/usr/bin/env bash
# vorl-tree -R --json prints R's edits in place of the diff: for every file
# the lines of `vorl -R --edits` on it, each with the file's path (and its
# bytes in base64 where the name is not UTF-8). With --in-place it prints
# the edits it applied, and each file is then its old bytes with them
# applied.
#   bash replace_json_edits.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir -p src/d src/e
printf 'x OLD y\n(())\n' > src/a.txt
printf 'no match here\n' > src/d/b.txt
printf 'OLD\r\n( )\r\nz\r\n' > src/d/c.txt
printf 'a (OLD) b' > src/e/d.txt
printf 'OLD OLD\n1\nOLD\n' > "src/e/with blank.txt"
printf 'OLD \xe9 OLD\n' > "$(printf 'src/lat\xe9n.txt')"
cp -R src before

"$vtree" -R --json -E TREE.syn -q src > edits.json 2> err
[ $? = 0 ] || fail "-R --json: status $?: $(cat err)"

# What vorl -R --edits says of each file, with its path, in the same order.
: > expected.json
while IFS= read -r -d '' f; do
  (cd "$tmp" && "$vorl" -R --edits -E TREE.syn "$f") 2> /dev/null |
    python3 -c '
import base64, json, sys
path = sys.argv[1].encode("utf-8", "surrogateescape")
for line in sys.stdin:
    e = json.loads(line)
    e["path"] = path.decode("utf-8", "replace")
    if e["path"].encode() != path:
        e["path_bytes"] = base64.b64encode(path).decode()
    print(json.dumps(e, sort_keys=True, separators=(",", ":"), ensure_ascii=False))
' "$f" >> expected.json
done < <(find src -type f -print0 | LC_ALL=C sort -z)
[ -s expected.json ] || fail "no file of the tree gives an edit"
python3 - edits.json expected.json <<'PY' || fail "-R --json is not vorl -R --edits with paths"
import json, sys
got = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
want = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8")]
key = lambda e: (e.get("path_bytes", e["path"]), e["start_byte"])
if sorted(got, key=key) != sorted(want, key=key):
    print(len(got), len(want))
    for g, w in zip(sorted(got, key=key), sorted(want, key=key)):
        if g != w:
            print("got ", g); print("want", w); break
    sys.exit(1)
PY
grep -q '"path_bytes"' edits.json || fail "the Latin-1 name has no path_bytes"
cmp -s <(cd src && find . -type f -exec cat {} +) <(cd before && find . -type f -exec cat {} +) ||
  fail "-R --json changed a file"

# --in-place: the edits printed are those applied.
"$vtree" -R --json --in-place -E TREE.syn -q src > applied.json 2> err
[ $? = 0 ] || fail "-R --json --in-place: status $?: $(cat err)"
python3 - applied.json before src <<'PY' || fail "--in-place did not apply the edits it printed"
import base64, json, os, sys
edits = {}
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    path = base64.b64decode(e["path_bytes"]) if "path_bytes" in e else e["path"].encode()
    edits.setdefault(path, []).append(e)
assert edits, "nothing was applied"
for path, es in edits.items():
    rel = os.path.relpath(path, b"src")
    old = open(os.path.join(sys.argv[2].encode(), rel), "rb").read()
    new = bytearray(old)
    for e in sorted(es, key=lambda e: -e["start_byte"]):
        rep = base64.b64decode(e["replacement_bytes"]) if "replacement_bytes" in e else e["replacement"].encode()
        new[e["start_byte"]:e["end_byte"]] = rep
    if bytes(new) != open(path, "rb").read():
        print("differs:", path); sys.exit(1)
PY

# --json goes with -F and -R only, and not with --interactive.
for args in "-T --json" "-R --json --interactive"; do
  "$vtree" $args -E TREE.syn src > out 2> err
  [ $? = 2 ] || fail "vorl-tree $args: not refused"
  [ -s err ] || fail "vorl-tree $args: no message"
done
finish
