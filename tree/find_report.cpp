// vorl prints each match of run type F as a block:
//   "\n" RULE "\n### Found code by : NAME | Lines : A ~ B :\n" RULE "\n" TEXT "\n"
// where RULE is a row of 68 dashes. Blocks are cut at the start of the next
// heading; the text found there is what vorl showed.
#include "find_report.h"

#include "color.h"

#include "json_bytes.h"

#include <algorithm>
#include <cstring>

namespace {

const std::string RULE(68, '-');
const std::string HEAD_START = "\n" + RULE + "\n### Found code by : ";
const std::string_view LINES_MARK = " | Lines : ";

// Reads a number and then the text after it; false when either is missing.
bool readNumber(std::string_view& rest, unsigned& iNumber, std::string_view after)
{
    size_t iDigits = 0;
    unsigned long iValue = 0;
    while (iDigits < rest.size() && rest[iDigits] >= '0' && rest[iDigits] <= '9')
        iValue = iValue * 10 + static_cast<unsigned long>(rest[iDigits++] - '0');
    if (iDigits == 0 || rest.substr(iDigits, after.size()) != after)
        return false;
    iNumber = static_cast<unsigned>(iValue);
    rest.remove_prefix(iDigits + after.size());
    return true;
}

// Reads "NAME | Lines : A ~ B :\n" RULE "\n" at iPos; on success iPos is the
// first byte of the text.
bool readHeading(const std::string& report, size_t& iPos, FoundMatch& match)
{
    size_t iEol = report.find('\n', iPos);
    if (iEol == std::string::npos)
        return false;
    std::string_view line(report.data() + iPos, iEol - iPos);
    size_t iMark = line.rfind(LINES_MARK);
    if (iMark == std::string_view::npos)
        return false;
    match.tree = line.substr(0, iMark);
    std::string_view rest = line.substr(iMark + LINES_MARK.size());
    if (!readNumber(rest, match.iFirst, " ~ ") || !readNumber(rest, match.iLast, " :") || !rest.empty())
        return false;
    iPos = iEol + 1;
    if (report.compare(iPos, RULE.size() + 1, RULE + "\n") != 0)
        return false;
    iPos += RULE.size() + 1;
    return true;
}

// The text of a file with vorl's line ends (\r\n and \r become \n, the text
// ends at a zero byte and with a line feed), and for each of its bytes the
// offset of the byte it came from.
struct NormalText {
    std::string text;
    std::vector<size_t> origin;  // one more entry than text: the end
};

NormalText normalise(const std::string& bytes)
{
    NormalText n;
    size_t i = 0;
    while (i < bytes.size() && bytes[i] != 0) {
        n.origin.push_back(i);
        if (bytes[i] == '\r') {
            n.text += '\n';
            i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        n.text += bytes[i++];
    }
    n.origin.push_back(i);
    return n;
}

// Offsets of the start of every line of the normalised text.
std::vector<size_t> lineStarts(const std::string& text)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    return starts;
}

// Where a match lies in the normalised text: it begins on its first line
// at or after the end of the match before it, and ends on its last line;
// within that, the text vorl showed decides.
std::pair<size_t, size_t> locate(const NormalText& n, const std::vector<size_t>& starts, const FoundMatch& m,
                                 size_t iFrom)
{
    auto lineStart = [&](unsigned iLine) {
        return iLine >= 1 && iLine <= starts.size() ? starts[iLine - 1] : n.text.size();
    };
    size_t iLineEnd = m.iLast < starts.size() ? starts[m.iLast] - 1 : n.text.size();
    size_t iBegin = std::max(lineStart(m.iFirst), iFrom);
    std::string_view firstLine = m.text.substr(0, m.text.find('\n'));
    size_t iFound = n.text.find(firstLine, iBegin);
    if (iFound != std::string::npos && iFound < lineStart(m.iFirst + 1))
        iBegin = iFound;
    size_t iEnd = iBegin;
    while (iEnd < n.text.size() && iEnd - iBegin < m.text.size() && n.text[iEnd] == m.text[iEnd - iBegin])
        iEnd++;
    iEnd = std::max(iBegin, std::min(iEnd, iLineEnd));
    return {iBegin, iEnd};
}

}  // namespace

std::vector<FoundMatch> parseFoundBlocks(const std::string& report)
{
    std::vector<FoundMatch> matches;
    size_t iPos = report.find(HEAD_START);
    while (iPos != std::string::npos) {
        iPos += HEAD_START.size();
        FoundMatch match;
        if (!readHeading(report, iPos, match)) {
            iPos = report.find(HEAD_START, iPos);
            continue;
        }
        size_t iNext = report.find("\n" + HEAD_START, iPos);
        size_t iEnd = iNext == std::string::npos ? report.size() : iNext;
        match.text = std::string_view(report).substr(iPos, iEnd - iPos);
        // The line feed vorl writes after the text of the last block.
        if (iNext == std::string::npos && !match.text.empty() && match.text.back() == '\n')
            match.text.remove_suffix(1);
        matches.push_back(std::move(match));
        iPos = iNext == std::string::npos ? iNext : iNext + 1;
    }
    return matches;
}

namespace {

// The path and what follows it: a NUL, or the separator (coloured, with
// the path, when wanted).
std::string pathAndSeparator(const std::string& path, std::string_view separator, const PathStyle& style)
{
    if (style.bNull)
        return paint(sgr::PATH, path, style.bColor) + std::string(1, '\0');
    return paint(sgr::PATH, path, style.bColor) + paint(sgr::SEP, separator, style.bColor);
}

}  // namespace

std::string matchLines(const std::string& path, const std::vector<FoundMatch>& matches, const PathStyle& style)
{
    const std::string head = pathAndSeparator(path, ":", style);
    std::string out;
    for (const FoundMatch& m : matches) {
        std::string lines = std::to_string(m.iFirst) + "-" + std::to_string(m.iLast);
        out += head + paint(sgr::LINES, lines, style.bColor) + paint(sgr::SEP, ":", style.bColor) + " " +
               std::string(m.tree) + "\n";
    }
    return out;
}

std::string matchCount(const std::string& path, size_t iCount, const PathStyle& style)
{
    return pathAndSeparator(path, ":", style) + std::to_string(iCount) + "\n";
}

std::string blocksWithPath(const std::string& path, const std::string& report, const PathStyle& style)
{
    const std::string heading = "\n### Found code by : ";
    const std::string withPath = "\n### " + pathAndSeparator(path, " : ", style) + "Found code by : ";
    std::string out;
    size_t iFrom = 0;
    for (size_t iAt = report.find(heading); iAt != std::string::npos; iAt = report.find(heading, iFrom)) {
        out.append(report, iFrom, iAt - iFrom);
        out += withPath;
        iFrom = iAt + heading.size();
    }
    out.append(report, iFrom, std::string::npos);
    return out;
}

std::string jsonLines(const std::string& path, const std::string& fileBytes, const std::vector<FoundMatch>& matches)
{
    NormalText n = normalise(fileBytes);
    std::vector<size_t> starts = lineStarts(n.text);
    std::string out;
    size_t iFrom = 0;
    for (const FoundMatch& m : matches) {
        auto [iBegin, iEnd] = locate(n, starts, m, iFrom);
        iFrom = iEnd;
        size_t iStart = n.origin[iBegin];
        size_t iStop = n.origin[iEnd];
        nlohmann::json line = {{"first_line", m.iFirst},
                               {"last_line", m.iLast},
                               {"start_byte", iStart},
                               {"end_byte", iStop}};
        setStringField(line, "path", path);
        setStringField(line, "tree", std::string(m.tree));
        setStringField(line, "text", fileBytes.substr(iStart, iStop - iStart));
        out += jsonLine(line);
    }
    return out;
}
