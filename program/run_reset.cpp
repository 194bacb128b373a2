// Bringing the context back, after one run, to where loading left it. Every
// field a run changes is named here; what a run took from the pools goes
// back by dropping the run's pools, which loading set apart from the
// grammar's.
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

// The first values of the run's fields, as initStart gives them; the nodes
// they pointed to went with the pools.
bool CVorLanguage::resetRunFields()
{
    // Scanner and pass code
    pCur = pLineStart = nullptr;
    iLineNo = 1;
    iIndentLen = 0;
    cIndentRel = 0;
    cRunType = 'C';
    cRunFuzzy = 1;
    pFarthest = pPassStart = pPassEnd = nullptr;
    iPassFirstLine = iPassLastLine = 0;
    cPassingComment = 0;
    // Matching
    pIndentHead = pIndentCur = nullptr;
    iSkipIndentDepth = 0;
    pCommentHead = pCommentTail = nullptr;
    lineResume = {};
    pCommentCut = nullptr;
    pLineStack = nullptr;
    iLineDepth = 0;
    cCurKind = 0;
    cCurBar = '|';
    iReplayDepth = 0;
    pCompileInfoRoot = pCurCompileInfo = nullptr;
    iStackBase = iStackBudget = 0;
    cMatchAborted = 0;
    iAnyScanSteps = 0;
    // Output
    iRowNo = iGroupNo = iLastOutLine = 0;
    pLineTranList = nullptr;
    cPendingPathChar = '|';
    pLeadCopiedTo = pLeadCopyEnd = nullptr;
    pOutIndent = nullptr;
    cLastOut = '\n';
    iOutLineLen = 0;
    cStreamOutput = 0;
    cHoldMessages = 0;
    cOutputStopped = 0;
    iFirstOutPriority = 0;
    iStoreWrites = 0;
    iPackCount = 0;
    // Expressions
    pStore = nullptr;
    pIndentLevels = nullptr;
    pExprText = nullptr;
    iExprTextLen = 0;
    cExprResult = 0;
    pExprRecord = nullptr;
    pExprRecords = nullptr;
    cAllocFailed = 0;
    return true;
}
