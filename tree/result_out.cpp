/*
 * Writes results to standard output, keeping the first error so that later writes stop.
 */
#include "result_out.h"

#include <cerrno>
#include <cstdio>

void ResultOut::noteFailure()
{
    if (!iError_)
        iError_ = errno ? errno : EIO;
}

bool ResultOut::write(std::string_view bytes)
{
    if (lost())
        return false;
    // Cleared so that a failure that sets no errno falls back to EIO.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        noteFailure();
    return !lost();
}

bool ResultOut::flush()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteFailure();
    return !lost();
}
