// Match records: making them, releasing what a failed attempt made, the list
// of top-level results and the two orderings by priority.
#include "vorl_run.h"

#include <cstring>

// The matcher's callers print the warning themselves; the failure is noted
// here, where every record is made.
stCompileInfo* CVorRun::newClearedCompileInfo()
{
    stCompileInfo* p = clearedNode(getCompileInfoNode());
    if (!p)
        cAllocFailed = 1;
    return p;
}

stCompileInfo* CVorRun::newCompileInfo4Line(char cType, char* pObjName, uint32_t iObjNameLen)
{
    stCompileInfo* p = newClearedCompileInfo();
    if (!p)
        return nullptr;
    p->iLineNo = iLineNo;
    p->pLineStart = pLineStart;
    p->iIndentLen = iIndentLen;
    p->cType = cType;
    p->pObjName = pObjName;
    p->iObjNameLen = iObjNameLen;
    return p;
}

// The step belongs to the object of the record it follows; its node gives
// the priority and the function attributes, pNamed the line's name.
stCompileInfo* CVorRun::newCompileInfo4Tree(const stWalk& w, char cKind, const stTreeCplLevel* pNamed,
                                                 char* pText, uint32_t iTextLen)
{
    const stCompileInfo* pPrev = pCurCompileInfo;
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    stCompileInfo* p = newCompileInfo4Line(pPrev->cType, pPrev->pObjName, pPrev->iObjNameLen);
    if (!p)
        return nullptr;
    p->cKind = cKind;
    p->iPathNo = w.iCol + 1;
    p->pOtherName = pNamed->pOtherName;
    p->iOtherNameLen = pNamed->iOtherNameLen;
    p->iPriority = pLevel->iPriority;
    p->pExpr = pLevel->pExprList;
    p->pText = pText;
    p->iTextLen = iTextLen;
    p->iRepeatNo = w.iRepeatNo;
    return p;
}

// Releases p and everything reachable from it. Siblings are walked in a
// loop, so a long flat chain (one long expression) costs no stack; only
// nesting recurses, and nesting is bounded by the matcher's own depth.
// Comments kept by a step record or an expression go back to the pool with it.
bool CVorRun::releaseCompileInfoChain(stCompileInfo* p)
{
    while (p) {
        stCompileInfo* pNext = p->pNext;
        if (p->pFork)
            releaseCompileInfoChain(p->pFork);
        if ((p->cType == 'P' || p->cType == 'E') && p->pComment)
            releaseRecordComments(p->pComment);
        freeCompileInfoNode(p);
        p = pNext;
    }
    return true;
}

bool CVorRun::freeAllCompileInfo4OnePath(stCompileInfo* p)
{
    if (!p)
        return true;
    releaseCompileInfoChain(p->pFork);
    p->pFork = nullptr;
    releaseCompileInfoChain(p->pNext);
    p->pNext = nullptr;
    return true;
}

bool CVorRun::addCompileInfoHead()
{
    if (pPassStart != pPassEnd) {
        stString* pPass = clearedNodeOrWarn(getStringNode());
        if (pPass) {
            pPass->pText = pPassStart;
            pPass->iLen = static_cast<uint32_t>(pPassEnd - pPassStart);
            pCompileInfoRoot->pComment = pPass;
        }
    }
    stCompileInfo* pHead = newClearedCompileInfo();
    stCompileInfo* pHolder = newClearedCompileInfo();
    if (!pHead || !pHolder) {
        warnMallocFailed();
        return false;
    }
    pHead->pNext = pCompileInfoRoot;
    pCompileInfoRoot = pHead;
    pHead->pFork = pHolder;
    pHolder->cType = 'P';
    pCurCompileInfo = pHolder;
    return true;
}

// A stable merge sort, highest priority first: records of equal priority
// keep their order, exactly as insertion after the last record of greater
// or equal priority would leave them, but in n log n steps.
stCompileInfo* CVorRun::sortByPriority(stCompileInfo* pList, bool bByFork)
{
    auto key = [bByFork](const stCompileInfo* p) {
        return bByFork ? (p->pFork ? p->pFork->iPriority : 0u) : p->iPriority;
    };
    size_t iRun = 1;
    for (;;) {
        stCompileInfo* pRest = pList;
        stCompileInfo* pOut = nullptr;
        stCompileInfo** ppTail = &pOut;
        size_t iMerges = 0;
        while (pRest) {
            iMerges++;
            stCompileInfo* a = pRest;
            size_t iA = 0;
            while (pRest && iA < iRun) {
                pRest = pRest->pNext;
                iA++;
            }
            stCompileInfo* b = pRest;
            size_t iB = 0;
            while (pRest && iB < iRun) {
                pRest = pRest->pNext;
                iB++;
            }
            while (iA > 0 || iB > 0) {
                stCompileInfo* pTake;
                if (iB == 0 || (iA > 0 && key(a) >= key(b))) {
                    pTake = a;
                    a = a->pNext;
                    iA--;
                } else {
                    pTake = b;
                    b = b->pNext;
                    iB--;
                }
                *ppTail = pTake;
                ppTail = &pTake->pNext;
            }
        }
        *ppTail = nullptr;
        pList = pOut;
        if (iMerges <= 1)
            return pList;
        iRun *= 2;
    }
}

// The first child stays in front whatever its priority.
bool CVorRun::orderTreeNodeByPriority(stCompileInfo* x)
{
    if (x && x->pFork)
        x->pFork->pNext = sortByPriority(x->pFork->pNext, false);
    return true;
}

bool CVorRun::orderCplInfoHeadByPriority()
{
    if (pCompileInfoRoot)
        pCompileInfoRoot->pNext = sortByPriority(pCompileInfoRoot->pNext, true);
    return true;
}
