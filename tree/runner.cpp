// The children and their pipes. Each child sends what vorl prints through a
// pipe and leaves its output file in the private directory; the parent
// polls the pipes, so that a full pipe never stops a child, and takes the
// end of a pipe as the end of its run. A child past its deadline is killed,
// which fails that file only.
#include "runner.h"

#include "file_write.h"
#include "vorl_language.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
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

struct Child {
    size_t iIndex = 0;
    pid_t pid = -1;
    int fd = -1;
    Clock::time_point deadline;
    bool bKilled = false;
    RunResult result;
};

std::string outputPathFor(const RunSettings& settings, size_t iIndex)
{
    return settings.tempDir + "/" + std::to_string(iIndex) + ".out";
}

// The child: what vorl's main does after loading the grammar, with standard
// output going into the pipe. It ends with _exit so that nothing of the
// parent (buffers, handlers) runs twice.
[[noreturn]] void runChild(CVorLanguage& language, char cRunType, const std::string& path,
                           const std::string& outPath, int fdWrite)
{
    for (int iSignal : STOP_SIGNALS)
        signal(iSignal, SIG_DFL);
    if (dup2(fdWrite, STDOUT_FILENO) < 0)
        _exit(127);
    close(fdWrite);
    bool bOk = language.compileCodeFile(cRunType, path.c_str(), outPath.c_str());
    bOk = bOk && !language.cAllocFailed;
    std::fflush(stdout);
    _exit(bOk ? 0 : 1);
}

class ChildPool {
public:
    ChildPool(CVorLanguage& language, const RunSettings& settings) : language_(language), settings_(settings) {}
    bool start(size_t iIndex, const std::string& path);
    // Waits until a pipe can be read or a deadline passes, reads what came,
    // and hands each run that ended to onDone.
    void step(const std::function<void(size_t, RunResult&)>& onDone);
    size_t running() const { return children_.size(); }
    void killAll();

private:
    int pollTimeoutMs() const;
    void killOverdue();
    void finish(size_t iSlot, const std::function<void(size_t, RunResult&)>& onDone);

    CVorLanguage& language_;
    const RunSettings& settings_;
    std::vector<Child> children_;
};

bool ChildPool::start(size_t iIndex, const std::string& path)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        runChild(language_, settings_.cRunType, path, outputPathFor(settings_, iIndex), fds[1]);
    }
    close(fds[1]);
    Child child;
    child.iIndex = iIndex;
    child.pid = pid;
    child.fd = fds[0];
    if (settings_.dTimeout > 0)
        child.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(settings_.dTimeout));
    children_.push_back(std::move(child));
    return true;
}

int ChildPool::pollTimeoutMs() const
{
    int iMs = 200;
    if (settings_.dTimeout <= 0)
        return iMs;
    Clock::time_point now = Clock::now();
    for (const Child& child : children_) {
        if (child.bKilled)
            continue;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(child.deadline - now).count();
        iMs = std::min<int>(iMs, static_cast<int>(std::max<long long>(0, left + 1)));
    }
    return iMs;
}

void ChildPool::killAll()
{
    for (Child& child : children_) {
        kill(child.pid, SIGKILL);
        close(child.fd);
        while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        unlink(outputPathFor(settings_, child.iIndex).c_str());
    }
    children_.clear();
}

void ChildPool::killOverdue()
{
    if (settings_.dTimeout <= 0)
        return;
    Clock::time_point now = Clock::now();
    for (Child& child : children_) {
        if (!child.bKilled && now >= child.deadline) {
            kill(child.pid, SIGKILL);
            child.bKilled = true;
            child.result.bTimedOut = true;
        }
    }
}

// The pipe has ended: the child has ended or is ending.
void ChildPool::finish(size_t iSlot, const std::function<void(size_t, RunResult&)>& onDone)
{
    Child child = std::move(children_[iSlot]);
    children_.erase(children_.begin() + static_cast<long>(iSlot));
    close(child.fd);
    int iStatus = 0;
    while (waitpid(child.pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    RunResult& result = child.result;
    if (WIFEXITED(iStatus))
        result.iExitStatus = WEXITSTATUS(iStatus);
    else if (WIFSIGNALED(iStatus))
        result.iSignal = WTERMSIG(iStatus);
    result.bOk = !result.bTimedOut && result.iExitStatus == 0;
    std::string outPath = outputPathFor(settings_, child.iIndex);
    if (settings_.cRunType != 'F' && readWholeFile(outPath, result.output))
        result.bHasOutput = true;
    unlink(outPath.c_str());
    onDone(child.iIndex, result);
}

void ChildPool::step(const std::function<void(size_t, RunResult&)>& onDone)
{
    std::vector<pollfd> fds;
    for (const Child& child : children_)
        fds.push_back({child.fd, POLLIN, 0});
    int iReady = poll(fds.data(), fds.size(), pollTimeoutMs());
    killOverdue();
    if (iReady <= 0)
        return;
    char buf[65536];
    // From the back, so that finishing a child keeps the other slots.
    for (size_t i = fds.size(); i-- > 0;) {
        if (!fds[i].revents)
            continue;
        ssize_t iRead = read(fds[i].fd, buf, sizeof buf);
        if (iRead > 0)
            children_[i].result.report.append(buf, static_cast<size_t>(iRead));
        else if (iRead == 0 || errno != EINTR)
            finish(i, onDone);
    }
}

}  // namespace

int runFiles(CVorLanguage& language, const RunSettings& settings, const std::vector<std::string>& paths,
             const std::function<void(size_t, RunResult&)>& onDone, const std::function<void()>& onIdle)
{
    ChildPool pool(language, settings);
    size_t iNext = 0;
    while (iNext < paths.size() || pool.running() > 0) {
        if (g_iStopSignal) {
            pool.killAll();
            return g_iStopSignal;
        }
        while (iNext < paths.size() && pool.running() < settings.iJobs) {
            if (!pool.start(iNext, paths[iNext])) {
                RunResult failed;
                failed.error = std::string("cannot start a run: ") + std::strerror(errno);
                onDone(iNext, failed);
            }
            iNext++;
        }
        if (pool.running() > 0)
            pool.step(onDone);
        onIdle();
    }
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

std::string describeFailure(const RunResult& result, double dTimeout)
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
    return szText;
}
