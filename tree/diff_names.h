// The names a diff gives its files, so that patch -p1 and git apply take
// it for every path: relative to one directory, normalised, and quoted
// where a byte of the name would be read as something else.
#pragma once

#include <string>
#include <vector>

class DiffNames {
public:
    // The directory the names are relative to: the current one, or, when
    // a path lies outside it (an absolute path elsewhere, a path with ..),
    // the deepest directory that holds the current one and every path.
    explicit DiffNames(const std::vector<std::string>& paths);
    const std::string& base() const { return base_; }
    bool baseIsCurrent() const { return bBaseIsCurrent_; }
    // The path relative to the base, normalised lexically: no ".", no
    // "..", no "//".
    std::string nameOf(const std::string& path) const;

private:
    std::string absolute(const std::string& path) const;

    std::string current_;
    std::string base_;
    bool bBaseIsCurrent_ = true;
};

// The name on a "---" or "+++" line: prefix + name, in double quotes with
// C escapes (\t, \n, \", \\, \ooo) when the name holds a control
// character, a quote, a backslash or a byte that is not ASCII, as git
// writes it; otherwise as it is, with a tab after it when it holds a
// blank, so that patch reads the blank as part of the name.
std::string diffHeaderName(const char* szPrefix, const std::string& name);
