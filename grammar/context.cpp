// Bringing the context into a usable state and releasing everything a run
// acquired, whatever state the run ended in.
#include "vorl_language.h"

#include <utility>

#include <cstdlib>

bool CVorLanguage::initStart()
{
    resetRunFields();
    pOutFile = nullptr;
    pToken = nullptr;
    iTokenLen = 0;
    pLineComment = nullptr;
    iLineCommentLen = 0;
    pBlockCommentBegin = nullptr;
    iBlockCommentBeginLen = 0;
    pBlockCommentEnd = nullptr;
    iBlockCommentEndLen = 0;
    pSynFile = nullptr;
    szSynText = nullptr;
    pCodeFile = nullptr;
    szCodeText = nullptr;

    initLogicSck(50);
    initStackSck(30);

    initStringPool(1000, 1000);
    initStrLevelPool(100, 100);
    initStrPool(100, 100);
    initLineLevelPool(100, 100);
    initLinePool(100, 100);
    initTreeCplLevelPool(100, 100);
    initTreeTranLevelPool(100, 100);
    initTreePool(100, 100);
    initPathPool(100, 100);
    initPathHeadPool(100, 100);
    initCompileInfoPool(1000, 1000);

    pStrList = nullptr;
    pLineList = nullptr;
    pTreeList = nullptr;
    pPathHeadList = nullptr;
    pAttrGroupList = nullptr;
    clearNameIndexes();

    cCaseSensitive = 1;
    cFuzzy = 1;
    cTryKeepComment = 1;

    cIndentMode = 0;
    cDebug = 0;
    pDebugLimits = nullptr;

    for (stString*& pList : pPathsByType)
        pList = nullptr;

    pSuccessMemo = static_cast<stMemoSlot*>(std::calloc(VORL_MEMO_SLOTS, sizeof(stMemoSlot)));
    pFailMemo = static_cast<stMemoSlot*>(std::calloc(VORL_MEMO_SLOTS, sizeof(stMemoSlot)));

    makeRunSentinels();
    return true;
}

// The first values of the run's fields, for initStart and for resetRun;
// after a run the nodes they pointed to went with the pools.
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

// The nodes every run starts from: the head of the recorded comments, the
// output indentation, the two heads of the key and list store, and the
// bottom of the indentation values. initStart does not check them; a run
// that finds one missing ends with the allocation warning.
bool CVorLanguage::makeRunSentinels()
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
bool CVorLanguage::makeRunPools()
{
    if (!initStringPool(1000, 1000) || !initPathPool(100, 100) || !initCompileInfoPool(1000, 1000))
        return warnMallocFailed();
    return makeRunSentinels();
}

// Loading is done: the grammar's records keep the pools they were made in,
// and runs take their nodes from pools of their own. A run then writes into
// no node of the grammar, and can give back all it took by dropping its
// pools (resetRun).
bool CVorLanguage::beginRuns()
{
    // The loader's scratch is of no use to a run: the other-name index and
    // the scan of translation lines of the tree read last, the loop check's
    // stack and the token and message last read.
    clearNameIndex(otherNameIndex);
    std::free(tranScan.pLastMark);
    tranScan = stTranScan();
    if (pLoopStack)
        freeStringList(pLoopStack);
    pToken = nullptr;
    iTokenLen = 0;
    szMsg = nullptr;
    std::swap(stringPool, grammarStringPool);
    std::swap(pathPool, grammarPathPool);
    std::swap(compileInfoPool, grammarCompileInfoPool);
    return makeRunPools();
}

bool CVorLanguage::initEnd()
{
    dropLogicSck();
    dropStackSck();

    dropStringPool();
    dropStrLevelPool();
    dropStrPool();
    dropLineLevelPool();
    dropLinePool();
    dropTreeCplLevelPool();
    dropTreeTranLevelPool();
    dropTreePool();
    dropPathPool();
    dropPathHeadPool();
    dropCompileInfoPool();
    // The writer's scratch pools (what is left of them: kept ones may have
    // nodes on the usual free lists, so they go only with those).
    std::swap(stringPool, scratchStringPool);
    std::swap(pathPool, scratchPathPool);
    std::swap(compileInfoPool, scratchCompileInfoPool);
    dropStringPool();
    dropPathPool();
    dropCompileInfoPool();
    // The grammar's own, when loading set them apart.
    std::swap(stringPool, grammarStringPool);
    std::swap(pathPool, grammarPathPool);
    std::swap(compileInfoPool, grammarCompileInfoPool);
    dropStringPool();
    dropPathPool();
    dropCompileInfoPool();

    // Every record pointed into the pools; none of them may be followed now.
    pStrList = nullptr;
    pLineList = nullptr;
    pTreeList = nullptr;
    pAttrGroupList = nullptr;
    pPathHeadList = nullptr;
    clearNameIndexes();
    pDebugLimits = nullptr;
    pCommentHead = pCommentTail = nullptr;
    pOutIndent = pStore = pIndentLevels = nullptr;

    std::free(szSynText);
    szSynText = nullptr;
    if (pSynFile) {
        std::fclose(pSynFile);
        pSynFile = nullptr;
    }
    std::free(szCodeText);
    szCodeText = nullptr;
    std::free(szCodeTail);
    szCodeTail = nullptr;
    iCodeTailLen = 0;
    std::free(pAnyFails);
    pAnyFails = nullptr;
    std::free(pLineEndMarks);
    pLineEndMarks = nullptr;
    iLineEndMarkCount = iLineEndMarkCap = 0;
    if (pCodeFile) {
        std::fclose(pCodeFile);
        pCodeFile = nullptr;
    }
    if (pOutFile) {
        std::fclose(pOutFile);
        pOutFile = nullptr;
    }
    std::free(pSuccessMemo);
    pSuccessMemo = nullptr;
    std::free(pFailMemo);
    pFailMemo = nullptr;
    return true;
}

bool CVorLanguage::clearNameIndexes()
{
    clearNameIndex(strIndex);
    clearNameIndex(lineIndex);
    clearNameIndex(treeIndex);
    clearNameIndex(headIndex);
    std::free(tranScan.pLastMark);
    tranScan = stTranScan();
    return clearNameIndex(otherNameIndex);
}
