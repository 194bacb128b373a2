// Attribute expressions of compile lines: when a match is translated, each
// of its steps is recorded under the keys and in the lists its line names,
// for the value expressions of translation lines to read.
#include "vorl_run.h"

bool CVorRun::runAttrExpr4OnePathCplInfo(stCompileInfo* pFirstStep)
{
    for (stCompileInfo* p = pFirstStep; p; p = p->pNext)
        if (p->pExpr && !runAttrExpr(p))
            return false;
    return true;
}

bool CVorRun::runAttrExpr(stCompileInfo* pStep)
{
    if (!pStep->pExpr)
        return true;
    // The line's chain serves every step that matches the line; the
    // evaluation takes items out, so it runs on a copy.
    stExprInfo* pCopy = copyExprChain(pStep->pExpr, false);
    if (!pCopy)
        return false;
    // Every expression of the line carries the line's number; the first
    // head's serves for all messages.
    uint32_t iLine = pCopy->iDepth;
    for (stExprInfo* pHead = pCopy; pHead;) {
        stExprInfo* pNextHead = nullptr;
        if (!runOneAttrExpr(iLine, pHead, pStep, pNextHead))
            return false;
        pHead = pNextHead;
    }
    return freeExprInfoList(pCopy);
}

bool CVorRun::runOneAttrExpr(uint32_t iLine, stExprInfo* pHead, stCompileInfo* pStep, stExprInfo*& pNextHead)
{
    pNextHead = nullptr;
    for (stExprInfo* pFunc = findExprFunction(pHead->pPrev); pFunc; pFunc = findExprFunction(pFunc)) {
        bool bOutermost = pFunc->iDepth == 1;
        if (!runAttrFunction(iLine, pFunc, pStep))
            return false;
        // The outermost function's value is dropped; the item before it is
        // the next expression's head. It stays linked, so that the whole
        // copy goes back in one walk at the end.
        if (bOutermost) {
            pNextHead = pFunc->pPrev;
            return true;
        }
        // A recording function leaves no value: it goes out of the chain.
        if (pFunc->cType == 'F') {
            stExprInfo* pBefore = pFunc->pPrev;
            takeOutExprItem(pFunc);
            pFunc = pBefore;
        }
    }
    return true;
}

bool CVorRun::runAttrFunction(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    if (pFunc->pNext->cType == 0)
        return retMissParamErr(iLine, pFunc);
    bool bAtHead = isExprFunctionName(pFunc, "addhead");
    bool bAddList = bAtHead || isExprFunctionName(pFunc, "addtail");
    bool bSetKey = isExprFunctionName(pFunc, "setkey");
    // Nested among further parameters, a call may have none of its own; it
    // then records nothing.
    if (bAddList || bSetKey)
        return bSetKey ? runAttrSetKey(pFunc, pStep) : runAttrAddList(pFunc, pStep, bAtHead);
    if (isStoreReader(pFunc))
        return runStoreReader(iLine, pFunc, pStep);
    // if, ifnull and the reserved names are read on compile lines but have
    // no meaning there.
    return retBadFunctionErr(iLine, pFunc);
}

bool CVorRun::runAttrAddList(stExprInfo* pFunc, stCompileInfo* pStep, bool bAtHead)
{
    for (const stExprInfo* p = pFunc->pNext; isExprParamOf(p, pFunc); p = p->pNext) {
        char* pName = nullptr;
        uint32_t iLen = 0;
        bool bNamed = exprNameOf(p, pStep, pName, iLen);
        printMsgStr("     Parm111", pName, iLen);
        if (bNamed && !addExprListElement(pName, iLen, pStep, bAtHead))
            return false;
    }
    return dropExprParams(pFunc);
}

bool CVorRun::runAttrSetKey(stExprInfo* pFunc, stCompileInfo* pStep)
{
    for (const stExprInfo* p = pFunc->pNext; isExprParamOf(p, pFunc); p = p->pNext) {
        char* pName = nullptr;
        uint32_t iLen = 0;
        if (exprNameOf(p, pStep, pName, iLen) && !setExprKey(pName, iLen, pStep))
            return false;
    }
    return dropExprParams(pFunc);
}
