// Finding the files to run: walking directories, the filters, the shard,
// and the reasons a file is skipped.
#pragma once

#include <string>
#include <vector>

struct TreeOptions;

enum class SkipReason { None, SymLink, BadLink, NotRegular, Empty, Binary, TooLarge };

struct TreeFile {
    std::string path;
    SkipReason skip = SkipReason::None;
};

struct WalkResult {
    std::vector<TreeFile> files;      // sorted by path, no path twice
    std::vector<std::string> errors;  // one message for each path that could not be read
};

const char* skipReasonText(SkipReason reason);

// Reads the paths of --files-from, --files0-from and of "-" in the
// arguments: one a line, or with bNulSeparated each ended by a zero byte.
// False, with error saying why, when the list cannot be read or a list of
// lines holds a zero byte.
bool readPathList(const std::string& source, bool bNulSeparated, std::vector<std::string>& paths,
                  std::string& error);

WalkResult collectFiles(const TreeOptions& opts, const std::vector<std::string>& roots);

// The shard (0 .. iShards-1) that a path belongs to.
unsigned shardOfPath(const std::string& path, unsigned iShards);
