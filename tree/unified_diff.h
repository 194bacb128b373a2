// A unified diff of one file, in the form patch -p1 applies from the
// directory the paths are relative to.
#pragma once

#include <string>

// Empty when before and after are equal.
std::string unifiedDiff(const std::string& path, const std::string& before, const std::string& after);
