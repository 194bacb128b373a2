// The edit script comes from dtl; the hunks (three lines of context, hunks
// closer than twice that joined) and their headings are made here the way
// diff -u makes them, with the "\ No newline at end of file" marker for a
// last line without a line feed.
#include "unified_diff.h"

#include "color.h"
#include "diff_names.h"

#include <dtl/dtl.hpp>

#include <algorithm>

namespace {

const size_t CONTEXT = 3;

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

// The line feed stays outside the colour, so that a terminal does not
// carry the colour into the next line.
void appendLine(std::string& out, char cMark, const std::string& line, bool bColor)
{
    bool bEol = !line.empty() && line.back() == '\n';
    std::string text = cMark + line.substr(0, line.size() - bEol);
    const char* szCode = cMark == '-' ? sgr::REMOVED : cMark == '+' ? sgr::ADDED : nullptr;
    out += szCode ? paint(szCode, text, bColor) : text;
    out += '\n';
    if (!bEol)
        out += "\\ No newline at end of file\n";
}

}  // namespace

LineDiff::LineDiff(const std::string& before, const std::string& after)
{
    if (before == after)
        return;
    std::vector<std::string> a = splitLines(before), b = splitLines(after);
    dtl::Diff<std::string, std::vector<std::string>> diff(a, b);
    diff.onHuge();
    diff.compose();
    for (const auto& elem : diff.getSes().getSequence())
        edits_.push_back({elem.first, elem.second.type == dtl::SES_ADD ? 1 : elem.second.type == dtl::SES_DELETE ? -1 : 0});
    size_t iOld = 0, iNew = 0, i = 0;
    while (i < edits_.size()) {
        if (edits_[i].type == 0) {
            iOld++, iNew++, i++;
            continue;
        }
        // The hunk that holds the change at i ends CONTEXT lines after its
        // last change; the next change is in it when at most two contexts
        // of common lines lie between them.
        size_t iFrom = i >= CONTEXT ? i - CONTEXT : 0;
        size_t iLast = i;
        for (size_t j = i + 1; j < edits_.size() && j - iLast - 1 <= 2 * CONTEXT; j++)
            if (edits_[j].type != 0)
                iLast = j;
        size_t iTo = std::min(edits_.size(), iLast + 1 + CONTEXT);
        hunks_.push_back({iFrom, iTo, iOld - (i - iFrom), iNew - (i - iFrom)});
        for (; i < iTo; i++) {
            iOld += edits_[i].type != 1;
            iNew += edits_[i].type != -1;
        }
    }
}

std::string LineDiff::hunkText(size_t iHunk, bool bColor) const
{
    const Hunk& h = hunks_[iHunk];
    size_t iOldCount = 0, iNewCount = 0;
    for (size_t i = h.iFrom; i < h.iTo; i++) {
        iOldCount += edits_[i].type != 1;
        iNewCount += edits_[i].type != -1;
    }
    std::string out =
        paint(sgr::HUNK, "@@ -" + range(h.iOld, iOldCount) + " +" + range(h.iNew, iNewCount) + " @@", bColor) + "\n";
    for (size_t i = h.iFrom; i < h.iTo; i++)
        appendLine(out, edits_[i].type == 1 ? '+' : edits_[i].type == -1 ? '-' : ' ', edits_[i].line, bColor);
    return out;
}

std::pair<size_t, size_t> LineDiff::changedLines(size_t iHunk) const
{
    const Hunk& h = hunks_[iHunk];
    size_t iLine = h.iOld, iFirst = 0, iLast = 0;
    for (size_t i = h.iFrom; i < h.iTo; i++) {
        if (edits_[i].type == 1) {
            if (!iFirst)
                iFirst = iLast = std::max<size_t>(iLine, 1);
            continue;
        }
        iLine++;
        if (edits_[i].type == -1) {
            if (!iFirst)
                iFirst = iLine;
            iLast = iLine;
        }
    }
    return {iFirst, iLast};
}

std::string LineDiff::apply(const std::vector<bool>& accepted) const
{
    std::string out;
    size_t iHunk = 0;
    for (size_t i = 0; i < edits_.size(); i++) {
        while (iHunk < hunks_.size() && hunks_[iHunk].iTo <= i)
            iHunk++;
        bool bTake = iHunk < hunks_.size() && hunks_[iHunk].iFrom <= i && iHunk < accepted.size() &&
                     accepted[iHunk];
        if (edits_[i].type == 0 || edits_[i].type == (bTake ? 1 : -1))
            out += edits_[i].line;
    }
    return out;
}

std::string unifiedDiff(const std::string& name, const std::string& before, const std::string& after, bool bColor)
{
    LineDiff diff(before, after);
    if (diff.hunkCount() == 0)
        return std::string();
    std::string out = paint(sgr::HEAD, "--- " + diffHeaderName("a/", name), bColor) + "\n" +
                      paint(sgr::HEAD, "+++ " + diffHeaderName("b/", name), bColor) + "\n";
    for (size_t i = 0; i < diff.hunkCount(); i++)
        out += diff.hunkText(i, bColor);
    return out;
}
