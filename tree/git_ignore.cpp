#include "git_ignore.h"

#include <git2.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string realPath(const std::string& path)
{
    char szReal[PATH_MAX];
    return realpath(path.c_str(), szReal) ? std::string(szReal) : std::string();
}

std::string parentDir(const std::string& dir)
{
    size_t iSlash = dir.find_last_of('/');
    return iSlash == 0 || iSlash == std::string::npos ? std::string("/") : dir.substr(0, iSlash);
}

// The nearest directory from dir up that holds a .git entry; "" for none.
std::string nearestWithDotGit(std::string dir)
{
    struct stat st;
    for (;;) {
        if (lstat((dir == "/" ? std::string("/.git") : dir + "/.git").c_str(), &st) == 0)
            return dir;
        if (dir == "/")
            return std::string();
        dir = parentDir(dir);
    }
}

}  // namespace

GitIgnore::GitIgnore()
{
    git_libgit2_init();
}

GitIgnore::~GitIgnore()
{
    for (auto& [workdir, pRepo] : repos_)
        git_repository_free(pRepo);
    git_libgit2_shutdown();
}

// The repository of the work tree at or above path (at path alone without
// bSearch), and that work tree's real path with a trailing '/'; null for a
// bare one or none.
git_repository* GitIgnore::open(const std::string& path, bool bSearch, std::string& workdir)
{
    git_repository* pRepo = nullptr;
    if (git_repository_open_ext(&pRepo, path.c_str(), bSearch ? 0 : GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) != 0)
        return nullptr;
    const char* szWorkdir = git_repository_workdir(pRepo);
    workdir = szWorkdir ? realPath(szWorkdir) : std::string();
    if (workdir.empty()) {
        git_repository_free(pRepo);
        return nullptr;
    }
    if (workdir.back() != '/')
        workdir += '/';
    auto [it, bNew] = repos_.emplace(workdir, pRepo);
    if (!bNew)
        git_repository_free(pRepo);
    return it->second;
}

// A .git that leads nowhere (a gitdir that is gone) makes no work tree, as
// git and the walk from above see it: the search goes on from the
// directory above it, so that a directory named has the rules it has when
// it is walked from the top.
git_repository* GitIgnore::openAbove(const std::string& real, std::string& workdir)
{
    std::string dir = real;
    for (;;) {
        if (git_repository* pRepo = open(dir, true, workdir))
            return pRepo;
        std::string broken = nearestWithDotGit(dir);
        if (broken.empty() || broken == "/")
            return nullptr;
        dir = parentDir(broken);
    }
}

GitScope GitIgnore::scopeOfRoot(const std::string& dir)
{
    std::string real = realPath(dir), workdir;
    git_repository* pRepo = real.empty() ? nullptr : openAbove(real, workdir);
    real += '/';
    if (!pRepo || real.compare(0, workdir.size(), workdir) != 0)
        return {};
    GitScope scope{pRepo, real.substr(workdir.size())};
    if (!scope.prefix.empty()) {
        int iIgnored = 0;
        if (git_ignore_path_is_ignored(&iIgnored, pRepo, scope.prefix.c_str()) == 0 && iIgnored)
            return {};
    }
    return scope;
}

GitScope GitIgnore::scopeOfSubdir(const GitScope& parent, const std::string& path, const std::string& name)
{
    struct stat st;
    std::string workdir;
    if (lstat((path + "/.git").c_str(), &st) == 0) {
        if (git_repository* pRepo = open(path, false, workdir))
            return {pRepo, std::string()};
    }
    if (!parent.pRepo)
        return {};
    return {parent.pRepo, parent.prefix + name + "/"};
}

bool GitIgnore::ignored(const GitScope& scope, const std::string& name) const
{
    if (!scope.pRepo)
        return false;
    int iIgnored = 0;
    std::string path = scope.prefix + name;
    return git_ignore_path_is_ignored(&iIgnored, scope.pRepo, path.c_str()) == 0 && iIgnored;
}
