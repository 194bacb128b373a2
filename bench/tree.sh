#!/usr/bin/env bash
# vorl-tree over a real tree: F with the C search grammar (etc/CFIND.syn)
# over every non-empty C header under /usr/include (or the directory given),
#   tree      vorl-tree walking the directory, -j N
#   concat    the same bytes concatenated into a few files, run the same way
#   perfile   find ... | xargs -P N vorl -F, one process per file
# timed with hyperfine when it is installed, else with repeated runs of
# /usr/bin/time (the best of the runs). Prints the times and the ratios
# tree/concat (target at most 2), perfile/tree (target at least 5) and the
# overhead per file, (tree - concat) * N / files (target under 1 ms).
#
#   bash bench/tree.sh [build-dir] [directory] [jobs]   (default: build /usr/include nproc)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
dir=${2:-/usr/include}
jobs=${3:-$(nproc)}
runs=${RUNS:-3}
[ -x "$build/vorl-tree" ] || { echo "build first: cmake -S . -B build && cmake --build build"; exit 1; }
export VORL_HOME=$root LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# What vorl-tree runs: regular, non-empty *.h files, hidden names left out.
find "$dir" -name '.*' -prune -o -type f -name '*.h' -size +0 -print | sort > "$tmp/list"
files=$(wc -l < "$tmp/list")
bytes=$(tr '\n' '\0' < "$tmp/list" | du -cb --files0-from=- | tail -1 | cut -f1)

# The same bytes in as many files as there are jobs, each under the limit.
mkdir "$tmp/concat"
parts=$(( (bytes / 40000000 + 1) > jobs ? bytes / 40000000 + 1 : jobs ))
split -n "l/$parts" "$tmp/list" "$tmp/part."
i=0
for part in "$tmp"/part.*; do
  tr '\n' '\0' < "$part" | xargs -0 cat > "$tmp/concat/$i.h"
  i=$((i + 1))
done

tree_cmd="$build/vorl-tree -F -E CFIND.syn -q -j $jobs --include '*.h' $dir"
concat_cmd="$build/vorl-tree -F -E CFIND.syn -q -j $jobs $tmp/concat"
perfile_cmd="tr '\\n' '\\0' < $tmp/list | xargs -0 -n 1 -P $jobs $build/vorl -F -E CFIND.syn"

# The tree and the files one by one find the same matches.
eval "$tree_cmd" > "$tmp/tree.out" || true
n_tree=$(wc -l < "$tmp/tree.out")
n_perfile=$(eval "$perfile_cmd" | grep -c '^### Found code by : ' || true)

# seconds LABEL COMMAND: the time of the command, output thrown away.
seconds() {
  if command -v hyperfine > /dev/null; then
    hyperfine -i -w 1 -r "$runs" --export-json "$tmp/$1.json" "$2 > /dev/null" > /dev/null 2>&1
    python3 -c "import json,sys; print('%.3f' % json.load(open(sys.argv[1]))['results'][0]['mean'])" "$tmp/$1.json"
  else
    local best=
    for _ in $(seq "$runs"); do
      /usr/bin/time -f %e -o "$tmp/time" bash -c "$2 > /dev/null" || true
      t=$(cat "$tmp/time")
      best=$(python3 -c "import sys; a=sys.argv[1]; print(min(float(a), float(sys.argv[2])) if a else sys.argv[2])" "$best" "$t")
    done
    echo "$best"
  fi
}

t_tree=$(seconds tree "$tree_cmd")
t_concat=$(seconds concat "$concat_cmd")
t_perfile=$(seconds perfile "$perfile_cmd")

echo "files $files, bytes $bytes, jobs $jobs, matches: tree $n_tree, one process per file $n_perfile"
printf '%-28s %8s\n' run seconds
printf '%-28s %8s\n' "tree (vorl-tree)" "$t_tree" "concatenated ($i files)" "$t_concat" \
  "one process per file" "$t_perfile"
python3 - "$t_tree" "$t_concat" "$t_perfile" "$files" "$jobs" <<'PY'
import sys
tree, concat, perfile, files, jobs = map(float, sys.argv[1:])
print('tree / concatenated      %6.2f   (target <= 2)' % (tree / concat))
print('one per file / tree      %6.2f   (target >= 5)' % (perfile / tree))
print('overhead per file (ms)   %6.3f   (target < 1)' % ((tree - concat) * jobs / files * 1000))
PY
