/*
 * Decides whether output to a descriptor gets colour, and wraps text in an SGR code and a reset
 * when it does.
 */
#include "color.h"

#include <cstdlib>
#include <unistd.h>

bool colorWanted(const std::string& mode, int fd)
{
    if (mode == "always")
        return true;
    if (mode == "never")
        return false;
    const char* szNoColor = std::getenv("NO_COLOR");
    // In auto mode, a set and non-empty NO_COLOR turns colour off even on a terminal.
    return !(szNoColor && *szNoColor) && isatty(fd);
}

std::string paint(const char* szCode, std::string_view text, bool bOn)
{
    if (!bOn)
        return std::string(text);
    std::string out = szCode;
    out += text;
    out += sgr::RESET;
    return out;
}

