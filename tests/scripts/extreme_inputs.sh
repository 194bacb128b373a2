#!/usr/bin/env bash
# Extreme inputs, each run in every run type: a code file of the largest
# size taken and one byte more, a line of 50 MB, every high byte and control
# character among code, a zero byte early in the code, nesting a million deep
# of a sub-tree, of parentheses and of operators, and a syntax file with
# tens of thousands of definitions. Every run must end by itself with the
# status it calls for (1 for a refused input), write nothing to stderr (a
# sanitizer report or a crash would), leave no file but its output file
# (none in run type F), and give the output that the input calls for.
#   bash extreme_inputs.sh <vorl> <repo root> <build dir>
# The inputs are generated in a temporary directory and removed afterwards.
set -u
export LC_ALL=C
# The runs happen in a directory of their own, so the paths are made
# absolute first.
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$(cd "$2" && pwd)
build=$(cd "$3" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
in=$tmp/in
log=$tmp/log
mkdir -p "$in" "$log" "$tmp/etc"
stdout=$log/stdout
stderr=$log/stderr
result=$tmp/run/out

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The sanitizer build is several times slower and needs more memory: it
# gets smaller inputs where the size is not the point, and longer limits.
sanitized=0
grep -qx 'VORL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && sanitized=1
slow=1
[ "$sanitized" = 1 ] && slow=3

# Largest code file taken; one byte more is refused.
max_size=53687090

# rep TEXT N: TEXT N times, without line feeds.
rep() { yes "$1" | head -n "$2" | tr -d '\n'; }

run_type_name() {
  case $1 in
    C) echo Compiler ;; T) echo Translator ;; R) echo Replace ;; F) echo Find ;;
  esac
}

# run LABEL LIMIT TYPE CODE-FILE [OUTPUT-EXPECTED [STATUS]]: runs vorl with
# the syntax file $syn under $home, in an empty directory, and checks what
# every run must do. OUTPUT-EXPECTED is "no" for a run refused before the
# output file is opened; run type F never makes one. STATUS is the exit
# status the run must end with (default 0). False when a check failed;
# $status holds the exit status (124 for a run stopped by the time limit).
run() {
  local label=$1 limit=$2 type=$3 code=$4 want_out=${5:-yes} want_status=${6:-0}
  local before after files ok=0
  [ "$type" = F ] && want_out=no
  rm -rf "$tmp/run"
  mkdir "$tmp/run"
  before=$(ls -A "$home/etc" "$in")
  (cd "$tmp/run" && VORL_HOME=$home exec timeout "$limit" "$vorl" "-$type" -E "$syn" -O out "$code") \
    > "$stdout" 2> "$stderr"
  status=$?
  if [ "$status" = 124 ]; then
    fail "$label: still running after $limit s"
    return 1
  fi
  # A run that died (a signal, or a sanitizer that stopped it) lost what it
  # had buffered for stdout: the status and stderr say all there is.
  if [ "$status" -ge 128 ]; then
    fail "$label: killed by signal $((status - 128)) $(head -c 600 "$stderr")"
    return 1
  elif [ "$status" != "$want_status" ]; then
    fail "$label: exit status $status $(head -c 600 "$stderr")"
    return 1
  elif [ -s "$stderr" ]; then
    fail "$label: wrote on stderr: $(head -c 600 "$stderr")"
    ok=1
  fi
  local want
  want=$(printf 'Run type : %s\nSyntax file : %s\ncode file : %s\nOutput file : out' \
    "$(run_type_name "$type")" "$syn" "$code")
  if [ "$(head -n 4 "$stdout")" != "$want" ]; then
    fail "$label: the run lines are $(head -n 4 "$stdout" | head -c 400)"
    ok=1
  fi
  files=$(ls -A "$tmp/run")
  if [ "$want_out" = yes ] && [ "$files" != out ]; then
    fail "$label: files left in the run directory: [$files]"
    ok=1
  elif [ "$want_out" = no ] && [ -n "$files" ]; then
    fail "$label: files left in the run directory: [$files]"
    ok=1
  fi
  after=$(ls -A "$home/etc" "$in")
  if [ "$before" != "$after" ]; then
    fail "$label: the syntax or code directory changed"
    ok=1
  fi
  return $ok
}

# A run that went well reports no error and no warning.
no_diagnostics() {
  if grep -q 'ERROR !!!\|WARNING !!!\|warning !!!' "$stdout"; then
    fail "$1: $(grep -m 3 -A 2 'ERROR !!!\|WARNING !!!\|warning !!!' "$stdout" | head -c 600)"
  fi
}

same_as() {
  local label=$1 want=$2
  if ! cmp -s "$want" "$result"; then
    fail "$label: output differs from the expected one ($(cmp "$want" "$result" 2>&1 | head -n 1))"
  fi
}

found_headers() {
  local label=$1 want=$2
  grep '^### Found code by : ' "$stdout" > "$log/found"
  if ! cmp -s "$want" "$log/found"; then
    fail "$label: found blocks differ: $(diff "$want" "$log/found" | head -n 6)"
  fi
}

# The listing reduced to what the checks compare, one fact a line, sorted:
# the number of rows, the rows per type and object, and the last row. A
# row whose number is not its position shows as a line of its own.
summarise() {
  awk -F'\t' '$1 != NR && !gap { print "row " NR " numbered " $1; gap = 1 }
              { n[$2 "/" $6]++; last = $0 }
              END { print "rows " NR; for (k in n) print k " " n[k]; if (NR) print "last " last }' "$1" | sort
}

listing_like() {
  local label=$1 want=$2
  summarise "$result" > "$log/summary"
  if ! sort "$want" | cmp -s - "$log/summary"; then
    fail "$label: listing differs: $(sort "$want" | diff - "$log/summary" | head -n 8)"
  fi
}

# check_types LABEL LIMIT CODE PREFIX TYPES [MORE]: runs CODE in each of
# TYPES and compares with PREFIX.C (listing summary), PREFIX.T, PREFIX.R and
# PREFIX.found; MORE names a function given the label and the run type for
# further checks of the same run. A run that hits its limit ends the input:
# the other run types would only wait as long again.
check_types() {
  local label=$1 limit=$2 code=$3 p=$4 types=$5 more=${6:-} t
  for t in $types; do
    if ! run "$label -$t" "$limit" "$t" "$code"; then
      [ "$status" = 124 ] && return
      continue
    fi
    no_diagnostics "$label -$t"
    case $t in
      C) listing_like "$label -C" "$p.C" ;;
      T) same_as "$label -T" "$p.T" ;;
      R) same_as "$label -R" "$p.R" ;;
      F) found_headers "$label -F" "$p.found"
         [ -s "$result" ] && fail "$label -F: wrote into the output file" ;;
    esac
    [ -n "$more" ] && "$more" "$label -$t" "$t"
  done
}

# ---------------------------------------------------------------------------
# The example language of the shipped grammar, in files of a given size.
home=$repo
syn=VORL.syn

# gen_example SIZE PREFIX: writes PREFIX.code of exactly SIZE bytes: IF
# blocks whose names and numbers have the greatest length the grammar takes,
# so that a large file stays within a few million matched items, then blank
# lines to fill up. Beside it what the runs must give: in R every block
# replaced in place and the blank lines kept; in T the translations one
# after another, each block on a new line and the first after an empty one;
# in F one header per block with its lines; in C one row per step and per
# reduction and one end row per group.
gen_example() {
  awk -v size="$1" -v p="$2" '
  function emit(m,   i) {
    printf "%s", head > code
    printf "%sif (count_of_the_previous_results == 123456789) {\n", (nblk ? "\n" : "") > tran
    printf "if (count_of_the_previous_results == 123456789) {\n" > repl
    for (i = 0; i < m; i++) {
      printf "%s", body > code
      printf "%s\n", tbody > tran
      printf "%s\n", tbody > repl
    }
    printf "%s", end > code
    printf "}" > tran
    printf "}\n" > repl
    printf "### Found code by : __IF__ | Lines : %d ~ %d :\n", line, line + m + 1 > found
    line += m + 2
    # IF: kw, cond, then, end and the end row; the condition reduces once.
    # Each assignment: target, eq, value and the end row; two reductions.
    first = rows + 1; group = groups + 1
    rows += 6 + 6 * m; groups += 2 + 2 * m
    nif += 5; nassign += 4 * m; narith += 1 + 2 * m
    nblk++
  }
  BEGIN {
    code = p ".code"; tran = p ".T"; repl = p ".R"; found = p ".found"
    head = "IF count_of_the_previous_results = 123456789 THEN\n"
    body = "  result_of_the_computation_number := previous_result_of_the_operation * 123456789 + 987654321\n"
    tbody = "  result_of_the_computation_number = previous_result_of_the_operation * 123456789 + 987654321;"
    end = "END\n"
    m = 100
    blk = length(head) + m * length(body) + length(end)
    k = int(size / blk) - 1
    line = 1
    printf "\n" > tran
    for (b = 0; b < k; b++) emit(m)
    left = size - k * blk
    last_m = int((left - length(head) - length(end)) / length(body))
    emit(last_m)
    for (left -= length(head) + length(end) + last_m * length(body); left > 0; left--) {
      printf "\n" > code
      printf "\n" > repl
    }
    printf "rows %d\nE/__ARITH__ %d\nP/__ASSIGN__ %d\nP/__IF__ %d\nlast %d\tP\t\t\t%d\t__IF__\t\t\t%d\n",
      rows, narith, nassign, nif, rows, group, first > (p ".C")
  }'
}

example_case() {
  local label=$1 size=$2 types=$3 limit=$4
  gen_example "$size" "$in/$label"
  if [ "$(wc -c < "$in/$label.code")" != "$size" ]; then
    fail "$label: the generated code file has $(wc -c < "$in/$label.code") bytes, not $size"
    return
  fi
  check_types "$label" "$limit" "$in/$label.code" "$in/$label" "$types"
  rm -f "$in/$label".*
}

# The largest file takes about ten seconds and more than a GB in each of C,
# T and R; the sanitizer build runs a smaller one in those and the largest
# one only where the records of a match are given back at once (F).
if [ "$sanitized" = 1 ]; then
  example_case small $((2 * 1024 * 1024)) "C T R F" $((60 * slow))
  example_case largest "$max_size" "F" 300
else
  example_case largest "$max_size" "C T R F" 300
fi

# One byte over the limit is refused before anything is read or created, as
# are sizes beyond 32 bits, which must not wrap round to a small size, and a
# syntax file over the limit.
gen_example "$max_size" "$in/over" > /dev/null
rm -f "$in/over".[CTRf]*
printf '\n' >> "$in/over.code"
truncate -s $((4 * 1024 * 1024 * 1024 + 5)) "$in/huge.code"
for code in "$in/over.code" "$in/huge.code"; do
  for t in C T R F; do
    label="$(basename "$code") -$t"
    run "$label" 60 "$t" "$code" no 1 || continue
    [ "$(tail -n +5 "$stdout")" = "The file $code is too large !" ] ||
      fail "$label: $(tail -n +5 "$stdout" | head -c 400)"
  done
done
rm -f "$in/over.code" "$in/huge.code"
home=$tmp
syn=BIG.syn
truncate -s $((max_size + 1)) "$tmp/etc/BIG.syn"
printf 'x := 1\n' > "$in/x.code"
for t in C T R F; do
  run "BIG.syn -$t" 60 "$t" "$in/x.code" no 1 || continue
  [ "$(tail -n +5 "$stdout")" = "The file $tmp/etc/BIG.syn is too large !" ] ||
    fail "BIG.syn -$t: $(tail -n +5 "$stdout" | head -c 400)"
done
rm -f "$tmp/etc/BIG.syn"

# ---------------------------------------------------------------------------
# One line of 50 MB without a line end: an assignment, then text of the
# language that no rule takes (a name not followed by ":="), then an IF block
# written on the same line. The text in between is one pass code; items on
# the line of the output before them are set off by one blank. R ends the
# output where the file ends, without a line feed.
home=$repo
syn=VORL.syn
n=$((50 * 1024 * 1024 / 6))
[ "$sanitized" = 1 ] && n=$((2 * 1024 * 1024 / 6))
p=$in/line
{ printf 'x := 1'; rep ' a = 1' "$n"; printf ' IF a = 1 THEN b := 2 END'; } > "$p.code"
{ rep ' a = 1' "$n"; printf ' \n'; } > "$p.pass"
{ printf 'x = 1;'; rep ' a = 1' "$n"; printf ' if (a == 1) { b = 2; }'; } > "$p.R"
printf '\nx = 1; if (a == 1) { b = 2; }' > "$p.T"
printf '### Found code by : %s | Lines : 1 ~ 1 :\n' __STATEMENT__ __IF__ > "$p.found"
printf 'rows 18\nE/__ARITH__ 3\nP/__ASSIGN__ 8\nP/__IF__ 5\nP/__STATEMENT__ 2\nlast 18\tP\t\t\t4\t__IF__\t\t\t8\n' > "$p.C"
# The pass-code report shows the whole text between the two matches.
line_report() {
  [ "$2" = F ] && return
  [ "$(sed -n 6p "$stdout")" = "Lines : 1 ~ 1" ] && sed -n 7p "$stdout" | cmp -s - "$p.pass" ||
    fail "$1: the pass code report is not the text between the matches"
}
check_types line $((300 * slow)) "$p.code" "$p" "C T R F" line_report
rm -f "$p".*

# ---------------------------------------------------------------------------
# Every byte from 0x80 to 0xFF and every control character from 0x01 to
# 0x1F, in front of, between and after two IF blocks and inside a comment.
# They are passed over as pass code and kept as they are; the carriage
# return, which like every line end becomes a line feed for matching, comes
# out of R as it was, and R adds no line feed at the end of the file. The
# comment is carried into the translation after four blanks.
p=$in/bytes
printf "$(printf '\\%03o' $(seq 128 255))" > "$in/high"
printf "$(printf '\\%03o' $(seq 1 31))" > "$in/ctrl"
{
  cat "$in/high" "$in/ctrl"; printf 'IF a = 1 THEN // '; cat "$in/high"
  printf '\n  b := a * 2 + 1\nEND'; cat "$in/ctrl" "$in/high"
  printf '\nIF b = 2 THEN\n  c := b\nEND\n'; cat "$in/high"
} > "$p.code"
{
  cat "$in/high" "$in/ctrl"; printf 'if (a == 1) {    // '; cat "$in/high"
  printf '\n  b = a * 2 + 1;\n}'; cat "$in/ctrl" "$in/high"
  printf '\nif (b == 2) {\n  c = b;\n}\n'; cat "$in/high"
} > "$p.R"
{ printf '\nif (a == 1) {    // '; cat "$in/high"; printf '\n  b = a * 2 + 1;\n}\nif (b == 2) {\n  c = b;\n}'; } > "$p.T"
# The control characters hold two line ends (0x0A and 0x0D), so the first
# block begins on line 3 and the second on line 8.
printf '### Found code by : __IF__ | Lines : %s :\n' '3 ~ 5' '8 ~ 10' > "$p.found"
printf 'rows 23\nE/__ARITH__ 5\nP/__ASSIGN__ 8\nP/__IF__ 10\nlast 23\tP\t\t\t5\t__IF__\t\t\t13\n' > "$p.C"
check_types bytes $((60 * slow)) "$p.code" "$p" "C T R F"

# ---------------------------------------------------------------------------
# A zero byte ends the text: at the very start nothing is left but the line
# end every text gets; after a whole block only that block counts; inside a
# block the block is cut short and only its assignment is still a match.
# Replace writes the rest of the file from the zero byte on unchanged, and
# not the line end the text got only because the zero byte cut it short.
nul_case() {
  local label=$1
  p=$in/$label
  printf "$2" > "$p.code"
  printf "$3" > "$p.R"
  printf "$4" > "$p.T"
  printf "$5" > "$p.found"
  printf "$6" > "$p.C"
  check_types "$label" $((60 * slow)) "$p.code" "$p" "C T R F"
}
nul_case nul-first '\0x := 1\n' '\0x := 1\n' '' '' 'rows 0\n'
nul_case nul-after 'IF a = 1 THEN\n  b := 2\nEND\n\0IF c = 1 THEN\n  d := 3\nEND\n' \
  'if (a == 1) {\n  b = 2;\n}\n\0IF c = 1 THEN\n  d := 3\nEND\n' '\nif (a == 1) {\n  b = 2;\n}' \
  '### Found code by : __IF__ | Lines : 1 ~ 3 :\n' \
  'rows 11\nE/__ARITH__ 2\nP/__ASSIGN__ 4\nP/__IF__ 5\nlast 11\tP\t\t\t1\t__IF__\t\t\t1\n'
nul_case nul-inside 'IF a = 1 THEN\n  b := 2\0\nEND\nx := 1\n' \
  'IF a = 1 THEN\n  b = 2;\0\nEND\nx := 1\n' '\n  b = 2;' \
  '### Found code by : __STATEMENT__ | Lines : 2 ~ 2 :\n' \
  'rows 7\nE/__ARITH__ 1\nP/__ASSIGN__ 4\nP/__STATEMENT__ 2\nlast 7\tP\t\t\t1\t__STATEMENT__\t\t\t1\n'

# ---------------------------------------------------------------------------
# A million reductions in one expression, nested both ways: parentheses a
# million deep, each pair holding an operator, where every reduction is the
# right operand of the next (innermost first); and a million operators of
# one priority in a row, grouped from the left, where every reduction is the
# left operand of the next. Neither matching nor writing them may recurse
# per level.
d=1000000
# reductions_chained LABEL TYPE: in the listing, every reduction but the
# first holds the one before it ("?" and its row number) as the operand in
# field $side: 10 is the right operand, 7 the left one.
reductions_chained() {
  [ "$2" = C ] || return
  local chained
  chained=$(awk -F'\t' -v f="$side" '$2 == "E" && $f == "?" && $(f + 1) == $1 - 1 { n++ } END { print n + 0 }' "$result")
  [ "$chained" = "$want_chained" ] || fail "$1: $chained of $want_chained reductions hold the one before them"
}
p=$in/parens
{ printf 'x := '; rep '1 + (' $d; printf '1 + 1'; rep ')' $d; printf '\n'; } > "$p.code"
{ printf 'x = '; rep '1 + (' $d; printf '1 + 1'; rep ')' $d; printf ';\n'; } > "$p.R"
{ printf '\n'; head -c -1 "$p.R"; } > "$p.T"
printf '### Found code by : __STATEMENT__ | Lines : 1 ~ 1 :\n' > "$p.found"
printf 'rows %d\nE/__ARITH__ %d\nP/__ASSIGN__ 4\nP/__STATEMENT__ 2\nlast %d\tP\t\t\t1\t__STATEMENT__\t\t\t1\n' \
  $((d + 7)) $((d + 1)) $((d + 7)) > "$p.C"
side=10 want_chained=$d
check_types parens $((120 * slow)) "$p.code" "$p" "C T R F" reductions_chained
rm -f "$p".*

p=$in/operators
{ printf 'x := '; rep '1 + ' $d; printf '1\n'; } > "$p.code"
{ printf 'x = '; rep '1 + ' $d; printf '1;\n'; } > "$p.R"
{ printf '\n'; head -c -1 "$p.R"; } > "$p.T"
printf '### Found code by : __STATEMENT__ | Lines : 1 ~ 1 :\n' > "$p.found"
printf 'rows %d\nE/__ARITH__ %d\nP/__ASSIGN__ 4\nP/__STATEMENT__ 2\nlast %d\tP\t\t\t1\t__STATEMENT__\t\t\t1\n' \
  $((d + 6)) $d $((d + 6)) > "$p.C"
side=7 want_chained=$((d - 1))
check_types operators $((120 * slow)) "$p.code" "$p" "C T R F" reductions_chained
rm -f "$p".*

# ---------------------------------------------------------------------------
# A sub-tree that holds itself between ( and ). A thousand levels match in
# every run type; a million cannot be matched on the stack: the run says so
# once, in the form of the code file errors, and writes nothing.
home=$tmp
syn=NEST.syn
cat > "$tmp/etc/NEST.syn" <<'EOF'
__DEF_STR__ __ID__
<1,8>
[1,8]abcdefghijklmnopqrstuvwxyz

__DEF_SUB_PATH__ __GROUP__
10 :open | (
10 :inner | __GROUP__
10 :close | )
01 :leaf | __ID__

__DEF_PATH__ __TOP__
1 :group | __GROUP__
  :end | ;
EOF
# A tree without translation part is written as matched. The listing has
# an open row, a close row and an end row per level (the inner step matched
# no text of its own), the leaf and its end row, and for the top tree the
# row naming its first tree, the ";" row and the end row.
d=1000
p=$in/nest
{ rep '(' $d; printf 'x'; rep ')' $d; printf ' ;\n'; } > "$p.code"
cp "$p.code" "$p.R"
{ printf '\n'; head -c -1 "$p.code"; } > "$p.T"
printf '### Found code by : __TOP__ | Lines : 1 ~ 1 :\n' > "$p.found"
printf 'rows %d\nP/__GROUP__ %d\nP/__TOP__ 3\nlast %d\tP\t\t\t1\t__TOP__\t\t\t1\n' \
  $((3 * d + 5)) $((3 * d + 2)) $((3 * d + 5)) > "$p.C"
check_types nest-1000 $((60 * slow)) "$p.code" "$p" "C T R F"

d=1000000
{ rep '(' $d; printf 'x'; rep ')' $d; printf ' ;\n'; } > "$p.code"
for t in C T R F; do
  run "nest-1000000 -$t" $((60 * slow)) "$t" "$p.code" yes 1 || continue
  tail -n +5 "$stdout" > "$log/said"
  if ! { [ "$(wc -l < "$log/said")" = 4 ] && [ "$(sed -n 1p "$log/said")" = "" ] &&
         [ "$(sed -n 2p "$log/said")" = '!!! Code file ERROR !!!' ] &&
         sed -n 3p "$log/said" | grep -Eqx '\|1\| Line 1 : "\({1,110}"<<<' &&
         [ "$(sed -n 4p "$log/said")" = '|2| The code is nested too deeply to be matched !' ]; }; then
    fail "nest-1000000 -$t: $(head -c 600 "$log/said")"
  fi
  [ -s "$result" ] && fail "nest-1000000 -$t: wrote into the output file"
done
rm -f "$p".*

# ---------------------------------------------------------------------------
# A syntax file of 30,000 sub-path trees, each a word of its own and a name
# translated into another word, and one path that may begin with the first
# of them or any tenth one (3,001 alternatives). The code uses the first,
# the last and two in between, and ends with a line that none of them takes.
# Every character of that line is tried against every alternative: a
# sub-tree attempt must walk its own first steps only, not those of all
# 30,000 trees.
n=30000
syn=MANY.syn
awk -v n=$n 'BEGIN {
  print "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n"
  for (i = 1; i <= n; i++)
    print "__DEF_SUB_PATH__ __K" i "__\n1 :kw | k" i ":\n  :name / __ID__\n-----\n1 :kw | v" i "\n  :name / __ID__\n"
  print "__DEF_PATH__ __TOP__\n1 | __K1__"
  for (i = 10; i <= n; i += 10) print "  + __K" i "__"
}' > "$tmp/etc/MANY.syn"
p=$in/many
printf 'k1: alpha\nk30000: omega\n  k15000: mid k29990: zeta\nk30001: none of these is a key\n' > "$p.code"
printf 'v1 alpha\nv30000 omega\n  v15000 mid v29990 zeta\nk30001: none of these is a key\n' > "$p.R"
printf '\nv1 alpha\nv30000 omega\n  v15000 mid v29990 zeta' > "$p.T"
printf '### Found code by : __TOP__ | Lines : %s :\n' '1 ~ 1' '2 ~ 2' '3 ~ 3' '3 ~ 3' > "$p.found"
printf 'rows 20\nP/__K1__ 3\nP/__K15000__ 3\nP/__K29990__ 3\nP/__K30000__ 3\nP/__TOP__ 8\nlast 20\tP\t\t\t7\t__TOP__\t\t\t16\n' > "$p.C"
check_types many-definitions $((60 * slow)) "$p.code" "$p" "C T R F"

if [ "$failures" != 0 ]; then
  echo "$failures failed checks"
  exit 1
fi
echo "extreme inputs handled in every run type"
