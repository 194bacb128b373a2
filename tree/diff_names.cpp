/*
 * Builds the names a diff prints for its files. Each path is made absolute against the current
 * directory and normalised lexically, then made relative to one base directory. The constructor
 * chooses that base by climbing from the current directory until it holds the parent of every
 * given path, and nameOf uses it. diffHeaderName quotes a prefixed name in C style when a byte of
 * the name needs it.
 */
#include "diff_names.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// $PWD when it names the current directory (the path the user knows it
// by, links and all), else the path the system gives.
std::string currentDir()
{
    const char* szPwd = std::getenv("PWD");
    struct stat stPwd, stDot;
    // $PWD is trusted only when it is absolute and names the same device and inode as ".", so a
    // stale or relative value falls back to getcwd.
    if (szPwd && szPwd[0] == '/' && stat(szPwd, &stPwd) == 0 && stat(".", &stDot) == 0 &&
        stPwd.st_dev == stDot.st_dev && stPwd.st_ino == stDot.st_ino)
        return fs::path(szPwd).lexically_normal().string();
    char szCwd[PATH_MAX];
    // When getcwd fails, "/" is the current directory.
    return getcwd(szCwd, sizeof szCwd) ? std::string(szCwd) : std::string("/");
}

bool isInside(const fs::path& inner, const fs::path& outer)
{
    auto itInner = inner.begin();
    // Every step of outer must equal the step of inner at the same place: inner /a/b/c is inside
    // /a/b, but not inside /a/x.
    for (auto itOuter = outer.begin(); itOuter != outer.end(); ++itOuter, ++itInner) {
        if (itOuter->empty())
            continue;  // the empty last step of a path that ends in "/"
        if (itInner == inner.end() || *itInner != *itOuter)
            return false;
    }
    return true;
}

void appendOctal(std::string& out, unsigned char c)
{
    out += '\\';
    // The byte is written as three octal digits: 0xE9 (233) gives 3, 5, 1, so \351.
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
}

}  // namespace

DiffNames::DiffNames(const std::vector<std::string>& paths) : current_(currentDir()), base_(current_)
{
    fs::path base(current_);
    for (const std::string& path : paths) {
        fs::path dir = fs::path(absolute(path)).parent_path();
        // The climb stops at "/", which has no relative path. With current /home/u/p and path
        // ../q/f, dir is /home/u/q and the base climbs to /home/u.
        while (!isInside(dir, base) && base.has_relative_path())
            base = base.parent_path();
    }
    base_ = base.string();
    bBaseIsCurrent_ = base_ == current_;
}

std::string DiffNames::absolute(const std::string& path) const
{
    fs::path full = path.size() && path[0] == '/' ? fs::path(path) : fs::path(current_) / path;
    return full.lexically_normal().string();
}

std::string DiffNames::nameOf(const std::string& path) const
{
    return fs::path(absolute(path)).lexically_relative(base_).string();
}

std::string diffHeaderName(const char* szPrefix, const std::string& name)
{
    std::string full = szPrefix + name;
    bool bQuote = false;
    // Whether to quote is judged from the name alone, but once quoting is chosen the prefix is
    // escaped too.
    for (unsigned char c : name)
        bQuote = bQuote || c < 0x20 || c >= 0x7f || c == '"' || c == '\\';
    if (!bQuote)
        return full + (name.find(' ') != std::string::npos ? "\t" : "");
    std::string out = "\"";
    for (unsigned char c : full) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7f)
                appendOctal(out, c);
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
