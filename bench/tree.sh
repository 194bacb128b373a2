#!/usr/bin/env bash
# vorl-tree over a real tree: F with the C search grammar (etc/CFIND.syn)
# over every non-empty C header under /usr/include (or the directory given),
#   tree      vorl-tree walking the directory, -j N
#   concat    the same bytes concatenated into a few files, run the same way
#   perfile   find ... | xargs -P N vorl -F, one process per file
# timed with hyperfine when it is installed, else with repeated runs of
# /usr/bin/time (the best of the runs). Prints the wall and the processor
# times (user and system, all processes) and, for both, the ratios
# tree/concat (target at most 2), perfile/tree (target at least 5) and the
# overhead per file, (tree - concat) / files (target under 1 ms). On a
# machine shared with other work the processor times are the steadier.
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
# Counted per process: the processes' outputs interleave in one pipe.
n_perfile=$(tr '\n' '\0' < "$tmp/list" |
  xargs -0 -n 1 -P "$jobs" sh -c '"$0" -F -E CFIND.syn "$1" | grep -c "^### Found code by : "' "$build/vorl" |
  awk '{ n += $1 } END { print n }')

# seconds LABEL COMMAND: "wall cpu", the mean wall time of the command and
# the mean processor time (user and system, children included), in seconds.
seconds() {
  if command -v hyperfine > /dev/null; then
    hyperfine -i -w 1 -r "$runs" --export-json "$tmp/$1.json" "$2 > /dev/null" > /dev/null 2>&1
    python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print('%.3f %.3f' % (r['mean'], r['user'] + r['system']))" "$tmp/$1.json"
  else
    local best=
    for _ in $(seq "$runs"); do
      /usr/bin/time -f '%e %U %S' -o "$tmp/time" bash -c "$2 > /dev/null" || true
      t=$(awk '{ printf "%.3f %.3f", $1, $2 + $3 }' "$tmp/time")
      best=$(python3 -c "import sys; a=sys.argv[1]; print(min(a, sys.argv[2], key=lambda x: float(x.split()[0])) if a else sys.argv[2])" "$best" "$t")
    done
    echo "$best"
  fi
}

read -r w_tree c_tree <<< "$(seconds tree "$tree_cmd")"
read -r w_concat c_concat <<< "$(seconds concat "$concat_cmd")"
read -r w_perfile c_perfile <<< "$(seconds perfile "$perfile_cmd")"

echo "files $files, bytes $bytes, jobs $jobs, matches: tree $n_tree, one process per file $n_perfile"
printf '%-28s %8s %8s\n' run wall_s cpu_s
printf '%-28s %8s %8s\n' "tree (vorl-tree)" "$w_tree" "$c_tree" "concatenated ($i files)" "$w_concat" "$c_concat" \
  "one process per file" "$w_perfile" "$c_perfile"
python3 - "$w_tree" "$w_concat" "$w_perfile" "$c_tree" "$c_concat" "$c_perfile" "$files" <<'PY'
import sys
wt, wc, wp, ct, cc, cp, files = map(float, sys.argv[1:])
print('%-34s %8s %8s' % ('ratio', 'wall', 'cpu'))
print('%-34s %8.2f %8.2f' % ('tree / concatenated (<= 2)', wt / wc, ct / cc))
print('%-34s %8.2f %8.2f' % ('one per file / tree (>= 5)', wp / wt, cp / ct))
print('%-34s %8.3f %8.3f' % ('overhead per file, ms (< 1)', (wt - wc) / files * 1000, (ct - cc) / files * 1000))
PY

