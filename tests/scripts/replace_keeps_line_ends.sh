#!/usr/bin/env bash
# Run type R gives back every byte no translation wrote: the file's own
# line ends (CR LF, lone CR, mixed), no line feed where the file has none,
# and what follows a zero byte. A translation's own line feed comes out as
# the line end of the line it replaces. The expected outputs are the code
# files with "xx" turned into "YY" by hand.
set -u
vorl=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/etc" "$tmp/w"
cat > "$tmp/etc/LE.syn" <<'SYN'
__DEF_FUZZY__ Y

__DEF_PATH__ __X__ 1
1 :a | xx
-----
1 :a | YY

__DEF_PATH__ __PQ__ 1
1 :a | pq
  :b \ !
-----
1 :a | P
  :b \ __\n__

__DEF_PATH__ __NL__ 1
1 :a | nl
  :e / __\n__
-----
1 :a | NL
  :e \ __\n__
SYN
fail=0
# name | code (printf format) | expected output (printf format)
while IFS='|' read -r name code want; do
  [ -z "$name" ] && continue
  printf "$code" > "$tmp/w/x.code"
  (cd "$tmp/w" && VORL_HOME="$tmp" "$vorl" -R -E LE.syn -O out x.code > /dev/null) || { echo "$name: run failed"; fail=1; continue; }
  printf "$want" > "$tmp/want"
  if ! cmp -s "$tmp/want" "$tmp/w/out"; then
    echo "$name: expected / got:"; od -c "$tmp/want"; od -c "$tmp/w/out"; fail=1
  fi
done <<'TABLE'
crlf no match       |a\r\nc\r\nb\r\n|a\r\nc\r\nb\r\n
crlf middle         |a\r\nxx\r\nb\r\n|a\r\nYY\r\nb\r\n
crlf last line      |a\r\nb\r\nxx\r\n|a\r\nb\r\nYY\r\n
mixed no match      |a\r\nc\nb\r|a\r\nc\nb\r
mixed middle        |a\r\nxx\nb\r|a\r\nYY\nb\r
mixed last line     |a\r\nb\nxx\r|a\r\nb\nYY\r
lone cr no match    |a\rc\rb\r|a\rc\rb\r
lone cr middle      |a\rxx\rb\r|a\rYY\rb\r
lone cr last line   |a\rb\rxx\r|a\rb\rYY\r
no last lf no match |a\nc\nb|a\nc\nb
no last lf middle   |a\nxx\nb|a\nYY\nb
no last lf last line|a\nb\nxx|a\nb\nYY
crlf no last lf     |a\r\nb\r\nxx|a\r\nb\r\nYY
nul tail no match   |a\nc\r\n\0z\r\n|a\nc\r\n\0z\r\n
nul tail middle     |a\r\nxx\nb\0z\r|a\r\nYY\nb\0z\r
nul tail last line  |a\nxx\0z\n|a\nYY\0z\n
own lf in crlf      |pq!\r\nz\r\n|P\r\n\r\nz\r\n
own lf in lf        |pq!\nz\n|P\n\nz\n
own lf on last line |a\r\npq!|a\r\nP\r\n
matched lf crlf     |nl\r\n\r\nz\r\n|NL\r\n\r\nz\r\n
matched lf cr       |nl \r\rz|NL\r\rz
matched lf at end   |a\nnl|a\nNL
TABLE
exit $fail
