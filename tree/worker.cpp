// The worker's loop. Its standard output is a file the parent reads after
// each run, emptied before the next; the output file of each run goes to
// the private directory under the file's index, as the parent expects.
#include "worker.h"

#include "runner.h"
#include "vorl_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdio_ext.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What a worker may grow by before it ends and a new one takes over. A
// reset gives back the run's pools, but the heap keeps the high-water mark
// of a large file: a new worker starts small again, and at a fork every
// this much memory the cost is nothing.
const long GROWTH_LIMIT_KB = 64 * 1024;

long peakKb()
{
    struct rusage usage;
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

bool readJob(int fd, uint32_t& iIndex)
{
    char* p = reinterpret_cast<char*>(&iIndex);
    size_t iGot = 0;
    while (iGot < sizeof iIndex) {
        ssize_t n = read(fd, p + iGot, sizeof iIndex - iGot);
        if (n > 0)
            iGot += static_cast<size_t>(n);
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// A frame is smaller than a pipe's atomic write, so it arrives whole.
bool sendDone(int fd, uint32_t iIndex, bool bOk, bool bEnds)
{
    DoneFrame frame{iIndex, bOk ? 0 : 1, bEnds ? 1 : 0};
    ssize_t n;
    while ((n = write(fd, &frame, sizeof frame)) < 0 && errno == EINTR) {
    }
    return n == static_cast<ssize_t>(sizeof frame);
}

// R's edits go to a file of their own beside the output; a line that could
// not be written fails the run, as a lost output file does.
struct EditFile {
    FILE* pFile = nullptr;
    bool  bFailed = false;
};

void writeEdit(void* pCaller, const CVorRun::stEdit& edit)
{
    EditFile& f = *static_cast<EditFile*>(pCaller);
    if (!f.bFailed && !writeEditJson(f.pFile, edit))
        f.bFailed = true;
}

// What vorl's main does after loading the grammar.
bool runOne(CVorRun& run, char cRunType, const std::string& path, const std::string& outPath,
            const std::string& editsPath)
{
    if (ftruncate(STDOUT_FILENO, 0) != 0)
        return false;
    EditFile edits;
    if (!editsPath.empty()) {
        edits.pFile = std::fopen(editsPath.c_str(), "w");
        if (!edits.pFile)
            return false;
        run.pOnEdit = writeEdit;
        run.pOnEditCaller = &edits;
    }
    bool bOk = run.compileCodeFile(cRunType, path.c_str(), outPath.c_str());
    bOk = bOk && !run.cAllocFailed;
    if (edits.pFile) {
        run.pOnEdit = nullptr;
        run.pOnEditCaller = nullptr;
        bOk = std::fclose(edits.pFile) == 0 && !edits.bFailed && bOk;
    }
    return std::fflush(stdout) == 0 && bOk;
}

}  // namespace

std::string outputPathFor(const std::string& tempDir, size_t iIndex)
{
    return tempDir + "/" + std::to_string(iIndex) + ".out";
}

std::string editsPathFor(const std::string& tempDir, size_t iIndex)
{
    return tempDir + "/" + std::to_string(iIndex) + ".edits";
}

// Ends with _exit, so that nothing of the parent (buffers, handlers, the
// temporary directory's removal) runs twice.
void runWorker(const CVorGrammar& grammar, char cRunType, bool bEdits, const std::vector<std::string>& paths,
               const std::string& tempDir, const WorkerFds& fds)
{
    resetStopSignals();
    // A parent killed outright ends its workers too, also one busy with a
    // file that would run for long; the check covers a parent that died
    // before the request was made.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != fds.iParent)
        _exit(127);
    // What the parent could not write (to a full disk, say) may still be in
    // the buffer it handed down, and must not go into the report.
    __fpurge(stdout);
    if (dup2(fds.fdReport, STDOUT_FILENO) < 0)
        _exit(127);
    close(fds.fdReport);
    // The worker's own run of the grammar, which it shares with the parent
    // and every other worker; its messages go where a lone vorl's go.
    CVorRun run;
    run.pMsgSink = stdout;
    if (!run.open(grammar))
        _exit(1);
    long iStartKb = peakKb();
    uint32_t iIndex = 0;
    while (readJob(fds.fdJobs, iIndex)) {
        if (iIndex >= paths.size())
            _exit(127);
        bool bOk = runOne(run, cRunType, paths[iIndex], outputPathFor(tempDir, iIndex),
                          bEdits ? editsPathFor(tempDir, iIndex) : std::string());
        // Brought back before the frame, so that the parent never hands a
        // file to a worker that is ending.
        bool bGoOn = bOk && run.reset() && peakKb() - iStartKb < GROWTH_LIMIT_KB;
        if (!sendDone(fds.fdDone, iIndex, bOk, !bGoOn) || !bGoOn)
            _exit(bOk ? 0 : 1);
    }
    _exit(0);
}
