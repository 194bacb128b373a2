// A worker: a forked process that starts from the grammar the parent
// loaded and runs files one after another, as the parent hands them out.
// Forking once per file cost more than matching a file of the usual size;
// a worker pays it once for many files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CVorGrammar;

// The worker's end of its three channels.
struct WorkerFds {
    int fdJobs = -1;    // reads the index of the next file (a socket); its end ends the worker
    int fdDone = -1;    // writes a DoneFrame as each file ends
    int fdReport = -1;  // becomes standard output: what vorl prints for the file
    int iParent = 0;    // the parent's process id
};

// Written after each run, once what the run printed is in the report file.
struct DoneFrame {
    uint32_t iIndex;
    int32_t iStatus;  // 0 or 1, as a lone vorl run ends
    int32_t bEnds;    // 1: the worker ends now and takes no further file
};

// Where the run of file iIndex leaves its output file.
std::string outputPathFor(const std::string& tempDir, size_t iIndex);
// Where it leaves its edits (R with bEdits), a JSON line each.
std::string editsPathFor(const std::string& tempDir, size_t iIndex);

// Runs files with a run of its own of the grammar until the job channel
// ends, resetting the run between two files. A run that fails ends the
// worker after its frame, as does a run that cannot be brought back:
// nothing is taken on from a run that stopped half way.
[[noreturn]] void runWorker(const CVorGrammar& grammar, char cRunType, bool bEdits,
                            const std::vector<std::string>& paths, const std::string& tempDir, const WorkerFds& fds);
