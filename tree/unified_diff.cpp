// The edit script comes from dtl; the hunks (three lines of context, hunks
// closer than twice that joined) and their headings are made here the way
// diff -u makes them, with the "\ No newline at end of file" marker for a
// last line without a line feed.
#include "unified_diff.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <vector>

namespace {

const size_t CONTEXT = 3;

struct Edit {
    const std::string* pLine;
    dtl::edit_t type;
};

// Lines with their line feeds, so that a last line without one differs
// from the same line with one.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t iFrom = 0;
    while (iFrom < text.size()) {
        size_t iEol = text.find('\n', iFrom);
        size_t iTo = iEol == std::string::npos ? text.size() : iEol + 1;
        lines.push_back(text.substr(iFrom, iTo - iFrom));
        iFrom = iTo;
    }
    return lines;
}

// "start,count" as diff -u writes it: an empty range is named by the line
// before it, a range of one line by its line alone.
std::string range(size_t iBefore, size_t iCount)
{
    if (iCount == 1)
        return std::to_string(iBefore + 1);
    return std::to_string(iCount == 0 ? iBefore : iBefore + 1) + "," + std::to_string(iCount);
}

void appendLine(std::string& out, char cMark, const std::string& line)
{
    out += cMark;
    out += line;
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

// One hunk over edits [iFrom, iTo); iOld and iNew count the lines before it.
void appendHunk(std::string& out, const std::vector<Edit>& edits, size_t iFrom, size_t iTo, size_t iOld,
                size_t iNew)
{
    size_t iOldCount = 0, iNewCount = 0;
    for (size_t i = iFrom; i < iTo; i++) {
        iOldCount += edits[i].type != dtl::SES_ADD;
        iNewCount += edits[i].type != dtl::SES_DELETE;
    }
    out += "@@ -" + range(iOld, iOldCount) + " +" + range(iNew, iNewCount) + " @@\n";
    for (size_t i = iFrom; i < iTo; i++) {
        char cMark = edits[i].type == dtl::SES_ADD ? '+' : edits[i].type == dtl::SES_DELETE ? '-' : ' ';
        appendLine(out, cMark, *edits[i].pLine);
    }
}

// The end of the hunk that holds the change at iChange: the next change is
// in it when at most two contexts of common lines lie between them.
size_t hunkEnd(const std::vector<Edit>& edits, size_t iChange)
{
    size_t iLast = iChange;
    for (size_t i = iChange + 1; i < edits.size() && i - iLast - 1 <= 2 * CONTEXT; i++)
        if (edits[i].type != dtl::SES_COMMON)
            iLast = i;
    return std::min(edits.size(), iLast + 1 + CONTEXT);
}

}  // namespace

std::string unifiedDiff(const std::string& path, const std::string& before, const std::string& after)
{
    if (before == after)
        return std::string();
    std::vector<std::string> a = splitLines(before), b = splitLines(after);
    dtl::Diff<std::string, std::vector<std::string>> diff(a, b);
    diff.onHuge();
    diff.compose();
    // getSequence returns a copy: it is kept while edits point into it.
    const auto sequence = diff.getSes().getSequence();
    std::vector<Edit> edits;
    for (const auto& elem : sequence)
        edits.push_back({&elem.first, elem.second.type});
    // patch ends a name with a blank in it only at a tab.
    std::string name = path + (path.find(' ') != std::string::npos ? "\t" : "");
    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    size_t iOld = 0, iNew = 0, i = 0;
    while (i < edits.size()) {
        if (edits[i].type == dtl::SES_COMMON) {
            iOld++, iNew++, i++;
            continue;
        }
        size_t iFrom = i >= CONTEXT ? i - CONTEXT : 0;
        size_t iTo = hunkEnd(edits, i);
        appendHunk(out, edits, iFrom, iTo, iOld - (i - iFrom), iNew - (i - iFrom));
        for (; i < iTo; i++) {
            iOld += edits[i].type != dtl::SES_ADD;
            iNew += edits[i].type != dtl::SES_DELETE;
        }
    }
    return out;
}
