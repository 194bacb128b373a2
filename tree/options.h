// The command line of vorl-tree.
#pragma once

#include <string>
#include <vector>

struct TreeOptions {
    char cRunType = 0;
    std::string synName;
    std::vector<std::string> paths;
    std::string filesFrom;
    std::string files0From;  // --files0-from: a list of names each ended by a NUL
    bool bStdinNul = false;  // -0: the list on standard input is NUL-separated
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    bool bHidden = false;
    bool bFollow = false;
    bool bNoIgnore = false;  // walk what git ignores too
    bool bBlocks = false;
    bool bJson = false;
    bool bCount = false;
    bool bNull = false;  // F: a NUL after each path, as grep -Z
    bool bListFiles = false;  // -l: only the names of the files matched or changed
    bool bInPlace = false;
    bool bInteractive = false;  // R: ask about each hunk, write those taken
    bool bVerbose = false;
    std::string color = "auto";  // --color: auto, always or never
    bool bColorOut = false;      // colours on standard output, from color
    bool bColorErr = false;      // and on standard error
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
