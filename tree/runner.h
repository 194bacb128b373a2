// Running vorl's second half over many files: at most N forked workers,
// each starting from the grammar that the parent loaded and running one
// file after another.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CVorGrammar;

struct RunResult {
    bool bOk = false;         // the run ended with status 0
    bool bTimedOut = false;
    int iExitStatus = -1;     // when it exited
    int iSignal = 0;          // when a signal ended it
    std::string report;       // what the run printed on standard output
    std::string output;       // the output file (run types C, T, R)
    bool bHasOutput = false;
    std::string error;        // why the run could not be started or read
    std::string input;        // with RunSettings::bKeepInput: the file as it
    bool bHasInput = false;   // was when its run was handed out
    std::string edits;        // with RunSettings::bEdits: R's edits, a JSON line each
};

struct RunSettings {
    char cRunType = 'F';
    unsigned iJobs = 1;
    double dTimeout = 0;      // seconds, 0 for none
    std::string tempDir;      // private directory for the output files
    // Read each file just before its run is handed out, so that what the
    // run read can be told from what the file holds later (R).
    bool bKeepInput = false;
    // What a run that crashed or timed out printed is read only to be
    // shown (--verbose): it may be huge, and reading it costs the parent
    // the time that a limit on processor time counts.
    bool bShowFailedReports = false;
    // R: each run also gives its edits (--json).
    bool bEdits = false;
};

// Calls onDone(i, result) as each run ends, in any order, and onIdle while
// it waits (at least every 200 ms), so that a progress line can move; once
// stopWanted says so, no more files are run. Returns the signal that
// stopped the runs early (the workers are killed then), or 0.
int runFiles(const CVorGrammar& grammar, const RunSettings& settings, const std::vector<std::string>& paths,
             const std::function<void(size_t, RunResult&)>& onDone, const std::function<void()>& onIdle,
             const std::function<bool()>& stopWanted);

// One line that says why a run failed: "the run failed (status 1)", "timed
// out after 2 s", "the run crashed (signal 11)"; with bWithMessage, a run
// that failed is followed by the message it failed with (its first error,
// or its last line), for when its report is not shown.
std::string describeFailure(const RunResult& result, double dTimeout, bool bWithMessage);

// Interrupting signals (SIGINT, SIGTERM, SIGHUP, SIGPIPE) stop the runs
// instead of ending vorl-tree at once, so that the workers are ended and
// the private directory removed; the caller then ends with the signal.
void catchStopSignals();
// The interrupting signal caught so far, or 0.
int stopSignal();
// A worker's signals as a lone vorl run has them.
void resetStopSignals();
