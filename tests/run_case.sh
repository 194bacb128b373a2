#!/usr/bin/env bash
# Runs one end-to-end case of vorl and compares what it did with what the
# case expects.
#
# Most cases only load a syntax file with the usual arguments; such a case
# is its etc/ and the lines it expects after the four run lines. A case
# directory holds:
#   args         optional: the arguments, one per line (an empty file means
#                none); without it the one argument is x.code
#   etc/         syntax files, placed under a fresh VORL_HOME/etc
#   work/        files copied into the directory vorl runs in (code files)
#   work.repo    optional: files of the repository (paths relative to it,
#                one per line) copied into that directory as well, so that
#                a case can run the shipped examples without copies of them
#   env          optional: NAME=VALUE to set, -NAME to unset, one per line
#   stdout       the exact expected standard output, or instead
#   stdout.tail  the expected standard output after the run lines that the
#                usual arguments print ("Run type : Compiler", the syntax
#                file VORL.syn, the code file x.code, the output file
#                out.vorl); only for a case without args
#   status       optional: the expected exit status (default 0)
#   expected/    optional: files that must exist in the run directory
#                afterwards, byte for byte
#   absent       optional: names of files that must not exist afterwards
# With VORL_CASE_KEEP set to a directory, what the run left (its directory,
# standard output with the placeholders put back, exit status) is copied
# there too, for tests that compare two runs of a case.
# In args, env and the expected output, @HOME@ stands for the VORL_HOME of
# the run and @WORK@ for the run directory; in args and env, @REPO@ for the
# repository (so that a case can use the shipped example grammar).
set -u
vorl=$1
case_dir=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
home="$tmp/home"
work="$tmp/work"
mkdir -p "$home" "$work"
[ -d "$case_dir/etc" ] && cp -R "$case_dir/etc" "$home/etc"
[ -d "$case_dir/work" ] && cp -R "$case_dir/work/." "$work/"

repo=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$case_dir/work.repo" ]; then
  while IFS= read -r path || [ -n "$path" ]; do
    [ -n "$path" ] && cp "$repo/$path" "$work/"
  done < "$case_dir/work.repo"
fi
subst() { local s=${1//@HOME@/$home}; s=${s//@REPO@/$repo}; printf '%s' "${s//@WORK@/$work}"; }

# The usual arguments and the run lines vorl prints for them.
default_args=(x.code)
default_run_lines='Run type : Compiler
Syntax file : VORL.syn
code file : x.code
Output file : out.vorl
'

# The expected output, whole: a tail gets the usual run lines in front.
if [ -f "$case_dir/stdout.tail" ]; then
  if [ -f "$case_dir/stdout" ] || [ -f "$case_dir/args" ]; then
    echo "stdout.tail goes with the usual arguments: the case may have neither stdout nor args"
    exit 1
  fi
  { printf '%s' "$default_run_lines"; cat "$case_dir/stdout.tail"; } > "$tmp/expected"
elif [ -f "$case_dir/stdout" ]; then
  cp "$case_dir/stdout" "$tmp/expected"
else
  echo "the case has neither stdout nor stdout.tail"
  exit 1
fi

args=("${default_args[@]}")
if [ -f "$case_dir/args" ]; then
  args=()
  while IFS= read -r line || [ -n "$line" ]; do
    args+=("$(subst "$line")")
  done < "$case_dir/args"
fi

export VORL_HOME="$home"
if [ -f "$case_dir/env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "") ;;
      -*) unset "${line#-}" ;;
      *=*) export "${line%%=*}=$(subst "${line#*=}")" ;;
    esac
  done < "$case_dir/env"
fi

(cd "$work" && "$vorl" "${args[@]+"${args[@]}"}") > "$tmp/stdout.raw"
status=$?

# Put the placeholders back so that the expected output does not depend on
# where the case ran.
LC_ALL=C sed -e "s#$home#@HOME@#g" -e "s#$work#@WORK@#g" "$tmp/stdout.raw" > "$tmp/stdout"

fail=0
expected_status=0
[ -f "$case_dir/status" ] && expected_status=$(tr -d ' \n' < "$case_dir/status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  fail=1
fi
if ! cmp -s "$tmp/stdout" "$tmp/expected"; then
  echo "standard output differs (expected, actual):"
  diff -u --label expected --label actual "$tmp/expected" "$tmp/stdout" | head -60
  fail=1
fi
if [ -d "$case_dir/expected" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case_dir/expected/"}
    if [ ! -f "$work/$rel" ]; then
      echo "missing output file $rel"
      fail=1
    elif ! cmp -s "$f" "$work/$rel"; then
      echo "output file $rel differs (expected, actual):"
      diff -u "$f" "$work/$rel" | head -60
      fail=1
    fi
  done < <(find "$case_dir/expected" -type f -print0)
fi
if [ -n "${VORL_CASE_KEEP:-}" ]; then
  mkdir -p "$VORL_CASE_KEEP"
  cp -R "$work" "$VORL_CASE_KEEP/work"
  cp "$tmp/stdout" "$VORL_CASE_KEEP/stdout"
  echo "$status" > "$VORL_CASE_KEEP/status"
fi
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r name || [ -n "$name" ]; do
    [ -n "$name" ] && [ -e "$work/$name" ] && { echo "file $name should not exist"; fail=1; }
  done < "$case_dir/absent"
fi
exit $fail
