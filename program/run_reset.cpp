// Bringing the context back, after one run, to where loading left it: what
// a run took from the pools goes back by dropping the run's pools, which
// loading set apart from the grammar's, and every field of the run gets its
// first value again (resetRunFields, beside initStart).
#include "vorl_language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool CVorLanguage::resetRun()
{
    releaseRunFiles();
    releaseRunPools();
    resetRunFields();
    return makeRunPools();
}

// The text, the output file and the buffers made for them.
bool CVorLanguage::releaseRunFiles()
{
    if (pCodeFile)
        std::fclose(pCodeFile);
    pCodeFile = nullptr;
    std::free(szCodeText);
    szCodeText = nullptr;
    iCodeFileSize = 0;
    std::free(szCodeTail);
    szCodeTail = nullptr;
    iCodeTailLen = 0;
    releaseLineEndMarks();
    // The memories' nodes go with the pools.
    std::free(pAnyFails);
    pAnyFails = nullptr;
    if (pOutFile || pOutCodeFile || szOutTemp || szOutTarget)
        dropOutFile();
    szOutPath = nullptr;
    cOutIsCode = 0;
    cOutWriteFailed = 0;
    if (pHeldMsgs)
        std::fclose(pHeldMsgs);
    pHeldMsgs = nullptr;
    // The output indentation levels above the first hold texts of their own.
    for (stString* p = pOutIndent; p && p->pLink; p = static_cast<stString*>(p->pLink))
        std::free(p->pText);
    releaseOutBlocks();
    dropPackedMatches();
    return true;
}

// Every node a run took, the writer's scratch pools included, and the places
// the memo tables keep.
bool CVorLanguage::releaseRunPools()
{
    dropStringPool();
    dropPathPool();
    dropCompileInfoPool();
    dropPool(scratchStringPool.pNewest);
    dropPool(scratchPathPool.pNewest);
    dropPool(scratchCompileInfoPool.pNewest);
    scratchStringPool = {};
    scratchPathPool = {};
    scratchCompileInfoPool = {};
    cScratchKept = 0;
    cScratchActive = 0;
    pOrphans = nullptr;
    if (pFailMemo)
        std::memset(static_cast<void*>(pFailMemo), 0, VORL_MEMO_SLOTS * sizeof(stMemoSlot));
    if (pSuccessMemo)
        std::memset(static_cast<void*>(pSuccessMemo), 0, VORL_MEMO_SLOTS * sizeof(stMemoSlot));
    return true;
}
