// The workers and their channels. Each worker runs one file at a time: the
// parent writes the file's index into the worker's job socket, and the worker
// answers with a frame on its done pipe once the run has ended, what the run
// printed being in the worker's report file by then. The parent polls the
// done pipes, so that it never waits on one worker while another has ended;
// the end of a done pipe is the end of its worker. A worker past its file's
// deadline is killed, which fails that file only, and a new worker takes
// the files still to run.
#include "runner.h"

#include "file_write.h"
#include "worker.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The one thing a signal handler may set.
volatile sig_atomic_t g_iStopSignal = 0;

void noteStopSignal(int iSignal)
{
    g_iStopSignal = iSignal;
}

// The parent's view of one worker.
struct Worker {
    pid_t pid = -1;
    int fdJobs = -1;    // the parent sends indexes here (a socket, so that a
                        // worker that has ended fails the send instead of
                        // raising SIGPIPE, which stops vorl-tree)
    int fdDone = -1;    // and reads frames here
    int fdReport = -1;  // the worker's standard output, read after each run
    bool bBusy = false;
    bool bEnding = false;  // said it ends, or cannot take a file: reaped at its end
    size_t iJob = 0;    // the file being run while busy
    Clock::time_point deadline;
    bool bTimedOut = false;
    std::string input;  // the file read as it was handed out (bKeepInput)
    bool bHasInput = false;
};

void closeFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool readReport(int fd, std::string& report)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    report.resize(static_cast<size_t>(st.st_size));
    size_t iGot = 0;
    while (iGot < report.size()) {
        ssize_t n = pread(fd, &report[iGot], report.size() - iGot, static_cast<off_t>(iGot));
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
        if (n > 0)
            iGot += static_cast<size_t>(n);
    }
    report.resize(iGot);
    return true;
}

using DoneFn = std::function<void(size_t, RunResult&)>;

class WorkerPool {
public:
    WorkerPool(const CVorGrammar& grammar, const RunSettings& settings, const std::vector<std::string>& paths)
        : grammar_(grammar), settings_(settings), paths_(paths), iCap_(settings.iJobs)
    {
    }
    // Hands out files while workers are idle or may be started.
    void dispatch(size_t& iNext, const DoneFn& onDone);
    // Waits until a frame comes, a worker ends or a deadline passes.
    void step(const DoneFn& onDone);
    bool busy() const;
    // Some worker is running a file or ending: step has something to wait for.
    bool waiting() const;
    void endIdle();
    void killAll();

private:
    bool spawn();
    bool send(Worker& worker, size_t iJob);
    int pollTimeoutMs() const;
    void killOverdue();
    void readDone(size_t iSlot, const DoneFn& onDone);
    void reap(size_t iSlot, const DoneFn& onDone);
    void finishJob(Worker& worker, RunResult& result, const DoneFn& onDone);

    const CVorGrammar& grammar_;
    const RunSettings& settings_;
    const std::vector<std::string>& paths_;
    std::vector<Worker> workers_;
    size_t iCap_;  // workers at most: -j, or fewer once a fork failed
};

// Close-on-exec is of no help here, since a worker never execs: the new
// worker closes what it inherited of the others itself, as a job socket
// held open by a sibling would never end.
bool WorkerPool::spawn()
{
    int jobs[2], done[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, jobs) != 0)
        return false;
    if (pipe2(done, O_CLOEXEC) != 0) {
        close(jobs[0]);
        close(jobs[1]);
        return false;
    }
    int fdReport = memfd_create("vorl-tree-report", MFD_CLOEXEC);
    // Appending, so that a report emptied for the next run starts again at 0.
    if (fdReport < 0 || fcntl(fdReport, F_SETFL, O_APPEND) != 0) {
        for (int fd : {jobs[0], jobs[1], done[0], done[1], fdReport})
            if (fd >= 0)
                close(fd);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    int iParent = static_cast<int>(getpid());
    pid_t pid = fork();
    if (pid == 0) {
        for (Worker& other : workers_) {
            closeFd(other.fdJobs);
            closeFd(other.fdDone);
            closeFd(other.fdReport);
        }
        close(jobs[1]);
        close(done[0]);
        WorkerFds fds{jobs[0], done[1], fdReport, iParent};
        runWorker(grammar_, settings_.cRunType, settings_.bEdits, paths_, settings_.tempDir, fds);
    }
    close(jobs[0]);
    close(done[1]);
    if (pid < 0) {
        close(jobs[1]);
        close(done[0]);
        close(fdReport);
        return false;
    }
    Worker worker;
    worker.pid = pid;
    worker.fdJobs = jobs[1];
    worker.fdDone = done[0];
    worker.fdReport = fdReport;
    workers_.push_back(worker);
    return true;
}

bool WorkerPool::send(Worker& worker, size_t iJob)
{
    // Read before the run is handed out, so that the run reads the file
    // after this: a change in between shows as a difference from these
    // bytes, never as bytes taken for the ones the run read.
    worker.input.clear();
    worker.bHasInput = settings_.bKeepInput && readWholeFile(paths_[iJob], worker.input);
    uint32_t iIndex = static_cast<uint32_t>(iJob);
    ssize_t n;
    while ((n = ::send(worker.fdJobs, &iIndex, sizeof iIndex, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof iIndex)) {
        worker.bEnding = true;
        return false;
    }
    worker.bBusy = true;
    worker.iJob = iJob;
    worker.bTimedOut = false;

    if (settings_.dTimeout > 0)
        worker.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(settings_.dTimeout));
    return true;
}

void WorkerPool::dispatch(size_t& iNext, const DoneFn& onDone)
{
    for (Worker& worker : workers_)
        if (!worker.bBusy && !worker.bEnding && iNext < paths_.size() && send(worker, iNext))
            iNext++;
    while (iNext < paths_.size() && workers_.size() < iCap_) {
        if (spawn() && send(workers_.back(), iNext)) {
            iNext++;
            continue;
        }
        int iError = errno;
        // Short of processes or descriptors: the workers there are take the
        // files that remain. Only with none can a file not be run.
        if (!workers_.empty()) {
            iCap_ = workers_.size();
            break;
        }
        RunResult failed;
        failed.error = std::string("cannot start a run: ") + std::strerror(iError);
        onDone(iNext++, failed);
    }
}

bool WorkerPool::busy() const
{
    for (const Worker& worker : workers_)
        if (worker.bBusy)
            return true;
    return false;
}

bool WorkerPool::waiting() const
{
    for (const Worker& worker : workers_)
        if (worker.bBusy || worker.bEnding)
            return true;
    return false;
}

// With no file left to hand out, an idle worker is told to end by the end
// of its job pipe; its done pipe then ends, and it is reaped in step.
void WorkerPool::endIdle()
{
    for (Worker& worker : workers_)
        if (!worker.bBusy)
            closeFd(worker.fdJobs);
}

int WorkerPool::pollTimeoutMs() const
{
    int iMs = 200;
    if (settings_.dTimeout <= 0)
        return iMs;
    Clock::time_point now = Clock::now();
    for (const Worker& worker : workers_) {
        if (!worker.bBusy || worker.bTimedOut)
            continue;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(worker.deadline - now).count();
        iMs = std::min<int>(iMs, static_cast<int>(std::max<long long>(0, left + 1)));
    }
    return iMs;
}

void WorkerPool::killAll()
{
    for (Worker& worker : workers_) {
        kill(worker.pid, SIGKILL);
        closeFd(worker.fdJobs);
        closeFd(worker.fdDone);
        closeFd(worker.fdReport);
        while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (worker.bBusy)
            unlink(outputPathFor(settings_.tempDir, worker.iJob).c_str());
    }
    workers_.clear();
}

// A worker whose frame is waiting ended in time, however long the parent
// took to come to it (blocked on a slow reader of its output, say): the
// frame is read at the next step.
void WorkerPool::killOverdue()
{
    if (settings_.dTimeout <= 0)
        return;
    Clock::time_point now = Clock::now();
    for (Worker& worker : workers_) {
        if (!worker.bBusy || worker.bTimedOut || now < worker.deadline)
            continue;
        pollfd pending{worker.fdDone, POLLIN, 0};
        if (poll(&pending, 1, 0) > 0)
            continue;
        kill(worker.pid, SIGKILL);
        worker.bTimedOut = true;
    }
}

// What the run printed and the output file it left.
void WorkerPool::finishJob(Worker& worker, RunResult& result, const DoneFn& onDone)
{
    worker.bBusy = false;
    result.input = std::move(worker.input);
    result.bHasInput = worker.bHasInput;
    bool bCut = result.iSignal || result.bTimedOut;
    if ((!bCut || settings_.bShowFailedReports) && !readReport(worker.fdReport, result.report))
        result.error = std::string("cannot read the run's report: ") + std::strerror(errno);
    std::string outPath = outputPathFor(settings_.tempDir, worker.iJob);
    if (settings_.cRunType != 'F' && readWholeFile(outPath, result.output))
        result.bHasOutput = true;
    unlink(outPath.c_str());
    if (settings_.bEdits) {
        std::string editsPath = editsPathFor(settings_.tempDir, worker.iJob);
        readWholeFile(editsPath, result.edits);
        unlink(editsPath.c_str());
    }
    onDone(worker.iJob, result);
}

// The worker has ended: a file it was running failed with its status.
void WorkerPool::reap(size_t iSlot, const DoneFn& onDone)
{
    Worker worker = workers_[iSlot];
    workers_.erase(workers_.begin() + static_cast<long>(iSlot));
    closeFd(worker.fdJobs);
    closeFd(worker.fdDone);
    int iStatus = 0;
    while (waitpid(worker.pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    if (worker.bBusy) {
        RunResult result;
        result.bTimedOut = worker.bTimedOut;
        if (WIFEXITED(iStatus))
            result.iExitStatus = WEXITSTATUS(iStatus);
        else if (WIFSIGNALED(iStatus))
            result.iSignal = WTERMSIG(iStatus);
        result.bOk = false;
        finishJob(worker, result, onDone);
    }
    closeFd(worker.fdReport);
}

void WorkerPool::readDone(size_t iSlot, const DoneFn& onDone)
{
    Worker& worker = workers_[iSlot];
    DoneFrame frame;
    ssize_t n = read(worker.fdDone, &frame, sizeof frame);
    if (n < 0 && errno == EINTR)
        return;
    bool bFrame = n == static_cast<ssize_t>(sizeof frame) && worker.bBusy && frame.iIndex == worker.iJob;
    // A run killed for its deadline is a timeout, whatever came after.
    if (!bFrame || worker.bTimedOut) {
        reap(iSlot, onDone);
        return;
    }
    worker.bEnding = frame.bEnds != 0;
    RunResult result;
    result.iExitStatus = frame.iStatus;
    result.bOk = frame.iStatus == 0;
    finishJob(worker, result, onDone);
}

void WorkerPool::step(const DoneFn& onDone)
{
    std::vector<pollfd> fds;
    for (const Worker& worker : workers_)
        fds.push_back({worker.fdDone, POLLIN, 0});
    int iReady = poll(fds.data(), fds.size(), pollTimeoutMs());
    // Workers that an interrupt ended are not failed files: the caller
    // stops the run.
    if (g_iStopSignal)
        return;
    // From the back, so that reaping a worker keeps the other slots.
    for (size_t i = fds.size(); iReady > 0 && i-- > 0;)
        if (fds[i].revents)
            readDone(i, onDone);
    killOverdue();
}

}  // namespace

int runFiles(const CVorGrammar& grammar, const RunSettings& settings, const std::vector<std::string>& paths,
             const std::function<void(size_t, RunResult&)>& onDone, const std::function<void()>& onIdle,
             const std::function<bool()>& stopWanted)
{
    WorkerPool pool(grammar, settings, paths);
    size_t iNext = 0;
    while (iNext < paths.size() || pool.busy()) {
        if (g_iStopSignal || stopWanted()) {
            pool.killAll();
            return g_iStopSignal;
        }
        pool.dispatch(iNext, onDone);
        if (iNext >= paths.size())
            pool.endIdle();
        if (pool.waiting())
            pool.step(onDone);
        onIdle();
    }
    pool.killAll();
    return g_iStopSignal;
}

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int iSignal : STOP_SIGNALS)
        sigaction(iSignal, &action, nullptr);
}

int stopSignal()
{
    return g_iStopSignal;
}

void resetStopSignals()
{
    for (int iSignal : STOP_SIGNALS)
        signal(iSignal, SIG_DFL);
}
namespace {

// Longer messages (a compile error's excerpt of the code) are cut here.
const size_t MESSAGE_MAX = 160;

// The message a failed run ended with, on one line: its first error block
// ("Code file ERROR, line 3: The code is nested ...") or else its last line
// that is not empty, which is where vorl says why it stops. Found-code
// blocks printed before the failure are passed over either way.
std::string failureMessage(const std::string& report)
{
    std::vector<std::string_view> lines;
    std::string_view rest(report);
    while (!rest.empty()) {
        size_t iEnd = rest.find('\n');
        std::string_view line = rest.substr(0, iEnd);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        rest = iEnd == std::string_view::npos ? std::string_view() : rest.substr(iEnd + 1);
    }
    std::string text;
    for (size_t i = 0; i < lines.size() && text.empty(); i++) {
        std::string_view line = lines[i];
        if (line.find("!!!") == std::string_view::npos || line.find("ERROR") == std::string_view::npos)
            continue;
        size_t iFirst = line.find_first_not_of("=! ");
        text = std::string(line.substr(iFirst, line.find_last_not_of("=! ") + 1 - iFirst));
        // "|1| Line 17 : ..." in a syntax or code file error, "|1| Line : 17"
        // in a compile error.
        std::string where = i + 1 < lines.size() ? std::string(lines[i + 1]) : std::string();
        unsigned iLine = 0;
        if (std::sscanf(where.c_str(), "|1| Line %u", &iLine) == 1 ||
            std::sscanf(where.c_str(), "|1| Line : %u", &iLine) == 1)
            text += ", line " + std::to_string(iLine);
        if (i + 2 < lines.size() && lines[i + 2].substr(0, 4) == "|2| ")
            text += ": " + std::string(lines[i + 2].substr(4));
    }
    for (size_t i = lines.size(); i > 0 && text.empty(); i--)
        text = std::string(lines[i - 1]);
    if (text.size() > MESSAGE_MAX)
        text = text.substr(0, MESSAGE_MAX) + "...";
    return text;
}

}  // namespace

std::string describeFailure(const RunResult& result, double dTimeout, bool bWithMessage)
{
    char szText[128];
    if (!result.error.empty())
        return result.error;
    if (result.bTimedOut)
        std::snprintf(szText, sizeof szText, "timed out after %g s", dTimeout);
    else if (result.iSignal)
        std::snprintf(szText, sizeof szText, "the run crashed (signal %d)", result.iSignal);
    else
        std::snprintf(szText, sizeof szText, "the run failed (status %d)", result.iExitStatus);
    std::string text = szText;
    if (bWithMessage && !result.bTimedOut && !result.iSignal) {
        std::string message = failureMessage(result.report);
        if (!message.empty())
            text += ": " + message;
    }
    return text;
}
