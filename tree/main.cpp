// vorl-tree: runs one grammar over many files. The grammar is loaded once;
// the files are then run by forked workers that start from the loaded
// grammar and come back to it before each file, exactly as a lone vorl run
// starts after loading it, so that each file gives what vorl gives on it
// alone.
#include "diff_names.h"
#include "file_outcome.h"
#include "grammar_load.h"
#include "options.h"
#include "runner.h"
#include "summary.h"
#include "walk.h"

#include "vorl_language.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool gatherRoots(const TreeOptions& opts, std::vector<std::string>& roots)
{
    std::string error;
    bool bStdinRead = false;
    auto readList = [&](const std::string& source, bool bNuls) {
        if (source == "-" && bStdinRead)
            return true;
        bStdinRead = bStdinRead || source == "-";
        if (readPathList(source, bNuls, roots, error))
            return true;
        std::fprintf(stderr, "vorl-tree: %s\n", error.c_str());
        return false;
    };
    for (const std::string& path : opts.paths) {
        if (path != "-")
            roots.push_back(path);
        else if (!readList("-", opts.bStdinNul))
            return false;
    }
    if (!opts.filesFrom.empty() && !readList(opts.filesFrom, opts.bStdinNul && opts.filesFrom == "-"))
        return false;
    return opts.files0From.empty() || readList(opts.files0From, true);
}

// A standard descriptor that was closed would be taken by the next file
// opened (a list, a syntax file, a temporary file), and results or
// messages would go into it. A stand-in opened the wrong way round holds
// its place: reading or writing it fails, and is said to fail.
void holdClosedStandardFds()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        int iGot = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (iGot >= 0 && iGot != fd) {
            dup2(iGot, fd);
            close(iGot);
        }
    }
}

std::string makeTempDir()
{
    const char* szTmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/vorl-tree.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back(0);
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

// Results come back in any order and are handed on in path order.
class InOrder {
public:
    InOrder(const std::vector<TreeFile>& files, FileOutcome& outcome) : files_(files), outcome_(outcome)
    {
        results_.resize(files.size());
    }
    void done(size_t iFile, RunResult& result)
    {
        results_[iFile] = std::move(result);
        flush();
    }
    void flush()
    {
        for (; iNext_ < files_.size(); iNext_++) {
            const TreeFile& file = files_[iNext_];
            if (file.skip != SkipReason::None) {
                outcome_.skipped(file);
                continue;
            }
            if (!results_[iNext_])
                return;
            outcome_.ran(file, *results_[iNext_]);
            results_[iNext_].reset();
        }
    }

private:
    const std::vector<TreeFile>& files_;
    FileOutcome& outcome_;
    std::vector<std::optional<RunResult>> results_;
    size_t iNext_ = 0;
};

bool showsDiff(const TreeOptions& opts)
{
    return opts.cRunType == 'R' && !opts.bInPlace && !opts.bInteractive && !opts.bListFiles;
}

// The exit status, or 128 + the signal that stopped the runs.
int runTree(const TreeOptions& opts, CVorLanguage& language, const std::string& tempDir)
{
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> roots;
    if (!gatherRoots(opts, roots))
        return 2;
    WalkResult walk = collectFiles(opts, roots);
    for (const std::string& error : walk.errors)
        std::fprintf(stderr, "vorl-tree: %s\n", error.c_str());
    std::vector<std::string> collisions = collidingFiles(opts, walk.files);
    if (!collisions.empty()) {
        for (const std::string& message : collisions)
            std::fprintf(stderr, "vorl-tree: %s\n", message.c_str());
        std::fprintf(stderr, "vorl-tree: nothing was run\n");
        return 2;
    }

    std::vector<std::string> runPaths;
    std::vector<size_t> fileOfRun;
    for (size_t i = 0; i < walk.files.size(); i++) {
        if (walk.files[i].skip == SkipReason::None) {
            runPaths.push_back(walk.files[i].path);
            fileOfRun.push_back(i);
        }
    }
    TreeCounts counts;
    ResultOut out;
    DiffNames diffNames(runPaths);
    if (showsDiff(opts) && !diffNames.baseIsCurrent())
        std::fprintf(stderr,
                     "vorl-tree: some paths lie outside the current directory: the diff names the files relative "
                     "to %s; apply it there (patch -p1 -d %s)\n",
                     diffNames.base().c_str(), diffNames.base().c_str());
    FileOutcome outcome(opts, counts, out, diffNames);
    InOrder inOrder(walk.files, outcome);
    // A review has the terminal to itself.
    ProgressLine progress(!opts.bQuiet && !opts.bInteractive, opts.cRunType);
    RunSettings settings{opts.cRunType, opts.iJobs, opts.dTimeout, tempDir, opts.cRunType == 'R', opts.bVerbose,
                         opts.cRunType == 'R' && opts.bJson};
    inOrder.flush();
    int iSignal = runFiles(
        language.grammar, settings, runPaths,
        [&](size_t iRun, RunResult& result) {
            progress.clear();
            inOrder.done(fileOfRun[iRun], result);
        },
        [&] { progress.update(counts, walk.files.size()); }, [&] { return outcome.reviewQuit() || out.lost(); });
    progress.clear();
    out.flush();
    // A closed pipe may show only now, at the last flush.
    if (!iSignal)
        iSignal = stopSignal();
    double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stopped from the keyboard or by kill: what was done so far, then the
    // end by the signal. A hangup or a closed pipe has no one to tell.
    if (iSignal == SIGINT || iSignal == SIGTERM) {
        std::fprintf(stderr, "vorl-tree: interrupted after %zu of %zu files\n", counts.iDone, walk.files.size());
        if (!opts.bQuiet)
            printSummary(stderr, counts, opts.cRunType, dSeconds);
    }
    if (iSignal)
        return 128 + iSignal;
    if (out.lost()) {
        std::fprintf(stderr, "vorl-tree: the results could not be written to standard output: %s\n",
                     std::strerror(out.error()));
        if (counts.iDone < walk.files.size())
            std::fprintf(stderr, "vorl-tree: stopped after %zu of %zu files\n", counts.iDone, walk.files.size());
    }
    if (outcome.reviewQuit())
        std::fprintf(stderr, "vorl-tree: the review ended after %zu of %zu files\n", counts.iDone,
                     walk.files.size());
    if (!opts.bQuiet)
        printSummary(stderr, counts, opts.cRunType, dSeconds);
    if (counts.iFailed > 0 || !walk.errors.empty() || out.lost())
        return 2;
    return counts.iMatched > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    holdClosedStandardFds();
    TreeOptions opts;
    int iStatus = parseTreeOptions(argc, argv, opts);
    if (iStatus >= 0)
        return iStatus;
    std::string tempDir = makeTempDir();
    if (tempDir.empty()) {
        std::perror("vorl-tree: cannot create a temporary directory");
        return 2;
    }
    catchStopSignals();
    CVorLanguage* pLanguage = new CVorLanguage();
    pLanguage->initStart();
    if (loadGrammar(*pLanguage, opts.synName, tempDir))
        iStatus = runTree(opts, *pLanguage, tempDir);
    else
        iStatus = 2;
    pLanguage->initEnd();
    delete pLanguage;
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
    // Stopped by a signal: end by it, as the shell expects.
    if (iStatus > 128) {
        std::signal(iStatus - 128, SIG_DFL);
        std::raise(iStatus - 128);
    }
    return iStatus;
}
