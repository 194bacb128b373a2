#!/usr/bin/env bash
# SHSUBST in run type R on the sample script: every backquoted command
# outside comments and single quotes becomes $(...), and nothing else
# changes: turning each $(...) back into backquotes gives the input again.
set -u
vorl=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
in="$tmp/sample.sh"
cp "$repo/examples/sample.sh" "$in"
(cd "$tmp" && VORL_HOME="$repo" "$vorl" -R -E SHSUBST.syn -O out.sh sample.sh) > "$tmp/stdout" || exit 1
out="$tmp/out.sh"
fail=0
# The inverse is exact only when the input has no $( of its own.
if grep -qF '$(' "$in"; then echo "the sample must not hold \$( itself"; exit 1; fi
if cmp -s "$in" "$out"; then echo "nothing was rewritten"; fail=1; fi
sed 's/\$(\([^()]*\))/`\1`/g' "$out" > "$tmp/back.sh"
if ! cmp -s "$in" "$tmp/back.sh"; then
  echo "the output differs from the input outside the rewritten spots:"
  diff "$in" "$tmp/back.sh"; fail=1
fi
# No backquote may be left outside comments and single-quoted text.
left=$(sed -e "s/'[^']*'//g" -e 's/#.*//' "$out" | grep -c '`')
if [ "$left" != 0 ]; then
  echo "backquotes left unrewritten:"; sed -e "s/'[^']*'//g" -e 's/#.*//' "$out" | grep -n '`'; fail=1
fi
# The comments and the quoted text kept theirs.
for keep in '`not rewritten`' "'Literal \`backquotes\` in single quotes stay.'" '# trailing comment with `x`'; do
  grep -qF "$keep" "$out" || { echo "changed: $keep"; fail=1; }
done
exit $fail
