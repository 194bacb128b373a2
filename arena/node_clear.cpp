// Clearing nodes taken from the pools, and the warning of a failed
// allocation: the header's inline helpers call these, so they live with the
// pools, and the pool library needs nothing of the grammar library.
#include "vorl_run.h"

#include <cstdio>
#include <cstring>

void* CVorRun::clearNodeBytes(void* pNode, size_t iSize)
{
    if (pNode)
        std::memset(pNode, 0, iSize);
    return pNode;
}

void* CVorRun::clearNodeBytesOrWarn(void* pNode, size_t iSize)
{
    if (!pNode)
        warnMallocFailed();
    return clearNodeBytes(pNode, iSize);
}

bool CVorRun::warnMallocFailed()
{
    std::fprintf(pMsgSink, "!!! warning !!! : malloc failed !\n");
    cAllocFailed = 1;
    return false;
}
