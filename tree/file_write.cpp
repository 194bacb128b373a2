// A rewritten file is either the old one or the whole new one, never a part:
// the bytes go to a temporary file in the same directory (so that rename
// cannot cross file systems), which is synced before it replaces the file.
#include "file_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string dirOf(const std::string& path)
{
    size_t iSlash = path.find_last_of('/');
    if (iSlash == std::string::npos)
        return ".";
    return iSlash == 0 ? "/" : path.substr(0, iSlash);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t iDone = 0;
    while (iDone < bytes.size()) {
        ssize_t iWritten = write(fd, bytes.data() + iDone, bytes.size() - iDone);
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        iDone += static_cast<size_t>(iWritten);
    }
    return true;
}

// The rename is only lasting once the directory is synced too.
void syncDir(const std::string& dir)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

mode_t defaultFileMode()
{
    mode_t iMask = umask(0);
    umask(iMask);
    return 0666 & ~iMask;
}

bool isInside(const fs::path& inner, const fs::path& outer)
{
    auto itOuter = outer.begin();
    auto itInner = inner.begin();
    for (; itOuter != outer.end(); ++itOuter, ++itInner)
        if (itInner == inner.end() || *itInner != *itOuter)
            return false;
    return true;
}

// A synced temporary file beside path holding bytes with the given mode;
// its name goes to tempName. On failure nothing is left.
bool writeTempBeside(const std::string& path, const std::string& bytes, mode_t mode, std::string& tempName,
                     std::string& error)
{
    std::string dir = dirOf(path);
    std::string tmpl = dir + "/.vorl-tree.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a file in " + dir + ": " + std::strerror(errno);
        return false;
    }
    bool bOk = fchmod(fd, mode & 07777) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    int iErr = bOk ? 0 : errno;
    if (close(fd) != 0 && bOk) {
        bOk = false;
        iErr = errno;
    }
    if (!bOk) {
        error = "cannot write " + path + ": " + std::strerror(iErr);
        unlink(name.data());
        return false;
    }
    tempName = name.data();
    return true;
}

// Puts a temporary file from writeTempBeside in the place of path; on
// failure the temporary file is removed.
bool putInPlace(const std::string& tempName, const std::string& path, std::string& error)
{
    if (rename(tempName.c_str(), path.c_str()) == 0) {
        syncDir(dirOf(path));
        return true;
    }
    error = "cannot write " + path + ": " + std::strerror(errno);
    unlink(tempName.c_str());
    return false;
}

// Whether the file holds exactly these bytes, compared byte for byte: an
// edit of the same size can hide inside the granularity of a timestamp.
bool stillHolds(const std::string& path, const std::string& bytes)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || static_cast<unsigned long long>(st.st_size) != bytes.size())
        return false;
    std::string now;
    return readWholeFile(path, now) && now == bytes;
}

// Lets a test change a file at the last moment: with
// VORL_TREE_PAUSE_BEFORE_RENAME=FILE a rewrite creates FILE and waits,
// before its last check, until FILE is gone.
void pauseForTest()
{
    const char* szMarker = std::getenv("VORL_TREE_PAUSE_BEFORE_RENAME");
    if (!szMarker || !*szMarker)
        return;
    int fd = open(szMarker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
    for (int i = 0; i < 6000 && access(szMarker, F_OK) == 0; i++)
        usleep(10000);
}

}  // namespace

const char* const CHANGED_MEANWHILE = "changed on disk while it was being rewritten: left as it is, with that change";

bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode, std::string& error)
{
    std::string tempName;
    return writeTempBeside(path, bytes, mode, tempName, error) && putInPlace(tempName, path, error);
}

// Both files are made and synced first, then the new text is put in place,
// and only then the backup; should the backup not go in place, the original
// goes back, so that a failure leaves the file as it was and no backup.
bool rewriteInPlace(const std::string& path, const std::string& oldBytes, const std::string& bytes,
                    const std::string& backupSuffix, std::string& error)
{
    char szReal[PATH_MAX];
    if (!realpath(path.c_str(), szReal)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (stat(szReal, &st) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string newTemp, backupTemp;
    if (!writeTempBeside(szReal, bytes, st.st_mode, newTemp, error))
        return false;
    std::string backup = path + backupSuffix;
    if (!backupSuffix.empty() && !writeTempBeside(backup, oldBytes, st.st_mode, backupTemp, error)) {
        unlink(newTemp.c_str());
        return false;
    }
    // The last check comes after the slow part (writing and syncing), so
    // that only the rename itself lies between it and the new file.
    pauseForTest();
    if (!stillHolds(szReal, oldBytes)) {
        error = CHANGED_MEANWHILE;
        unlink(newTemp.c_str());
        if (!backupTemp.empty())
            unlink(backupTemp.c_str());
        return false;
    }
    if (!putInPlace(newTemp, szReal, error)) {
        if (!backupTemp.empty())
            unlink(backupTemp.c_str());
        return false;
    }
    if (backupTemp.empty() || rename(backupTemp.c_str(), backup.c_str()) == 0) {
        if (!backupTemp.empty())
            syncDir(dirOf(backup));
        return true;
    }
    error = "cannot write the backup " + backup + ": " + std::strerror(errno);
    if (rename(backupTemp.c_str(), szReal) == 0) {
        syncDir(dirOf(szReal));
        error += "; the file was left as it was";
    } else {
        error += std::string("; the original could not be put back (") + std::strerror(errno) +
                 ") and is kept in " + backupTemp;
    }
    return false;
}

bool mirrorPath(const std::string& outDir, const std::string& codePath, const std::string& suffix,
                std::string& outPath)
{
    fs::path rel = fs::path(codePath).lexically_normal().relative_path();
    if (rel.empty() || *rel.begin() == ".." || !rel.has_filename())
        return false;
    if (!suffix.empty())
        rel.replace_extension(suffix);
    outPath = (fs::path(outDir) / rel).string();
    return true;
}

// The directories are checked before any is made: one that exists and
// leads out of outDir (a link) must not get new directories inside it.
bool writeMirrored(const std::string& outDir, const std::string& outPath, const std::string& bytes,
                   std::string& error)
{
    std::error_code ec;
    fs::create_directories(outDir, ec);
    fs::path realOut = fs::canonical(outDir, ec);
    if (ec) {
        error = "cannot create " + outDir + ": " + ec.message();
        return false;
    }
    fs::path parent = fs::path(outPath).parent_path();
    fs::path existing = parent;
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    if (!isInside(fs::canonical(existing, ec), realOut) || ec) {
        error = outPath + " would lie outside " + outDir;
        return false;
    }
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot create " + parent.string() + ": " + ec.message();
        return false;
    }
    // A link at outPath itself is replaced by the rename, not written through.
    return writeFileAtomically(outPath, bytes, defaultFileMode(), error);
}
