// The questions go to standard output with the hunks, and the answers come
// from standard input, a terminal (checked with the command line). An
// answer is read a byte at a time with read(2), so that nothing is read
// ahead of it, and a signal (Ctrl-C) ends the wait.
#include "review.h"

#include "color.h"
#include "runner.h"
#include "unified_diff.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

const char* HELP = "y - apply this hunk\n"
                   "n - leave this hunk out\n"
                   "a - apply this hunk and the rest of this file's\n"
                   "q - apply no more hunks: this file gets those taken so far, the files after it stay\n";

// One line of input; false at its end (or on an error), with bInterrupted
// when a signal came. The wait is a poll that looks at the signal flag
// every 100 ms, since a signal that came just before a read would not end it.
bool readLine(std::string& line, bool& bInterrupted)
{
    line.clear();
    for (;;) {
        if (stopSignal()) {
            bInterrupted = true;
            return false;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int iReady = poll(&input, 1, 100);
        if (iReady < 0 && errno != EINTR)
            return false;
        if (iReady <= 0)
            continue;
        char c;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !line.empty();
        if (c == '\n')
            return true;
        line += c;
    }
}

}  // namespace

// y, n, a or q; q also at the end of the input, 0 on an interrupt.
char Review::ask(const std::string& path)
{
    for (;;) {
        std::printf("Apply this hunk to %s [y,n,a,q,?]? ", paint(sgr::PATH, path, bColor_).c_str());
        std::fflush(stdout);
        std::string line;
        bool bInterrupted = false;
        if (!readLine(line, bInterrupted)) {
            std::printf("\n");
            return bInterrupted ? 0 : 'q';
        }
        size_t iFirst = line.find_first_not_of(" \t\r");
        char c = iFirst == std::string::npos ? 0 : line[iFirst];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == 'y' || c == 'n' || c == 'a' || c == 'q')
            return c;
        std::fputs(HELP, stdout);
    }
}

std::string Review::file(const std::string& path, const std::string& before, const std::string& after)
{
    LineDiff diff(before, after);
    std::vector<bool> taken(diff.hunkCount(), false);
    bool bAll = false;
    for (size_t i = 0; i < diff.hunkCount() && end_ == End::Going; i++) {
        if (bAll) {
            taken[i] = true;
            continue;
        }
        auto [iFirst, iLast] = diff.changedLines(i);
        std::string lines = iFirst == iLast ? "line " + std::to_string(iFirst)
                                            : "lines " + std::to_string(iFirst) + "-" + std::to_string(iLast);
        // A replace run does not report which tree made a change: the
        // lines it changed are what is known.
        std::printf("\n%s: hunk %zu of %zu, %s\n%s", paint(sgr::PATH, path, bColor_).c_str(), i + 1,
                    diff.hunkCount(), paint(sgr::LINES, lines, bColor_).c_str(),
                    diff.hunkText(i, bColor_).c_str());
        switch (ask(path)) {
        case 'y': taken[i] = true; break;
        case 'a': taken[i] = bAll = true; break;
        case 'q': end_ = End::Quit; break;
        case 0: end_ = End::Interrupted; return before;
        default: break;
        }
    }
    std::fflush(stdout);
    return diff.apply(taken);
}
