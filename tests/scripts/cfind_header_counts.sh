#!/usr/bin/env bash
# CFIND over the C headers of the machine: the includes and defines it finds
# must be those that an independent awk scan finds outside comments, same
# number per tree and, for the defines, the same macro names in order, each
# with the same last line: the last line that holds a piece of its body,
# following backslash continuations and block comments that run on.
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
awk '/^### Found code by : __DEFINE__ \|/ { last = $(NF - 1); getline; getline; print $0 "\t" last }' "$tmp/found" |
  sed -E 's/^[ \t]*#[ \t]*define[ \t]+([A-Za-z_0-9]+).*\t/\1 /' > "$tmp/vorl.names"

# The other way: drop comments, then look at the start of every line. A
# line comment runs on over lines joined by a backslash. A define goes on
# over a line that ends in a backslash or inside a block comment; its last
# line is the last one where code is left once comments and the
# continuation backslash are taken away.
awk -v names="$tmp/awk.names" '
function flush() { if (indef) print name, last > names; indef = 0 }
{
  line = $0; out = ""
  cont = (line ~ /\\[ \t]*$/)
  if (inline) { line = "" }
  while (line != "") {
    if (incomment) {
      i = index(line, "*/")
      if (i == 0) line = ""; else { line = substr(line, i + 2); incomment = 0 }
    } else {
      i = index(line, "/*"); j = index(line, "//")
      if (j > 0 && (i == 0 || j < i)) { out = out substr(line, 1, j - 1); line = ""; inline = 1 }
      else if (i > 0) { out = out substr(line, 1, i - 1) " "; line = substr(line, i + 2); incomment = 1 }
      else { out = out line; line = "" }
    }
  }
  if (!inline) sub(/\\[ \t]*$/, "", out)
  if (inline && !cont) inline = 0
  if (!indef) {
    if (out ~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) inc++
    if (out ~ /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_]/) {
      def++; indef = 1; last = NR
      s = out; sub(/^[ \t]*#[ \t]*define[ \t]+/, "", s); match(s, /^[A-Za-z_0-9]+/)
      name = substr(s, 1, RLENGTH)
    }
  } else if (out ~ /[^ \t]/) last = NR
  if (indef && !((cont && !inline) || incomment)) flush()
  else if (indef && inline) flush()
}
END { flush(); print inc + 0, def + 0 }' "$tmp/all.h" > "$tmp/counts"
read -r a_inc a_def < "$tmp/counts"

echo "includes: vorl $v_inc, awk $a_inc; defines: vorl $v_def, awk $a_def"
fail=0
[ "$v_inc" -gt 0 ] && [ "$v_def" -gt 0 ] || { echo "nothing found"; fail=1; }
[ "$v_inc" = "$a_inc" ] || { echo "include counts differ"; fail=1; }
[ "$v_def" = "$a_def" ] || { echo "define counts differ"; fail=1; }
if ! cmp -s "$tmp/vorl.names" "$tmp/awk.names"; then
  echo "macro names or last lines differ (vorl, awk):"
  diff "$tmp/vorl.names" "$tmp/awk.names" | head -20
  fail=1
fi
exit $fail
