#!/usr/bin/env bash
# Nesting under the stack limit of the run: a tree that holds itself,
# ( N :s @CAN_SKIP | itself ), on 20,000 "(" then 20,000 ")" must end with
# the message about too deep nesting, said once, under a lowered limit
# (4 MB, 2 MB) as under an unlimited stack, in every run type; never with a
# crash or a sanitizer report. Shallow nesting under the same limits, and
# nesting deeper than a fixed 4 MB would allow under a raised limit, give
# the normal result.
#   bash stack_limit_nesting.sh <vorl> <repo root> <build dir>
set -u
export LC_ALL=C
vorl=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/etc" "$tmp/run"
stdout=$tmp/stdout
stderr=$tmp/stderr
result=$tmp/run/out

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cat > "$tmp/etc/NEST.syn" <<'EOF'
__DEF_PATH__ __NEST__
1 :open | (
N :s @CAN_SKIP | __NEST__
1 :close | )
EOF

# rep TEXT N: TEXT N times, without line feeds.
rep() { yes "$1" | head -n "$2" | tr -d '\n'; }

# nest_code D: "()" on line 1, then D levels of nesting on line 2.
nest_code() {
  { printf '()\n'; rep '(' "$1"; rep ')' "$1"; printf '\n'; } > "$tmp/code"
}

# run LABEL LIMIT TYPE: runs vorl on $tmp/code under the stack limit LIMIT
# (in KB, or "unlimited"), set in a subshell. False when the run crashed,
# hung or wrote on stderr; 2 when the limit cannot be set here.
run() {
  local label=$1 limit=$2 type=$3
  rm -f "$result"
  (ulimit -s "$limit" 2> /dev/null || exit 199
   cd "$tmp/run" && VORL_HOME=$tmp exec timeout 120 "$vorl" "-$type" -E NEST.syn -O out "$tmp/code") \
    > "$stdout" 2> "$stderr"
  status=$?
  if [ "$status" = 199 ]; then
    return 2
  elif [ "$status" = 124 ]; then
    fail "$label: still running after 120 s"
    return 1
  elif [ "$status" -ge 128 ]; then
    fail "$label: killed by signal $((status - 128)) $(head -c 600 "$stderr")"
    return 1
  elif [ -s "$stderr" ]; then
    fail "$label: wrote on stderr: $(head -c 600 "$stderr")"
    return 1
  fi
  return 0
}

# The message of the code file errors, at the "(" under the cursor on line
# 2 when the guard stops: the excerpt is the last 110 bytes read, all "(".
# The run fails: exit status 1.
too_deep() {
  local label="$1 ulimit -s $2 -$3" said
  run "$label" "$2" "$3"
  case $? in 1) return ;; 2) echo "SKIP: $label: the limit cannot be set here"; return ;; esac
  said=$(printf '\n!!! Code file ERROR !!!\n|1| Line 2 : "%s"<<<\n|2| The code is nested too deeply to be matched !' \
    "$(rep '(' 110)")
  # Find has shown the match on line 1 before it; the others show nothing
  # of line 1 (its match comes with no pass code in front of it).
  [ "$3" = F ] && said=$(printf '\n%s\n### Found code by : __NEST__ | Lines : 1 ~ 1 :\n%s\n()\n%s' \
    "$(rep - 68)" "$(rep - 68)" "$said")
  if [ "$(tail -n +5 "$stdout")" != "$said" ]; then
    fail "$label: printed $(tail -n +5 "$stdout" | head -c 600)"
  fi
  [ "$status" = 1 ] || fail "$label: exit status $status, not 1"
  # C, T and R leave the output file empty; F never makes one.
  if [ "$3" = F ]; then
    [ -e "$result" ] && fail "$label: Find made an output file"
  elif [ ! -f "$result" ] || [ -s "$result" ]; then
    fail "$label: the output file is missing or not empty"
  fi
}

# What a run on nest_code D writes when it matches: T and R the code as it
# is (a tree without translation part is written as matched), T each match
# on a line of its own after an empty one; F one block per line; C an open,
# a close and an end row per level, the last the end of line 2's outermost
# level, group 2, whose first row is row 4.
matched() {
  local label="$1 ulimit -s $2 -$3" d=$4 want
  run "$label" "$2" "$3"
  case $? in 1) return ;; 2) echo "SKIP: $label: the limit cannot be set here"; return ;; esac
  [ "$status" = 0 ] || fail "$label: exit status $status, not 0"
  if grep -q 'ERROR !!!\|WARNING !!!\|warning !!!' "$stdout"; then
    fail "$label: $(grep -m 1 -A 2 'ERROR !!!\|WARNING !!!\|warning !!!' "$stdout" | head -c 600)"
  fi
  case $3 in
    C) want=$(printf 'rows %d open %d close %d\nlast %d\tP\t\t\t2\t__NEST__\t\t\t4' \
              $((3 * (d + 1))) $((d + 1)) $((d + 1)) $((3 * (d + 1))))
       [ "$(awk -F'\t' '$8 == "open" && $9 == "(" { o++ } $8 == "close" && $9 == ")" { c++ } { last = $0 }
                       END { printf "rows %d open %d close %d\nlast %s", NR, o, c, last }' "$result")" = "$want" ] ||
         fail "$label: the listing is not one of $d levels: $(tail -n 2 "$result" | head -c 300)" ;;
    T) { printf '\n()\n'; rep '(' "$d"; rep ')' "$d"; } | cmp -s - "$result" ||
         fail "$label: the translation differs: $(head -c 300 "$result")" ;;
    R) cmp -s "$tmp/code" "$result" || fail "$label: the replaced code differs: $(head -c 300 "$result")" ;;
    F) want=$(printf '### Found code by : __NEST__ | Lines : %s :\n' '1 ~ 1' '2 ~ 2')
       [ "$(grep '^### Found' "$stdout")" = "$want" ] ||
         fail "$label: found $(grep '^### Found' "$stdout" | head -c 300)"
       [ -e "$result" ] && fail "$label: Find made an output file" ;;
  esac
}

for limit in 4096 2048; do
  nest_code 20000
  for t in C T R F; do too_deep deep "$limit" "$t"; done
  nest_code 100
  for t in C T R F; do matched shallow "$limit" "$t" 100; done
done

# Without a limit the guard keeps its fixed share of 4 MB, which 20,000
# levels exceed in every build.
nest_code 20000
for t in C T R F; do too_deep deep unlimited "$t"; done

# Under 64 MB the share is 32 MB: 5,000 levels need more than 4 MB, yet
# less than half of 32 MB, in the sanitizer build too.
nest_code 5000
for t in C T R F; do matched raised 65536 "$t" 5000; done

if [ "$failures" != 0 ]; then
  echo "$failures failed checks"
  exit 1
fi
echo "nesting is bounded by the stack limit in every run type"
