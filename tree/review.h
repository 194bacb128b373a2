// --interactive: each hunk of a file's changes shown on the terminal and
// taken or left by the answer to it; the hunks taken are written as
// --in-place writes a file.
#pragma once

#include <string>

class Review {
public:
    enum class End { Going, Quit, Interrupted };

    explicit Review(bool bColor) : bColor_(bColor) {}
    // Asks about each hunk from before to after and gives the bytes to
    // write: before with the hunks taken. After a quit the hunks taken so
    // far count, after an interrupt none do.
    std::string file(const std::string& path, const std::string& before, const std::string& after);
    End end() const { return end_; }

private:
    char ask(const std::string& path);

    bool bColor_;
    End end_ = End::Going;
};
