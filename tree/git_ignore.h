// What git ignores, for the walk: inside a git work tree, the files and
// directories that its .gitignore files, .git/info/exclude and the user's
// global excludes leave out, by git's own rules (read by libgit2).
#pragma once

#include <map>
#include <memory>
#include <string>

struct git_repository;

// Where a walked directory lies: the work tree holding it, and its path
// from the work tree's top ("" there, else ending in '/'). No repository
// outside a work tree.
struct GitScope {
    git_repository* pRepo = nullptr;
    std::string prefix;
};

class GitIgnore {
public:
    GitIgnore();
    ~GitIgnore();
    GitIgnore(const GitIgnore&) = delete;
    GitIgnore& operator=(const GitIgnore&) = delete;

    // A directory named on the command line: the work tree it is in, if
    // any. One that git ignores is walked whole, since it was named: its
    // scope has no repository.
    GitScope scopeOfRoot(const std::string& dir);
    // A directory met in the walk below parent; one that holds .git is the
    // top of a work tree of its own.
    GitScope scopeOfSubdir(const GitScope& parent, const std::string& path, const std::string& name);
    // Whether git ignores the entry name of a directory in scope.
    bool ignored(const GitScope& scope, const std::string& name) const;

private:
    git_repository* open(const std::string& path, bool bSearch, std::string& workdir);
    git_repository* openAbove(const std::string& real, std::string& workdir);

    std::map<std::string, git_repository*> repos_;  // by work tree, each opened once
};
