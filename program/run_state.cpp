// The life of a run: made for a grammar (open), brought back after each
// text to where open left it (reset), and given back whole (close). Every
// field a run changes gets its first value in resetRunFields; what a run
// allocates is given back by releaseRunFiles and releaseRunPools.
#include "vorl_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Every part is made even when one before it could not be: a caller that
// goes on regardless (initStart) finds all it can have.
bool CVorRun::open(const CVorGrammar& g)
{
    pGrammar = &g;
    resetRunFields();
    bool bStacks = initLogicSck(50);
    bStacks = initStackSck(30) && bStacks;
    bool bMemos = makeMemoTables();
    bool bPools = makeRunPools();
    return (bStacks || warnMallocFailed()) && bMemos && bPools;
}

bool CVorRun::makeMemoTables()
{
    if (!pSuccessMemo)
        pSuccessMemo = static_cast<stMemoSlot*>(std::calloc(VORL_MEMO_SLOTS, sizeof(stMemoSlot)));
    if (!pFailMemo)
        pFailMemo = static_cast<stMemoSlot*>(std::calloc(VORL_MEMO_SLOTS, sizeof(stMemoSlot)));
    return (pSuccessMemo && pFailMemo) || warnMallocFailed();
}

bool CVorRun::close()
{
    releaseRunFiles();
    dropStringPool();
    dropPathPool();
    dropCompileInfoPool();
    releaseRunPools();
    dropLogicSck();
    dropStackSck();
    std::free(pSuccessMemo);
    pSuccessMemo = nullptr;
    std::free(pFailMemo);
    pFailMemo = nullptr;
    iMemoDirty[0] = iMemoDirty[1] = 0;
    return resetRunFields();
}

// The run's three pools keep their first chunk, all of it free again: a
// run over a small text then allocates nothing for its nodes.
bool CVorRun::reset()
{
    releaseRunFiles();
    bool bKept = rewindStringPool() && rewindPathPool() && rewindCompileInfoPool();
    releaseRunPools();
    resetRunFields();
    return bKept ? makeRunSentinels() : makeRunPools();
}

// The text, the output file and the buffers made for them.
bool CVorRun::releaseRunFiles()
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
    std::free(szCodeAsRead);
    szCodeAsRead = nullptr;
    iCodeAsReadLen = 0;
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

// The writer's scratch pools and the places the memo tables keep; the
// run's own three pools are rewound by reset and dropped by close.
bool CVorRun::releaseRunPools()
{
    dropPool(scratchStringPool.pNewest);
    dropPool(scratchPathPool.pNewest);
    dropPool(scratchCompileInfoPool.pNewest);
    scratchStringPool = {};
    scratchPathPool = {};
    scratchCompileInfoPool = {};
    cScratchKept = 0;
    cScratchActive = 0;
    pOrphans = nullptr;
    return clearMemoTables();
}

// The first values of the run's fields, for open, reset and close;
// after a run the nodes they pointed to went with the pools.
bool CVorRun::resetRunFields()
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
    pEolComments = nullptr;
    cEditCapture = 0;
    cEditsOnly = 0;
    pEditCopiedTo = nullptr;
    pEditLineAt = nullptr;
    iEditLineNo = 1;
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
    // The offsets of found matches in the text as given
    iOffsetMark = 0;
    iOffsetShift = 0;
    iGivenTextEnd = 0;
    // The report of one place (--explain)
    cExplain = 0;
    iExplainLine = iExplainColumn = 0;
    pExplainAt = nullptr;
    pExplainOut = pExplainQuiet = nullptr;
    iExplainCandidate = 0;
    pExplainTop = pExplainTree = nullptr;
    explainMatched = explainFailed = stExplainStep();
    iExplainSkipped = 0;
    pExplainComment = nullptr;
    iExplainCommentLine = 0;
    pExplainMatchStart = pExplainMatchName = nullptr;
    iExplainMatchNameLen = iExplainMatchFirst = iExplainMatchLast = 0;
    return true;
}

// The nodes every run starts from: the head of the recorded comments, the
// output indentation, the two heads of the key and list store, and the
// bottom of the indentation values. initStart does not check them; a run
// that finds one missing ends with the allocation warning.
bool CVorRun::makeRunSentinels()
{
    pCommentHead = clearedNode(getStringNode());
    pCommentTail = pCommentHead;
    pOutIndent = clearedNode(getStringNode());
    pStore = clearedNode(getStringNode());
    if (pStore)
        pStore->pNext = clearedNode(getStringNode());
    pIndentLevels = clearedNode(getStringNode());
    if (pIndentLevels)
        pIndentLevels->cType = '|';
    return true;
}

// Pools of a run's own for the three kinds of node a run takes, and its
// starting nodes in them.
bool CVorRun::makeRunPools()
{
    if (!initStringPool(1000, 1000) || !initPathPool(100, 100) || !initCompileInfoPool(1000, 1000))
        return warnMallocFailed();
    return makeRunSentinels();
}

