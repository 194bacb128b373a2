// The warning of a failed allocation: the header's inline helpers that
// clear nodes taken from the pools call it, so it lives with the pools, and
// the pool library needs nothing of the grammar library.
#include "vorl_run.h"

#include <cstdio>

bool CVorRun::warnMallocFailed()
{
    std::fprintf(pMsgSink, "!!! warning !!! : malloc failed !\n");
    cAllocFailed = 1;
    return false;
}
