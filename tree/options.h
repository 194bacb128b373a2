// The command line of vorl-tree.
#pragma once

#include <string>
#include <vector>

struct TreeOptions {
    char cRunType = 0;
    std::string synName;
    std::vector<std::string> paths;
    std::string filesFrom;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    bool bHidden = false;
    bool bFollow = false;
    bool bBlocks = false;
    bool bJson = false;
    bool bCount = false;
    bool bInPlace = false;
    bool bVerbose = false;
    bool bQuiet = false;
    std::string backupSuffix;
    std::string outDir;
    std::string suffix;
    unsigned iJobs = 0;
    double dTimeout = 0;
    unsigned iShard = 0;
    unsigned iShards = 1;
};

// Fills opts from argv. Returns -1 when the run should go on, otherwise the
// exit status to end with (0 after --help, 2 after a bad command line).
int parseTreeOptions(int argc, char** argv, TreeOptions& opts);
