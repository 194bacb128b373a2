#!/usr/bin/env bash
# --color (alone: auto): with always, F's paths and line ranges, the diff's lines and the
# failure lines carry colours; with never, and with auto off a terminal,
# the output is the same bytes as without colours; on a terminal (script
# gives one) auto colours, unless NO_COLOR is set and not empty.
#   bash colors.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
mkdir t
printf 'x OLD\n(())\n' > t/a.txt
{ printf '(%.0s' $(seq 30000); printf ')%.0s' $(seq 30000); echo; } > t/deep.txt
esc=$'\033'

# run type | its options | pieces of the coloured output, between ';' ({N}
# stands for the colour N, {} for the reset)
while IFS='|' read -r type args pieces; do
  "$vtree" $type -E TREE.syn -q $args t > plain.out 2> plain.err
  for when in never auto; do
    "$vtree" $type -E TREE.syn -q $args --color=$when t > "$when.out" 2> "$when.err"
    cmp -s plain.out "$when.out" && cmp -s plain.err "$when.err" ||
      fail "$type $args --color=$when: not the plain output: $(cat -v "$when.out" "$when.err" | head -5)"
  done
  "$vtree" $type -E TREE.syn -q $args --color=always t > always.out 2> always.err
  IFS=';' read -r -a list <<< "$pieces"
  for piece in "${list[@]}"; do
    grep -qF -- "$(printf "$piece" | sed "s/{/$esc[/g; s/}/m/g")" always.out always.err ||
      fail "$type $args --color=always: no $piece in $(cat -v always.out always.err | head -8)"
  done
  # Without the colour codes, the plain bytes.
  sed "s/$esc\[[0-9;]*m//g" always.out | cmp -s plain.out - ||
    fail "$type $args: colours aside, not the plain output"
done <<'CASES'
-F||{35}t/a.txt{}{36}:{}{32}1-1{}{36}:{} __OLD__;{35}t/deep.txt{}: {1;31}the run failed
-F|--count|{35}t/a.txt{}{36}:{}2
-R||{1}--- a/t/a.txt{};{1}+++ b/t/a.txt{};{36}@@ -1,2 +1,2 @@{};{31}-x OLD{};{32}+x NEW{}; (());{35}t/deep.txt{}: {1;31}the run failed
CASES

# On a terminal: colours with auto, none with NO_COLOR set, some with it
# empty, and always wins over it.
for case in "auto||yes" "auto|NO_COLOR=1|no" "auto|NO_COLOR=|yes" "always|NO_COLOR=1|yes" "never||no"; do
  IFS='|' read -r when env want <<< "$case"
  script -qec "env $env $vtree -F -E TREE.syn -q --color=$when t" /dev/null < /dev/null > tty.out 2>&1
  if grep -qF "$esc[35mt/a.txt" tty.out; then got=yes; else got=no; fi
  [ "$got" = "$want" ] || fail "terminal, --color=$when $env: colours $got, expected $want: $(cat -v tty.out | head -3)"
  grep -q 't/a.txt' tty.out || fail "terminal, --color=$when $env: no output"
done
# --color alone is auto, and takes no word after it as its value: t stays
# the path.
script -qec "$vtree -F -E TREE.syn -q --color t" /dev/null < /dev/null > tty.out 2>&1
grep -qF "$esc[35mt/a.txt" tty.out || fail "terminal, --color alone: no colours: $(cat -v tty.out | head -3)"
"$vtree" -F -E TREE.syn -q --color t > bare.out 2> bare.err
grep -q "$esc" bare.out && fail "--color alone into a file: colours"
grep -q 't/a.txt' bare.out || fail "--color alone: t was not run"
"$vtree" -F -E TREE.syn --color=sometimes t > /dev/null 2>&1
[ $? = 2 ] || fail "--color=sometimes is not refused with status 2"
finish
