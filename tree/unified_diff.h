// A unified diff of one file, in the form patch -p1 and git apply take
// from the directory the names are relative to, and its hunks one by one for a
// review that takes some of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Empty when before and after are equal; name is the file's name as
// DiffNames gives it. With bColor the lines carry terminal colours.
std::string unifiedDiff(const std::string& name, const std::string& before, const std::string& after,
                        bool bColor = false);

// The line edits from before to after, cut into hunks as diff -u cuts them.
class LineDiff {
public:
    LineDiff(const std::string& before, const std::string& after);
    size_t hunkCount() const { return hunks_.size(); }
    // "@@ -a,b +c,d @@" and the hunk's lines.
    std::string hunkText(size_t iHunk, bool bColor) const;
    // The lines of before (first, last; from 1) that the hunk changes, its
    // context left out; a hunk that only adds names the line it follows.
    std::pair<size_t, size_t> changedLines(size_t iHunk) const;
    // before with the hunks marked true in accepted changed as in after.
    std::string apply(const std::vector<bool>& accepted) const;

private:
    struct Edit {
        std::string line;  // with its line feed, if it has one
        int type;          // -1 taken out, 0 common, 1 put in
    };
    struct Hunk {
        size_t iFrom, iTo;    // edits
        size_t iOld, iNew;    // lines of before and after ahead of the hunk
    };
    std::vector<Edit> edits_;
    std::vector<Hunk> hunks_;
};
