#!/usr/bin/env bash
# Times a run of an already loaded grammar over a tiny text in memory, with
# the library: the shipped example grammar, loaded once, runs find (and
# then translate) over one line, many times over; prints the microseconds
# per run, as the median of five batches.
#
#   bash bench/api.sh [build-dir]      (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ -f "$build/libvorlgrammar.so" ] || { echo "build the library first: cmake -S . -B build && cmake --build build"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/tiny.cpp" <<'CPP'
#include "vorl.h"
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <vector>
int main(int argc, char** argv)
{
    vorl::Grammar grammar;
    if (argc < 2 || !grammar.loadFile(argv[1]))
        return 1;
    // The pass code of T is a message: it goes nowhere here.
    FILE* pQuiet = std::fopen("/dev/null", "w");
    vorl::Run run(grammar, pQuiet);
    const std::string sText = "x := 1\n";
    const int iRuns = argc > 2 ? std::atoi(argv[2]) : 20000;
    for (const char* szWhat : {"find", "translate"}) {
        std::vector<double> batches;
        for (int b = 0; b < 5; b++) {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < iRuns; i++) {
                std::vector<vorl::Match> found;
                std::string sOut;
                bool bOk = szWhat[0] == 'f' ? run.find(sText, found) : run.translate(sText, sOut);
                if (!bOk)
                    return 1;
            }
            auto t1 = std::chrono::steady_clock::now();
            batches.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / iRuns);
        }
        std::sort(batches.begin(), batches.end());
        std::printf("%-9s over one line: %.1f us per run (median of 5 batches of %d)\n", szWhat, batches[2], iRuns);
    }
    return 0;
}
CPP
g++ -std=c++17 -O2 -g -I"$root/include" "$tmp/tiny.cpp" -o "$tmp/tiny" -L"$build" -lvorlgrammar -lvorlarena \
    -Wl,-rpath,"$build"
"$tmp/tiny" "$root/etc/VORL.syn" ${VORL_API_RUNS:-}
