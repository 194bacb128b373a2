// Walking the trees. Directories are read one level at a time with the
// entries' own types, so that links are seen as links; with --follow the
// directories already entered are remembered by device and inode, so that a
// link back up the tree ends the walk there instead of looping.
#include "walk.h"

#include "git_ignore.h"
#include "options.h"
#include "vorl_language.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A NUL in this many first bytes makes a file binary.
const size_t BINARY_PROBE = 4096;

struct Walker {
    const TreeOptions& opts;
    GitIgnore* pGit;  // null with --no-ignore
    WalkResult result;
    std::set<std::pair<dev_t, ino_t>> enteredDirs;

    void addRoot(const std::string& path);
    void walkDir(const std::string& dir, const GitScope& scope);
    void addEntry(const std::string& path, const std::string& name, const GitScope& scope);
    bool wanted(const std::string& path) const;
    void addFile(const std::string& path, SkipReason skip);
    void addFile(const std::string& path, const struct stat& st);
    bool enterOnce(const struct stat& st);
};

std::string baseName(const std::string& path)
{
    size_t iSlash = path.find_last_of('/');
    return iSlash == std::string::npos ? path : path.substr(iSlash + 1);
}

std::string joinPath(const std::string& dir, const char* szName)
{
    if (!dir.empty() && dir.back() == '/')
        return dir + szName;
    return dir + "/" + szName;
}

// A glob with a slash is matched against the whole path, one without
// against the name alone, as the usual search tools do.
bool matchesAny(const std::vector<std::string>& globs, const std::string& path, const std::string& name)
{
    for (const std::string& glob : globs) {
        bool bWhole = glob.find('/') != std::string::npos;
        if (fnmatch(glob.c_str(), bWhole ? path.c_str() : name.c_str(), 0) == 0)
            return true;
    }
    return false;
}

bool wantedFile(const TreeOptions& opts, const std::string& path)
{
    std::string name = baseName(path);
    if (matchesAny(opts.excludes, path, name))
        return false;
    return opts.includes.empty() || matchesAny(opts.includes, path, name);
}

bool hasNulInFirstBlock(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;  // vorl itself will say why it cannot be opened
    char buf[BINARY_PROBE];
    ssize_t iRead = read(fd, buf, sizeof buf);
    close(fd);
    return iRead > 0 && std::memchr(buf, 0, static_cast<size_t>(iRead)) != nullptr;
}

// The reason to skip a file that stat describes; None to run it.
SkipReason classify(const std::string& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return SkipReason::NotRegular;
    if (st.st_size == 0)
        return SkipReason::Empty;
    if (static_cast<unsigned long long>(st.st_size) >= VORL_MAX_FILE_SIZE)
        return SkipReason::TooLarge;
    return hasNulInFirstBlock(path) ? SkipReason::Binary : SkipReason::None;
}

bool Walker::enterOnce(const struct stat& st)
{
    return enteredDirs.insert({st.st_dev, st.st_ino}).second;
}

// The filters and the shard come before the file is looked into, so that a
// shard reads only its own files.
bool Walker::wanted(const std::string& path) const
{
    if (!wantedFile(opts, path))
        return false;
    return opts.iShards <= 1 || shardOfPath(path, opts.iShards) == opts.iShard;
}

void Walker::addFile(const std::string& path, SkipReason skip)
{
    if (wanted(path))
        result.files.push_back({path, skip});
}

void Walker::addFile(const std::string& path, const struct stat& st)
{
    if (wanted(path))
        result.files.push_back({path, classify(path, st)});
}

// A path named on the command line is taken whatever its name, and a link
// named there is followed: the user chose it. So a named path that is
// neither a file nor a directory (a FIFO, a device) is an error, not a
// file skipped on the way.
void Walker::addRoot(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        result.errors.push_back(path + ": " + std::strerror(errno));
        return;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) {
        if (wanted(path))
            result.errors.push_back(path + ": not a regular file, cannot be run");
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        addFile(path, st);
        return;
    }
    if (enterOnce(st))
        walkDir(path, pGit ? pGit->scopeOfRoot(path) : GitScope());
}

// With the ignore files honoured, .git is never walked, even with
// --hidden, and what git ignores is left out as if it were not there.
void Walker::walkDir(const std::string& dir, const GitScope& scope)
{
    DIR* pDir = opendir(dir.c_str());
    if (!pDir) {
        result.errors.push_back(dir + ": " + std::strerror(errno));
        return;
    }
    while (const dirent* pEntry = readdir(pDir)) {
        const char* szName = pEntry->d_name;
        if (std::strcmp(szName, ".") == 0 || std::strcmp(szName, "..") == 0)
            continue;
        if (szName[0] == '.' && !opts.bHidden)
            continue;
        if (pGit && (std::strcmp(szName, ".git") == 0 || pGit->ignored(scope, szName)))
            continue;
        addEntry(joinPath(dir, szName), szName, scope);
    }
    closedir(pDir);
}

void Walker::addEntry(const std::string& path, const std::string& name, const GitScope& scope)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        result.errors.push_back(path + ": " + std::strerror(errno));
        return;
    }
    if (S_ISLNK(st.st_mode)) {
        if (!opts.bFollow) {
            addFile(path, SkipReason::SymLink);
            return;
        }
        if (stat(path.c_str(), &st) != 0) {
            addFile(path, SkipReason::BadLink);
            return;
        }
    }
    if (S_ISDIR(st.st_mode)) {
        if (!matchesAny(opts.excludes, path, name) && enterOnce(st))
            walkDir(path, pGit ? pGit->scopeOfSubdir(scope, path, name) : GitScope());
        return;
    }
    addFile(path, st);
}

}  // namespace

const char* skipReasonText(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SymLink: return "symbolic link";
    case SkipReason::BadLink: return "broken or looping symbolic link";
    case SkipReason::NotRegular: return "not a regular file";
    case SkipReason::Empty: return "empty file";
    case SkipReason::Binary: return "binary file";
    case SkipReason::TooLarge: return "over the code-file size limit";
    case SkipReason::None: break;
    }
    return "";
}

namespace {

// The whole list, read with read(2) so that a list that cannot be read (a
// directory, a closed standard input) is an error and not an empty list.
bool readListBytes(const std::string& source, std::string& bytes, std::string& error)
{
    bool bStdin = source == "-";
    const std::string name = bStdin ? "standard input" : source;
    int fd = bStdin ? STDIN_FILENO : open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the list of paths " + name + ": " + std::strerror(errno);
        return false;
    }
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    int iErr = errno;
    if (!bStdin)
        close(fd);
    if (n == 0)
        return true;
    // Descriptor 0 is held by a write-only stand-in when vorl-tree was
    // started without a standard input.
    if (bStdin && iErr == EBADF)
        error = "standard input is closed: there is no list of paths to read";
    else
        error = "cannot read the list of paths " + name + ": " + std::strerror(iErr);
    return false;
}

// A name that holds a zero byte names no file: in a list of lines it is
// a list meant for -0 or --files0-from, and said so.
bool splitLines(const std::string& bytes, const std::string& name, std::vector<std::string>& paths,
                std::string& error)
{
    size_t iLine = 1;
    for (size_t iFrom = 0; iFrom < bytes.size(); iLine++) {
        size_t iEnd = std::min(bytes.find('\n', iFrom), bytes.size());
        std::string line = bytes.substr(iFrom, iEnd - iFrom);
        iFrom = iEnd + 1;
        if (line.find('\0') != std::string::npos) {
            error = name + ", line " + std::to_string(iLine) +
                    ": a zero byte in a list of paths, one a line (a list of names each ended by a zero byte "
                    "is read with -0 or --files0-from)";
            return false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            paths.push_back(line);
    }
    return true;
}

// Names ended by zero bytes, the last one maybe without; taken as they are.
void splitNuls(const std::string& bytes, std::vector<std::string>& paths)
{
    for (size_t iFrom = 0; iFrom < bytes.size();) {
        size_t iEnd = std::min(bytes.find('\0', iFrom), bytes.size());
        if (iEnd > iFrom)
            paths.push_back(bytes.substr(iFrom, iEnd - iFrom));
        iFrom = iEnd + 1;
    }
}

}  // namespace

bool readPathList(const std::string& source, bool bNulSeparated, std::vector<std::string>& paths,
                  std::string& error)
{
    std::string bytes;
    if (!readListBytes(source, bytes, error))
        return false;
    if (bNulSeparated) {
        splitNuls(bytes, paths);
        return true;
    }
    return splitLines(bytes, source == "-" ? "standard input" : source, paths, error);
}

// FNV-1a over the path's bytes: the same on every machine and every run.
unsigned shardOfPath(const std::string& path, unsigned iShards)
{
    uint64_t iHash = 14695981039346656037ull;
    for (unsigned char c : path) {
        iHash ^= c;
        iHash *= 1099511628211ull;
    }
    return static_cast<unsigned>(iHash % iShards);
}

WalkResult collectFiles(const TreeOptions& opts, const std::vector<std::string>& roots)
{
    // libgit2 is done with before any worker is forked.
    std::unique_ptr<GitIgnore> git;
    if (!opts.bNoIgnore)
        git = std::make_unique<GitIgnore>();
    Walker walker{opts, git.get(), {}, {}};
    for (const std::string& root : roots)
        walker.addRoot(root);
    std::vector<TreeFile>& files = walker.result.files;
    std::sort(files.begin(), files.end(), [](const TreeFile& a, const TreeFile& b) { return a.path < b.path; });
    files.erase(std::unique(files.begin(), files.end(),
                            [](const TreeFile& a, const TreeFile& b) { return a.path == b.path; }),
                files.end());
    return std::move(walker.result);
}
