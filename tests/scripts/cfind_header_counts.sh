#!/usr/bin/env bash
# CFIND over the C headers of the machine: the includes and defines it finds
# must be those that an independent awk scan finds outside comments, same
# number per tree and, for the defines, the same macro names in order.
set -u
vorl=$1
repo=$2
shopt -s nullglob
headers=(/usr/include/*.h)
[ ${#headers[@]} -ge 10 ] || { echo "SKIP: no C headers under /usr/include"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One file of all headers, each ended by a line feed; kept below 50 MB.
for f in "${headers[@]}"; do cat "$f"; echo; done | head -c 40000000 > "$tmp/all.h"

(cd "$tmp" && VORL_HOME="$repo" "$vorl" -F -E CFIND.syn -O out.vorl all.h) > "$tmp/found" || exit 1
v_inc=$(grep -c '^### Found code by : __INCLUDE__ |' "$tmp/found")
v_def=$(grep -c '^### Found code by : __DEFINE__ |' "$tmp/found")
awk '/^### Found code by : __DEFINE__ \|/ { getline; getline; print }' "$tmp/found" |
  sed -E 's/^[ \t]*#[ \t]*define[ \t]+([A-Za-z_0-9]+).*/\1/' > "$tmp/vorl.names"

# The other way: drop comments, then look at the start of every line.
awk -v names="$tmp/awk.names" '
{
  line = $0; out = ""
  while (line != "") {
    if (incomment) {
      i = index(line, "*/")
      if (i == 0) line = ""; else { line = substr(line, i + 2); incomment = 0 }
    } else {
      i = index(line, "/*"); j = index(line, "//")
      if (j > 0 && (i == 0 || j < i)) { out = out substr(line, 1, j - 1); line = "" }
      else if (i > 0) { out = out substr(line, 1, i - 1) " "; line = substr(line, i + 2); incomment = 1 }
      else { out = out line; line = "" }
    }
  }
  if (out ~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) inc++
  if (out ~ /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_]/) {
    def++
    sub(/^[ \t]*#[ \t]*define[ \t]+/, "", out); match(out, /^[A-Za-z_0-9]+/)
    print substr(out, 1, RLENGTH) > names
  }
}
END { print inc + 0, def + 0 }' "$tmp/all.h" > "$tmp/counts"
read -r a_inc a_def < "$tmp/counts"

echo "includes: vorl $v_inc, awk $a_inc; defines: vorl $v_def, awk $a_def"
fail=0
[ "$v_inc" -gt 0 ] && [ "$v_def" -gt 0 ] || { echo "nothing found"; fail=1; }
[ "$v_inc" = "$a_inc" ] || { echo "include counts differ"; fail=1; }
[ "$v_def" = "$a_def" ] || { echo "define counts differ"; fail=1; }
if ! cmp -s "$tmp/vorl.names" "$tmp/awk.names"; then
  echo "macro names differ (vorl, awk):"
  diff "$tmp/vorl.names" "$tmp/awk.names" | head -20
  fail=1
fi
exit $fail
