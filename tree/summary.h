// What a run over a tree adds up to: the closing summary, and the progress
// line shown while it runs.
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

struct TreeCounts {
    size_t iSeen = 0;
    size_t iRun = 0;
    size_t iMatched = 0;
    size_t iChanged = 0;
    size_t iSkipped = 0;
    size_t iFailed = 0;
    size_t iMatches = 0;
    size_t iDone = 0;
    std::map<std::string, size_t> skippedBy;
    std::map<std::string, size_t, std::less<>> matchesByTree;
};

// The matches are counted in run type F only, where vorl reports each one.
void printSummary(std::FILE* out, const TreeCounts& counts, char cRunType, double dSeconds);

// A line on standard error that is rewritten in place; only on a terminal.
class ProgressLine {
public:
    // cRunType chooses what the line counts: F the matches, R the files
    // changed, T and C the files that gave an output.
    ProgressLine(bool bWanted, char cRunType);
    void update(const TreeCounts& counts, size_t iTotal);
    // Clears the line before anything else is written to the terminal.
    void clear();

private:
    bool bEnabled_ = false;
    char cRunType_ = 'F';
    bool bShown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
};
