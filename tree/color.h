// Colours on a terminal: --color=auto|always|never, and NO_COLOR.
#pragma once

#include <string>
#include <string_view>

// SGR sequences, in the colours grep and diff tools use.
namespace sgr {
constexpr const char* PATH = "\033[35m";     // a file name
constexpr const char* LINES = "\033[32m";    // a line range
constexpr const char* SEP = "\033[36m";      // a separator after a path
constexpr const char* HEAD = "\033[1m";      // a diff's file lines
constexpr const char* HUNK = "\033[36m";     // a hunk's @@ line
constexpr const char* REMOVED = "\033[31m";  // a line taken out
constexpr const char* ADDED = "\033[32m";    // a line put in
constexpr const char* ERROR = "\033[1;31m";  // why a file failed
constexpr const char* RESET = "\033[m";
}  // namespace sgr

// Whether to colour what goes to fd: always, never, or with auto when fd
// is a terminal and NO_COLOR is unset or empty.
bool colorWanted(const std::string& mode, int fd);

// text between code and a reset when bOn, else text alone.
std::string paint(const char* szCode, std::string_view text, bool bOn);

