// The summary goes to standard error, so that standard output stays the
// matches, the diff or nothing, ready for the next tool in a pipe.
#include "summary.h"

#include <unistd.h>

// Writes one totals line, then a line of skip reasons only when something was skipped, then one
// line per tree, in the maps' key order.
void printSummary(std::FILE* out, const TreeCounts& c, char cRunType, double dSeconds)
{
    std::fprintf(out, "vorl-tree: %zu files seen, %zu run, %zu matched, %zu changed, %zu skipped, %zu failed, ",
                 c.iSeen, c.iRun, c.iMatched, c.iChanged, c.iSkipped, c.iFailed);
    if (cRunType == 'F')
        std::fprintf(out, "%zu matches, ", c.iMatches);
    std::fprintf(out, "%.2f s\n", dSeconds);
    if (!c.skippedBy.empty()) {
        std::fprintf(out, "vorl-tree: skipped:");
        const char* szSep = " ";
        // The separator changes after the first entry, so two reasons print as "skipped: 2 binary
        // file, 1 empty file".
        for (const auto& [reason, n] : c.skippedBy) {
            std::fprintf(out, "%s%zu %s", szSep, n, reason.c_str());
            szSep = ", ";
        }
        std::fprintf(out, "\n");
    }
    for (const auto& [tree, n] : c.matchesByTree)
        std::fprintf(out, "vorl-tree: %8zu %s\n", n, tree.c_str());
}

// Stays disabled unless standard error is a terminal, so redirected output never gets carriage
// returns or escapes.
ProgressLine::ProgressLine(bool bWanted, char cRunType)
    : bEnabled_(bWanted && isatty(STDERR_FILENO)), cRunType_(cRunType), start_(std::chrono::steady_clock::now()), last_(start_)
{
}

void ProgressLine::update(const TreeCounts& c, size_t iTotal)
{
    if (!bEnabled_)
        return;
    auto now = std::chrono::steady_clock::now();
    // Redraws at most every 100 ms; the first call always draws because bShown_ starts false.
    if (bShown_ && now - last_ < std::chrono::milliseconds(100))
        return;
    last_ = now;
    double dSeconds = std::chrono::duration<double>(now - start_).count();
    // Before any time has passed the rate is 0 rather than a division by zero.
    double dRate = dSeconds > 0 ? c.iDone / dSeconds : 0;
    size_t iCount = cRunType_ == 'F' ? c.iMatches : cRunType_ == 'R' ? c.iChanged : c.iMatched;
    const char* szCounted = cRunType_ == 'F' ? "matches" : cRunType_ == 'R' ? "changed" : "matched";
    // The carriage return and erase-line escape overwrite the previous line in place.
    std::fprintf(stderr, "\r\033[K%zu/%zu files, %zu %s, %zu errors, %.0f files/s", c.iDone, iTotal, iCount,
                 szCounted, c.iFailed, dRate);
    std::fflush(stderr);
    bShown_ = true;
}

void ProgressLine::clear()
{
    if (!bShown_)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    bShown_ = false;
}
