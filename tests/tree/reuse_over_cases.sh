#!/usr/bin/env bash
# A worker runs many files one after another from the grammar loaded once,
# bringing the context back between them; whatever a run leaves behind
# shows in the runs after it. So every golden case that runs a code file
# is run again by vorl-tree with one worker (-j 1) over three copies of its
# code file, in each run type, and must give for each copy what a lone
# vorl run gives: the reports under --verbose (the grammar's own messages
# once, as the load prints them), the outputs (mirrored under --out-dir
# for T and C, rewritten in place for R), F's match lines and the exit
# status.
#
# Cases without a code file (most only load a grammar) are left out.
# Those with one that do not fit are skipped and counted: a code file that
# vorl-tree would not run (empty, or a zero byte near its start), a
# grammar that does not load, an environment variable to unset, options
# other than the run type, -E and -O, a syntax name that vorl-tree would
# read as an option or a path. Most cases that have a code file must be
# used, so that skipping cannot quietly empty the test. A run that fails
# ends its worker, so each run type also counts the cases whose first run
# went well, where one worker ran the copies after it.
#   bash reuse_over_cases.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

export vorl vtree repo
cd "$tmp"

# check_case DIR OUT: runs the case in DIR under the scratch directory OUT
# and leaves there a file result ("used", "none" without a code file, or
# "skip: why"), a file fails holding what differed, and a line in went_on
# for each run type whose first run went well.
check_case() {
  local case_dir=$1 out=$2
  local name=${case_dir#"$repo/tests/cases/"}
  local home=$out/home work=$out/work
  mkdir -p "$home" "$work"
  cd "$out" || return
  skip() { echo "skip: $1" > "$out/result"; }
  differs() { printf '%s -%s: %s\n' "$name" "$type" "$1" >> "$out/fails"; }
  subst() { local s=${1//@HOME@/$home}; s=${s//@REPO@/$repo}; printf '%s' "${s//@WORK@/$work}"; }

  [ -d "$case_dir/etc" ] && cp -R "$case_dir/etc" "$home/etc"
  [ -d "$case_dir/work" ] && cp -R "$case_dir/work/." "$work/"
  local path line
  if [ -f "$case_dir/work.repo" ]; then
    while IFS= read -r path || [ -n "$path" ]; do
      [ -n "$path" ] && cp "$repo/$path" "$work/"
    done < "$case_dir/work.repo"
  fi

  # The syntax name and the code file, read as vorl reads its arguments.
  local args=(x.code) syn=VORL.syn code= other= i
  if [ -f "$case_dir/args" ]; then
    args=()
    while IFS= read -r line || [ -n "$line" ]; do
      args+=("$(subst "$line")")
    done < "$case_dir/args"
  fi
  for ((i = 0; i < ${#args[@]}; i++)); do
    case ${args[i]} in
      -[CcTtRrFf]) ;;
      -[Ee]) i=$((i + 1)); syn=${args[i]-}; [ "$i" -lt "${#args[@]}" ] || other=y ;;
      -[Oo]) i=$((i + 1)); [ "$i" -lt "${#args[@]}" ] || other=y ;;
      -*) other=y ;;
      *) code=${args[i]} ;;
    esac
  done
  [ -n "$code" ] || { echo "none" > "$out/result"; return; }
  case $code in /*) ;; *) code=$work/$code ;; esac
  [ -f "$code" ] || { echo "none" > "$out/result"; return; }
  [ -z "$other" ] || { skip "options other than the run type, -E and -O"; return; }
  [ -s "$code" ] || { skip "an empty code file"; return; }
  [ "$(head -c 4096 "$code" | tr -d '\0' | wc -c)" = "$(head -c 4096 "$code" | wc -c)" ] ||
    { skip "a zero byte in the code file"; return; }
  case $syn in -* | */*) skip "a syntax name vorl-tree reads otherwise"; return ;; esac

  export VORL_HOME=$home
  if [ -f "$case_dir/env" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      case $line in
        "") ;;
        *=*) export "${line%%=*}=$(subst "${line#*=}")" ;;
        *) skip "an environment variable to unset"; return ;;
      esac
    done < "$case_dir/env"
  fi

  # What the grammar's load prints: all that a lone run on a missing file
  # prints but the run lines and the missing file's message, which a run
  # that loaded the grammar ends with. vorl-tree prints it once.
  "$vorl" -E "$syn" missing.code > probe
  if [ "$(tail -n 1 probe)" != "The file missing.code does not exist !" ]; then
    skip "the grammar does not load"
    return
  fi
  tail -n +5 probe | head -n -1 > load
  local load_size
  load_size=$(stat -c %s load)

  local type n p status want got_status
  for type in C T R F; do
    mkdir -p "$out/$type/src" "$out/$type/lone/src"
    cd "$out/$type" || return
    for n in 1 2 3; do cp "$code" "src/$n.code"; done

    # The three lone runs, and the reports vorl-tree must give for them.
    cp ../load expected.err
    want=1
    for n in 1 2 3; do
      p=src/$n.code
      "$vorl" "-$type" -E "$syn" -O "lone/$p" "$p" > report
      status=$?
      tail -n +5 report > tail
      head -c "$load_size" tail | cmp -s - ../load || differs "$p: a lone run does not start with the grammar's messages"
      echo "==> $p <==" >> expected.err
      tail -c +$((load_size + 1)) tail >> expected.err
      if [ "$status" -ne 0 ]; then
        echo "vorl-tree: $p: the run failed (status $status)" >> expected.err
        rm -f "lone/$p"
        want=2
      elif [ "$n" = 1 ]; then
        echo "$type" >> ../went_on
      elif [ "$want" = 1 ]; then
        case $type in
          F) grep -q '^### Found code by : ' tail && want=0 ;;
          R) cmp -s "$p" "lone/$p" || want=0 ;;
          *) [ -s "lone/$p" ] && want=0 ;;
        esac
      fi
    done
    [ "$type" = F ] && rm -rf lone

    # A worker that hangs between files ends the run, and the check fails.
    case $type in
      F) timeout 300 "$vtree" -F -E "$syn" -v -q -j 1 src > got.out 2> got.err ;;
      R) mkdir r && cp -a src r/src
         (cd r && timeout 300 "$vtree" -R -E "$syn" -v -q -j 1 --in-place src) > got.out 2> got.err ;;
      *) timeout 300 "$vtree" "-$type" -E "$syn" -v -q -j 1 --out-dir out src > got.out 2> got.err ;;
    esac
    got_status=$?

    [ "$got_status" = "$want" ] || differs "status $got_status, not $want"
    cmp -s expected.err got.err ||
      differs "reports differ (lone runs, vorl-tree):
$(diff expected.err got.err | head -10)"
    case $type in
      F) sed -n 's/^==> \(.*\) <==$/\1/p; s/^### Found code by : \(.*\) | Lines : \([0-9]*\) ~ \([0-9]*\) :$/:\2-\3: \1/p' \
           expected.err | awk '/^:/ { print path $0; next } { path = $0 }' > expected.out
         cmp -s expected.out got.out ||
           differs "match lines differ (lone runs, vorl-tree):
$(diff expected.out got.out | head -10)" ;;
      R) for n in 1 2 3; do
           p=src/$n.code
           [ -f "lone/$p" ] || cp "$p" "lone/$p"
           cmp -s "lone/$p" "r/$p" ||
             differs "$p rewritten in place is not what vorl -R gives:
$(diff "lone/$p" "r/$p" | head -10)"
         done
         [ -s got.out ] && differs "--in-place printed on standard output" ;;
      *) find lone out -type d -empty -delete 2> /dev/null
         mkdir -p lone out
         diff -r lone out > outputs.diff ||
           differs "outputs differ (lone runs, vorl-tree):
$(head -10 outputs.diff)"
         [ -s got.out ] && differs "printed on standard output: $(head -c 200 got.out)" ;;
    esac
  done
  echo "used" > "$out/result"
}
export -f check_case

# Each case runs in its own scratch directory, as many at a time as there
# are cores: each vorl-tree runs one worker.
find "$repo/tests/cases" -mindepth 2 -maxdepth 2 -type d | sort > cases
[ -s cases ] || fail "no golden cases under $repo/tests/cases"
mkdir case
i=0
while IFS= read -r case_dir; do
  i=$((i + 1))
  printf '%s\0%s\0' "$case_dir" "$tmp/case/$i"
done < cases |
  xargs -0 -n 2 -P "$(nproc)" bash -c 'check_case "$1" "$2" > "$2.log" 2>&1' _

total=0 used=0 none=0
declare -A skipped=() went_on=()
i=0
while IFS= read -r case_dir; do
  i=$((i + 1)) total=$((total + 1))
  out=$tmp/case/$i
  result=$(cat "$out/result" 2> /dev/null)
  case $result in
    used) used=$((used + 1))
          for type in $(cat "$out/went_on" 2> /dev/null); do
            went_on[$type]=$((${went_on[$type]:-0} + 1))
          done ;;
    none) none=$((none + 1)) ;;
    "skip: "*) why=${result#skip: }; skipped[$why]=$((${skipped[$why]:-0} + 1)) ;;
    *) fail "${case_dir#"$repo/tests/cases/"}: the check stopped: $(head -c 400 "$out.log")" ;;
  esac
  if [ -s "$out/fails" ]; then
    fail "$(cat "$out/fails")"
  fi
done < cases

with_code=$((total - none))
echo "$total cases, $none without a code file; of the $with_code with one:"
for type in C T R F; do
  echo "  -$type: $used used, ${went_on[$type]:-0} of them with the first run going well"
done
for why in "${!skipped[@]}"; do
  echo "  skipped, $why: ${skipped[$why]}"
done | sort
[ "$used" -gt 0 ] && [ $((used * 2)) -ge "$with_code" ] ||
  fail "only $used of the $with_code cases with a code file were used"
finish
