// The output file. It is written under a temporary name in its own
// directory and renamed over the old file when the run ends, so that an
// interrupted or failed write never leaves half a file, and the code file is
// never replaced by the output of a failed run.
#include "vorl_run.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary output file while it exists, for the signal handler: an
// interrupted run must not leave it beside the output. It is the one state
// a handler may reach, so it lives outside the context.
char g_szTempToRemove[4096];
volatile std::sig_atomic_t g_bTempToRemove = 0;
const int REMOVE_ON_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTempAndEnd(int iSignal)
{
    if (g_bTempToRemove)
        unlink(g_szTempToRemove);
    g_bTempToRemove = 0;
    std::signal(iSignal, SIG_DFL);
    std::raise(iSignal);
}

// Only where the signals would end the process anyway: a program that
// embeds the run and handles them itself keeps its own handling.
void noteTempToRemove(const char* szPath)
{
    size_t iLen = std::strlen(szPath);
    if (iLen >= sizeof g_szTempToRemove)
        return;
    std::memcpy(g_szTempToRemove, szPath, iLen + 1);
    g_bTempToRemove = 1;
    for (int iSignal : REMOVE_ON_SIGNALS) {
        struct sigaction old {};
        if (sigaction(iSignal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = removeTempAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(iSignal, &action, nullptr);
    }
}

void forgetTempToRemove()
{
    g_bTempToRemove = 0;
}

// As many links as the system itself follows before it gives up.
const int MAX_LINK_HOPS = 40;

std::string dirOf(const std::string& s)
{
    size_t i = s.rfind('/');
    if (i == std::string::npos)
        return ".";
    return i == 0 ? "/" : s.substr(0, i);
}

std::string baseOf(const std::string& s)
{
    size_t i = s.rfind('/');
    return i == std::string::npos ? s : s.substr(i + 1);
}

// Links under /proc (where /dev/stdout and /dev/fd lead) name open files
// rather than places: the file behind them is written through them.
bool isProcPath(const std::string& s)
{
    return s == "/proc" || s.compare(0, 6, "/proc/") == 0;
}

char* copyText(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// The mode a new file gets from fopen: read and write for all, less the
// process's mask.
mode_t newFileMode()
{
    mode_t iMask = umask(0);
    umask(iMask);
    return 0666 & ~iMask;
}

}  // namespace

bool CVorRun::isSameFileAsCode(const char* szPath)
{
    struct stat code, out;
    if (!pCodeFile || fstat(fileno(pCodeFile), &code) != 0 || stat(szPath, &out) != 0)
        return false;
    return code.st_dev == out.st_dev && code.st_ino == out.st_ino;
}

// Follows the links from szPath to the file they end at and keeps its path
// in szOutTarget when it is a writable regular file or does not exist yet;
// false for anything else, which is written directly.
bool CVorRun::resolveOutTarget(const char* szPath)
{
    std::string path = szPath;
    for (int i = 0; i < MAX_LINK_HOPS; i++) {
        std::string base = baseOf(path);
        if (base.empty() || base == "." || base == "..")
            return false;
        char* szDir = realpath(dirOf(path).c_str(), nullptr);
        if (!szDir)
            return false;
        std::string dir = szDir;
        std::free(szDir);
        if (isProcPath(dir))
            return false;
        path = (dir == "/" ? "" : dir) + "/" + base;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            std::string link = std::filesystem::read_symlink(path, ec).string();
            if (ec || link.empty())
                return false;
            path = link[0] == '/' ? link : dir + "/" + link;
            continue;
        }
        // A file the user may not write stays refused as it is today.
        if (!S_ISREG(st.st_mode) || access(path.c_str(), W_OK) != 0)
            return false;
        break;
    }
    szOutTarget = copyText(path);
    return szOutTarget != nullptr;
}

// The temporary file beside szOutTarget, with the mode the output file has
// or would get; false, with nothing left behind, when none can be made.
bool CVorRun::openOutTemp()
{
    szOutTemp = copyText(std::string(szOutTarget) + ".vorl-XXXXXX");
    int fd = szOutTemp ? mkstemp(szOutTemp) : -1;
    if (fd < 0) {
        std::free(szOutTemp);
        szOutTemp = nullptr;
        return false;
    }
    noteTempToRemove(szOutTemp);
    struct stat st;
    mode_t iMode = stat(szOutTarget, &st) == 0 ? (st.st_mode & 07777) : newFileMode();
    if (fchmod(fd, iMode) == 0)
        pOutFile = fdopen(fd, "w+");
    if (!pOutFile) {
        ::close(fd);
        forgetTempToRemove();
        unlink(szOutTemp);
        std::free(szOutTemp);
        szOutTemp = nullptr;
        return false;
    }
    return true;
}

// The code file as output where no file can be made beside it: the output
// is gathered in an anonymous file and copied over the code file only when
// the run went well. Opening the code file for writing now keeps the open
// message where it always was.
bool CVorRun::openOutDeferred(const char* szPath)
{
    pOutCodeFile = std::fopen(szPath, "r+");
    if (!pOutCodeFile)
        return false;
    pOutFile = std::tmpfile();
    if (!pOutFile) {
        std::fclose(pOutCodeFile);
        pOutCodeFile = nullptr;
        return false;
    }
    return true;
}

bool CVorRun::openOutputFile(const char* szPath)
{
    szOutPath = szPath;
    cOutWriteFailed = 0;
    // "-" is standard output: written as it comes, with nothing to put in
    // place at the end.
    if (std::strcmp(szPath, "-") == 0) {
        pOutFile = stdout;
        return true;
    }
    cOutIsCode = isSameFileAsCode(szPath) ? 1 : 0;
    if (resolveOutTarget(szPath) && openOutTemp())
        return true;
    std::free(szOutTarget);
    szOutTarget = nullptr;
    if (cOutIsCode ? openOutDeferred(szPath) : (pOutFile = std::fopen(szPath, "w+")) != nullptr)
        return true;
    std::fprintf(pMsgSink, "Fail to open output file [%s] !\n", szPath);
    return false;
}

bool CVorRun::useCallersOutput(FILE* pOut)
{
    // The caller's stream has no name for the messages.
    szOutPath = "";
    cOutWriteFailed = 0;
    if (!pOut) {
        std::fprintf(pMsgSink, "Fail to open output file [%s] !\n", szOutPath);
        return false;
    }
    pOutFile = pOut;
    cOutIsCallers = 1;
    return true;
}

bool CVorRun::writeOutFile(const char* pText, size_t n)
{
    if (cOutWriteFailed)
        return false;
    if (n && std::fwrite(pText, 1, n, pOutFile) != n)
        cOutWriteFailed = 1;
    return !cOutWriteFailed;
}

// Flushes and closes pFile; false when anything written to the output was
// lost on the way.
bool CVorRun::endOutWrites(FILE*& pFile)
{
    bool bOk = !cOutWriteFailed && std::fflush(pFile) == 0 && !std::ferror(pFile);
    if (std::fclose(pFile) != 0)
        bOk = false;
    pFile = nullptr;
    return bOk;
}

bool CVorRun::printOutWriteFailed()
{
    std::fprintf(pMsgSink, "Fail to write output file [%s] !\n", szOutPath);
    return false;
}

// Closes what is open and removes the temporary file: the old output file,
// or the code file, stays as it was.
bool CVorRun::dropOutFile()
{
    if (pOutFile && pOutFile != stdout && !cOutIsCallers)
        std::fclose(pOutFile);
    cOutIsCallers = 0;
    if (pOutCodeFile)
        std::fclose(pOutCodeFile);
    pOutFile = pOutCodeFile = nullptr;
    forgetTempToRemove();
    if (szOutTemp)
        unlink(szOutTemp);
    std::free(szOutTemp);
    std::free(szOutTarget);
    szOutTemp = szOutTarget = nullptr;
    return true;
}

bool CVorRun::keepCodeAsRead(const char* szOutPath)
{
    if (std::strcmp(szOutPath, "-") == 0 || !isSameFileAsCode(szOutPath))
        return true;
    szCodeAsRead = static_cast<char*>(std::malloc(iCodeFileSize ? iCodeFileSize : 1));
    if (!szCodeAsRead)
        return warnMallocFailed();
    std::memcpy(szCodeAsRead, szCodeText, iCodeFileSize);
    iCodeAsReadLen = iCodeFileSize;
    return true;
}

namespace {

// Lets a test change the file at the last moment: with
// VORL_PAUSE_BEFORE_RENAME=FILE the run creates FILE and waits, before its
// last check, until FILE is gone (at most a minute).
void pauseBeforeRenameForTest()
{
    const char* szMarker = std::getenv("VORL_PAUSE_BEFORE_RENAME");
    if (!szMarker || !*szMarker)
        return;
    int fd = open(szMarker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    for (int i = 0; i < 6000 && access(szMarker, F_OK) == 0; i++)
        usleep(10000);
}

}  // namespace

// The bytes are compared, not the time of the last change: an edit of the
// same size may fall within that time's granularity. What is left between
// this check and the rename that follows it cannot be seen.
bool CVorRun::codeStillAsRead(int fd)
{
    if (!szCodeAsRead)
        return true;
    pauseBeforeRenameForTest();
    struct stat st;
    bool bSame = fd >= 0 && fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == iCodeAsReadLen;
    char aBuf[16384];
    for (size_t iAt = 0; bSame && iAt < iCodeAsReadLen;) {
        size_t iWant = iCodeAsReadLen - iAt < sizeof aBuf ? iCodeAsReadLen - iAt : sizeof aBuf;
        ssize_t n = pread(fd, aBuf, iWant, static_cast<off_t>(iAt));
        bSame = n > 0 && std::memcmp(aBuf, szCodeAsRead + iAt, static_cast<size_t>(n)) == 0;
        iAt += n > 0 ? static_cast<size_t>(n) : 0;
    }
    if (!bSame)
        std::fprintf(pMsgSink, "The code file [%s] changed while it was being rewritten, left as it is !\n", szOutPath);
    return bSame;
}

bool CVorRun::commitOutTemp()
{
    bool bOk = endOutWrites(pOutFile);
    forgetTempToRemove();
    if (bOk && cOutIsCode) {
        int fd = ::open(szOutTarget, O_RDONLY | O_CLOEXEC);
        bool bSame = codeStillAsRead(fd);
        if (fd >= 0)
            ::close(fd);
        if (!bSame) {
            dropOutFile();
            return false;
        }
    }
    if (bOk && std::rename(szOutTemp, szOutTarget) == 0) {
        std::free(szOutTemp);
        szOutTemp = nullptr;
    } else if (bOk) {
        bOk = copyOutTempOver();
    }
    dropOutFile();
    return bOk || printOutWriteFailed();
}

// Copies pFrom from its start to pTo's current place; the number of bytes
// in iTotal. False when a read or a write failed.
bool CVorRun::copyFileData(FILE* pFrom, FILE* pTo, uint64_t& iTotal)
{
    std::rewind(pFrom);
    char aBuf[16384];
    iTotal = 0;
    size_t n;
    bool bOk = true;
    while (bOk && (n = std::fread(aBuf, 1, sizeof aBuf, pFrom)) > 0) {
        bOk = std::fwrite(aBuf, 1, n, pTo) == n;
        iTotal += n;
    }
    return bOk && !std::ferror(pFrom);
}

// Where the output cannot be renamed over the old file (a directory whose
// sticky bit keeps files of others, or one that only grows), it is copied
// into the old file, as the output used to be written.
bool CVorRun::copyOutTempOver()
{
    FILE* pFrom = std::fopen(szOutTemp, "rb");
    FILE* pTo = pFrom ? std::fopen(szOutTarget, "wb") : nullptr;
    uint64_t iTotal = 0;
    bool bOk = pTo && copyFileData(pFrom, pTo, iTotal);
    if (pTo && std::fclose(pTo) != 0)
        bOk = false;
    if (pFrom)
        std::fclose(pFrom);
    return bOk;
}

// Copies the gathered output over the code file and cuts it to that length.
bool CVorRun::commitOutDeferred()
{
    if (!codeStillAsRead(fileno(pOutCodeFile))) {
        dropOutFile();
        return false;
    }
    bool bOk = !cOutWriteFailed && std::fflush(pOutFile) == 0;
    uint64_t iTotal = 0;
    bOk = bOk && copyFileData(pOutFile, pOutCodeFile, iTotal);
    bOk = bOk && std::fflush(pOutCodeFile) == 0 && ftruncate(fileno(pOutCodeFile), static_cast<off_t>(iTotal)) == 0;
    if (!endOutWrites(pOutCodeFile))
        bOk = false;
    dropOutFile();
    return bOk || printOutWriteFailed();
}

bool CVorRun::closeOutputFile(bool bRunOk)
{
    if (!pOutFile)
        return true;
    // Standard output and the caller's stream stay open: they are flushed.
    if (pOutFile == stdout || cOutIsCallers) {
        bool bOk = !cOutWriteFailed && std::fflush(pOutFile) == 0 && !std::ferror(pOutFile);
        pOutFile = nullptr;
        cOutIsCallers = 0;
        return bOk || printOutWriteFailed();
    }
    // What a failed run wrote stays as its output, as it always has, but
    // never in place of the code file it was made from.
    bool bKeep = bRunOk || !cOutIsCode;
    if (!bKeep)
        return dropOutFile();
    if (szOutTemp)
        return commitOutTemp();
    if (pOutCodeFile)
        return commitOutDeferred();
    return endOutWrites(pOutFile) || printOutWriteFailed();
}
