// Run type F: reading the found-code blocks that vorl prints, and writing
// them as grep-like lines, JSON lines, counts or blocks with the path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The tree's name and the text point into the report they were read from:
// a file can have thousands of matches, and nothing needs copies of them.
struct FoundMatch {
    std::string_view tree;
    unsigned iFirst = 0;
    unsigned iLast = 0;
    std::string_view text;  // as vorl shows it (line ends made \n)
};

// How a path is written: ended by a NUL in place of its separator (as
// grep -Z does, for paths that hold ':' or a line feed), and coloured.
struct PathStyle {
    bool bNull = false;
    bool bColor = false;
};

// The matches in the order vorl printed them; they live as long as report.
std::vector<FoundMatch> parseFoundBlocks(const std::string& report);

// Each gives the text to write to standard output.

// "path:first-last: tree", one line a match.
std::string matchLines(const std::string& path, const std::vector<FoundMatch>& matches, const PathStyle& style);

// "path:count".
std::string matchCount(const std::string& path, size_t iCount, const PathStyle& style);

// vorl's report with the path put into the heading of every block:
// "### path : Found code by : ...", or "### path\0Found code by : ..." with
// bNull.
std::string blocksWithPath(const std::string& path, const std::string& report, const PathStyle& style);

// One JSON object a match: path, tree, first and last line, the byte
// offsets of the match in the file as it is on disk, and its text there.
std::string jsonLines(const std::string& path, const std::string& fileBytes, const std::vector<FoundMatch>& matches);
