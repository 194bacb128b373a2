#!/usr/bin/env bash
# SHSUBST in run type R over the corpus and over every shell script of the
# project (each copied first): the edits that `vorl -R --edits` lists are
# the only changes, and each one only turns a backquoted command into $( ):
# - each edit's original bytes are `cmd`, on one line, cmd neither empty nor
#   padded with blanks, without a backslash before ` $ \ " (the escapes that
#   backquotes take away and $( ) keeps) and without a word beginning with
#   "#"; its replacement is $(cmd), or $( (cmd) ) for a subshell, cmd
#   unchanged (a backquoted command holds no backquote the grammar could
#   rewrite inside it);
# - the input with the edits applied is R's output byte for byte, so
#   nothing outside them changed; the library's edits are the same;
# - a rewritten script parses with dash -n and bash -n where its input did.
set -u
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$2
build=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

dump=
if [ -n "$build" ] && [ -x "$build/vorl_edits_dump" ]; then dump="$build/vorl_edits_dump"; else echo "the library's edits are not compared: no vorl_edits_dump in '${build}'"; fi
shells=()
for sh in dash bash; do
  if command -v "$sh" >/dev/null 2>&1; then shells+=("$sh"); else echo "SKIP checks with $sh: not installed"; fi
done

# The scripts: the corpus, the project's own (tracked) scripts and its CI
# script; a tree without git falls back to every *.sh under it.
list="$tmp/list"
{
  ls "$repo"/tests/scripts/shsubst_corpus/*.sh
  if git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$repo" ls-files -z '*.sh' | tr '\0' '\n' | sed "s|^|$repo/|"
  else
    find "$repo" -name build -prune -o -name '*.sh' -type f -print
  fi
  [ -f "$repo/.ci/run" ] && echo "$repo/.ci/run"
} | sort -u > "$list"

fail=0
n=0
while IFS= read -r script; do
  [ -f "$script" ] || continue
  n=$((n + 1))
  name=${script#"$repo"/}
  dir="$tmp/$n"
  mkdir "$dir"
  cp "$script" "$dir/in.sh"
  if ! (cd "$dir" && VORL_HOME="$repo" "$vorl" -R -E SHSUBST.syn -O out.sh in.sh) > "$dir/messages" 2>&1; then
    echo "$name: vorl -R failed"; tail -5 "$dir/messages"; fail=1; continue
  fi
  if ! (cd "$dir" && VORL_HOME="$repo" "$vorl" -R --edits -E SHSUBST.syn -O - in.sh) > "$dir/edits" 2> "$dir/edit_messages"; then
    echo "$name: vorl -R --edits failed"; tail -5 "$dir/edit_messages"; fail=1; continue
  fi
  if [ -n "$dump" ] && ! "$dump" "$repo/etc/SHSUBST.syn" "$dir/in.sh" > "$dir/lib_edits" 2> "$dir/lib_messages"; then
    echo "$name: vorl_edits_dump failed"; tail -5 "$dir/lib_messages"; fail=1; continue
  fi
  printf '%s\t%s\n' "$dir" "$name" >> "$tmp/runs"
  for sh in "${shells[@]}"; do
    if "$sh" -n "$dir/in.sh" 2>/dev/null && ! "$sh" -n "$dir/out.sh" 2> "$dir/err"; then
      echo "$name: the rewritten script no longer parses with $sh -n:"; cat "$dir/err"
      diff "$dir/in.sh" "$dir/out.sh"; fail=1
    fi
  done
done < "$list"

[ "$n" -gt 10 ] || { echo "too few scripts found: $n"; fail=1; }
[ -s "$tmp/runs" ] || exit 1

# The edits of every script, checked in one go.
python3 - "$tmp/runs" <<'PY' || fail=1
import base64, json, re, sys

bad = 0
total = 0


class Bad(Exception):
    pass


def edits_of(path):
    found = []
    for line in open(path, "rb").read().decode("utf-8", "replace").splitlines():
        try:
            e = json.loads(line)
        except ValueError:
            raise Bad(f"{path.rsplit('/', 1)[1]} holds a line that is no edit: {line[:120]!r}")
        if not isinstance(e, dict) or not {"start_byte", "end_byte", "replacement"} <= set(e):
            raise Bad(f"not an edit: {line[:200]!r}")
        e["bytes"] = (base64.b64decode(e["replacement_bytes"]) if "replacement_bytes" in e
                      else e["replacement"].encode("utf-8"))
        found.append(e)
    return found


def check(d):
    data = open(d + "/in.sh", "rb").read()
    out = open(d + "/out.sh", "rb").read()
    edits = edits_of(d + "/edits")
    try:
        if edits_of(d + "/lib_edits") != edits:
            raise Bad("the library's edits differ from --edits")
    except FileNotFoundError:
        pass
    at, applied = 0, b""
    for e in edits:
        s, t = e["start_byte"], e["end_byte"]
        if not at <= s < t <= len(data):
            raise Bad(f"edit {s}..{t} is out of order or overlaps: {edits}")
        orig, rep = data[s:t], e["bytes"]
        line = data[:s].count(b"\n") + 1
        where = f"line {line}: {orig!r} -> {rep!r}"
        if len(orig) < 2 or orig[:1] != b"`" or orig[-1:] != b"`":
            raise Bad(f"{where}: the edit is not a backquoted command")
        cmd = orig[1:-1]
        if (not cmd or re.search(rb"[\r\n`]", cmd) or cmd[:1] in b" \t" or cmd[-1:] in b" \t"
                or re.search(rb'\\[`$\\"]', cmd) or re.search(rb"(?:^|[ \t])#", cmd)):
            raise Bad(f"{where}: a command that the rewrite would change was rewritten")
        want = b"$( " + cmd + b" )" if cmd.startswith(b"(") else b"$(" + cmd + b")"
        if rep != want:
            raise Bad(f"{where}: the replacement should be {want!r}")
        applied += data[at:s] + rep
        at = t
    applied += data[at:]
    if applied != out:
        for i, (a, b) in enumerate(zip(applied.splitlines(True), out.splitlines(True))):
            if a != b:
                raise Bad(f"line {i + 1} of R's output is not the input with the edits:\n"
                          f"  edits {a!r}\n  R     {b!r}")
        raise Bad(f"R's output ({len(out)} bytes) is not the input with the edits ({len(applied)} bytes)")
    return len(edits)


for row in open(sys.argv[1]):
    d, name = row.rstrip("\n").split("\t", 1)
    try:
        total += check(d)
    except Bad as why:
        bad += 1
        print(f"{name}: {why}")
print(f"{total} backquoted commands rewritten")
# The corpus alone holds dozens of backquoted commands to rewrite: an edit
# list that stays empty proves nothing.
if total < 20:
    print("too few rewrites: does --edits list them?")
    bad += 1
sys.exit(1 if bad else 0)
PY
exit $fail
