// The key and list store that attribute functions fill and value functions
// read, and the work both evaluators do on their copy of an expression.
//
// Store layout: pStore->pLink is the key list, newest first (name, record
// in pLink); pStore->pNext is the first list record (name, first element in
// pLink). The last list record is always nameless and waits for the next new
// list. An element holds its record in pLink; the first element's pText
// points to the last element, so that adding at the end needs no walk.
#include "vorl_run.h"

#include <cstdio>
#include <cstring>

namespace {

bool sameName(const char* pA, uint32_t iALen, const char* pB, uint32_t iBLen)
{
    return iALen == iBLen && (iALen == 0 || std::memcmp(pA, pB, iALen) == 0);
}

stString* lastOf(stString* pFirst)
{
    return reinterpret_cast<stString*>(pFirst->pText);
}

void setLast(stString* pFirst, stString* pLast)
{
    pFirst->pText = reinterpret_cast<char*>(pLast);
}

}  // namespace

// ---------------------------------------------------------------------------
// The store
// ---------------------------------------------------------------------------

stString* CVorRun::findExprList(const char* pName, uint32_t iLen)
{
    // The nameless last record must not answer for a name of length 0: it
    // would be filled without a new empty record behind it.
    for (stString* p = pStore->pNext; p && p->pNext; p = p->pNext)
        if (sameName(p->pText, p->iLen, pName, iLen))
            return p;
    return nullptr;
}

stString* CVorRun::openExprList(const char* pName, uint32_t iLen)
{
    stString* pEmpty = clearedNodeOrWarn(getStringNode());
    if (!pEmpty)
        return nullptr;
    stString* pList = pStore;
    while (pList->pNext)
        pList = pList->pNext;
    pList->pNext = pEmpty;
    pList->pText = const_cast<char*>(pName);
    pList->iLen = iLen;
    return pList;
}

bool CVorRun::addExprListElement(const char* pName, uint32_t iLen, stCompileInfo* pStep, bool bAtHead)
{
    iStoreWrites++;
    stString* pElem = clearedNodeOrWarn(getStringNode());
    if (!pElem)
        return false;
    pElem->pLink = pStep;
    stString* pList = findExprList(pName, iLen);
    if (!pList && !(pList = openExprList(pName, iLen)))
        return false;
    stString* pFirst = static_cast<stString*>(pList->pLink);
    if (!pFirst) {
        setLast(pElem, pElem);
        pList->pLink = pElem;
    } else if (bAtHead) {
        setLast(pElem, lastOf(pFirst));
        pFirst->pText = nullptr;
        pElem->pNext = pFirst;
        pList->pLink = pElem;
    } else {
        lastOf(pFirst)->pNext = pElem;
        setLast(pFirst, pElem);
    }
    return true;
}

stCompileInfo* CVorRun::takeExprListElement(stString* pList, bool bHead)
{
    stString* pFirst = static_cast<stString*>(pList->pLink);
    if (!pFirst)
        return nullptr;
    stString* pTaken = pFirst;
    if (bHead || lastOf(pFirst) == pFirst) {
        pList->pLink = pFirst->pNext;
        if (pFirst->pNext)
            setLast(pFirst->pNext, lastOf(pFirst));
    } else {
        // Elements link forward only: the one before the last is walked to.
        pTaken = lastOf(pFirst);
        stString* pBefore = pFirst;
        while (pBefore->pNext != pTaken)
            pBefore = pBefore->pNext;
        pBefore->pNext = nullptr;
        setLast(pFirst, pBefore);
    }
    stCompileInfo* pRecord = static_cast<stCompileInfo*>(pTaken->pLink);
    freeKeptStringNode(pTaken);
    return pRecord;
}

stCompileInfo* CVorRun::findExprKey(const char* pName, uint32_t iLen, const char* pAlso, uint32_t iAlsoLen)
{
    for (stString* p = static_cast<stString*>(pStore->pLink); p; p = p->pNext) {
        if (sameName(p->pText, p->iLen, pName, iLen))
            return static_cast<stCompileInfo*>(p->pLink);
        if (pAlso && p->iLen == iAlsoLen && cmpStr(p->pText, pAlso, iAlsoLen))
            return static_cast<stCompileInfo*>(p->pLink);
    }
    return nullptr;
}

bool CVorRun::setExprKey(const char* pName, uint32_t iLen, stCompileInfo* pStep)
{
    iStoreWrites++;
    stString* pEntry = clearedNodeOrWarn(getStringNode());
    if (!pEntry)
        return false;
    for (stString* p = static_cast<stString*>(pStore->pLink); p; p = p->pNext)
        if (sameName(p->pText, p->iLen, pName, iLen))
            p->pLink = pStep;
    pEntry->pText = const_cast<char*>(pName);
    pEntry->iLen = iLen;
    pEntry->pLink = pStep;
    pEntry->pNext = static_cast<stString*>(pStore->pLink);
    pStore->pLink = pEntry;
    return true;
}

// ---------------------------------------------------------------------------
// The copy of an expression chain
// ---------------------------------------------------------------------------

stExprInfo* CVorRun::copyExprChain(const stExprInfo* pFirst, bool bMarkMatched)
{
    // Along pPrev every node's pNext is the node met just before it (a last
    // item's head, a head's first item of the expression before), and the
    // first head's is null: the walk alone rebuilds both links.
    stExprInfo* pCopyFirst = nullptr;
    stExprInfo* pCopyBefore = nullptr;
    for (const stExprInfo* p = pFirst; p; p = p->pPrev) {
        stExprInfo* pCopy = takeExprInfoNode();
        if (!pCopy)
            return nullptr;
        *pCopy = *p;
        pCopy->pPrev = nullptr;
        pCopy->pNext = pCopyBefore;
        if (pCopyBefore)
            pCopyBefore->pPrev = pCopy;
        else
            pCopyFirst = pCopy;
        // Marked here, because a value computed later may be the text "?"
        // too and must not stand for the matched code.
        if (bMarkMatched && p->cType == 'P' && p->iLen == 1 && p->pText[0] == '?')
            pCopy->cType = EXPR_MATCHED_PARAM;
        pCopyBefore = pCopy;
    }
    return pCopyFirst;
}

stExprInfo* CVorRun::findExprFunction(stExprInfo* pFrom)
{
    for (stExprInfo* p = pFrom; p && p->cType != 0; p = p->pPrev)
        if (p->cType == 'F')
            return p;
    return nullptr;
}

bool CVorRun::isExprParamOf(const stExprInfo* pItem, const stExprInfo* pFunc)
{
    return pItem->cType != 0 && pItem->iDepth == pFunc->iDepth;
}

unsigned CVorRun::countExprParams(const stExprInfo* pFunc)
{
    unsigned n = 0;
    for (const stExprInfo* p = pFunc->pNext; isExprParamOf(p, pFunc); p = p->pNext)
        n++;
    return n;
}

stExprInfo* CVorRun::exprParam(const stExprInfo* pFunc, unsigned n)
{
    stExprInfo* p = pFunc->pNext;
    while (n-- > 0)
        p = p->pNext;
    return p;
}

bool CVorRun::isExprFunctionName(const stExprInfo* pFunc, const char* szName)
{
    return sameName(pFunc->pText, pFunc->iLen, szName, static_cast<uint32_t>(std::strlen(szName)));
}

bool CVorRun::dropExprParams(stExprInfo* pFunc)
{
    stExprInfo* p = pFunc->pNext;
    while (isExprParamOf(p, pFunc)) {
        stExprInfo* pParam = p;
        p = p->pNext;
        freeExprInfoNode(pParam);
    }
    // p is the item after the parameters, or the head, whose pPrev is the
    // last item: either way it now follows pFunc.
    pFunc->pNext = p;
    p->pPrev = pFunc;
    return true;
}

bool CVorRun::takeOutExprItem(stExprInfo* pItem)
{
    pItem->pNext->pPrev = pItem->pPrev;
    if (pItem->pPrev)
        pItem->pPrev->pNext = pItem->pNext;
    return freeExprInfoNode(pItem);
}

bool CVorRun::setExprValue(stExprInfo* pFunc, char* pText, uint32_t iLen)
{
    dropExprParams(pFunc);
    pFunc->cType = 'P';
    pFunc->iDepth--;
    pFunc->pText = pText;
    pFunc->iLen = pText ? iLen : 0;
    return true;
}

bool CVorRun::setExprRecordValue(stExprInfo* pFunc, stCompileInfo* pRecord)
{
    if (!pRecord)
        return setExprValue(pFunc, nullptr, 0);
    return setExprValue(pFunc, reinterpret_cast<char*>(pRecord), EXPR_RECORD_MARK);
}

stCompileInfo* CVorRun::exprRecordOf(const stExprInfo* pItem)
{
    return pItem->iLen == EXPR_RECORD_MARK ? reinterpret_cast<stCompileInfo*>(pItem->pText) : nullptr;
}

// A record names what its step matched, as addhead and addtail take it; an
// item without value names nothing.
bool CVorRun::exprNameOf(const stExprInfo* pItem, const stCompileInfo* pStep, char*& pName, uint32_t& iLen)
{
    const stCompileInfo* pRecord = pItem->cType == EXPR_MATCHED_PARAM ? pStep : exprRecordOf(pItem);
    if (pItem->cType == EXPR_MATCHED_PARAM && !pStep) {
        pName = nullptr;
    } else if (pRecord) {
        pName = pRecord->pText;
        iLen = pRecord->iTextLen;
    } else {
        pName = pItem->pText;
        iLen = pItem->iLen;
    }
    if (!pName)
        iLen = 0;
    return pName != nullptr;
}

// ---------------------------------------------------------------------------
// Functions known to both evaluators
// ---------------------------------------------------------------------------

bool CVorRun::checkOneExprParam(uint32_t iLine, const stExprInfo* pFunc)
{
    unsigned n = countExprParams(pFunc);
    if (n == 0)
        return retMissParamErr(iLine, pFunc);
    if (n > 1)
        return retTooManyParamErr(iLine, pFunc);
    return true;
}

bool CVorRun::runTakeFromList(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep, bool bHead)
{
    if (!checkOneExprParam(iLine, pFunc))
        return false;
    char* pName = nullptr;
    uint32_t iLen = 0;
    stString* pList = exprNameOf(pFunc->pNext, pStep, pName, iLen) ? findExprList(pName, iLen) : nullptr;
    stCompileInfo* pRecord = pList ? takeExprListElement(pList, bHead) : nullptr;
    // A step without a sub-object is worth just its code; one with a
    // sub-object is handed on whole, so that its translation can be written.
    if (pRecord && !pRecord->pFork)
        return setExprValue(pFunc, pRecord->pText, pRecord->iTextLen);
    return setExprRecordValue(pFunc, pRecord);
}

bool CVorRun::runGetKey(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    if (!checkOneExprParam(iLine, pFunc))
        return false;
    const stExprInfo* pParam = pFunc->pNext;
    stCompileInfo* pRecord = nullptr;
    if (pParam->cType == EXPR_MATCHED_PARAM) {
        // The key may be written in the code's case: with case sensitivity
        // off a small letter of the key matches a capital of the code.
        const char* pCode = pStep ? pStep->pText : nullptr;
        pRecord = findExprKey(pParam->pText, pParam->iLen, pCode, pCode ? pStep->iTextLen : 0);
    } else {
        char* pName = nullptr;
        uint32_t iLen = 0;
        if (exprNameOf(pParam, pStep, pName, iLen))
            pRecord = findExprKey(pName, iLen, nullptr, 0);
    }
    return setExprRecordValue(pFunc, pRecord);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

bool CVorRun::printExprErrHead(uint32_t iLine, const stExprInfo* pFunc)
{
    std::fprintf(msgOut(), "!!! Syntax file ERROR !!!\n|1| Line %u : \"", iLine);
    std::fwrite(pFunc->pText, 1, pFunc->iLen, msgOut());
    std::fprintf(msgOut(), "\"<<<\n");
    return true;
}

bool CVorRun::retExprErrInfo(uint32_t iLine, const stExprInfo* pFunc, const char* szMessage)
{
    printExprErrHead(iLine, pFunc);
    std::fprintf(msgOut(), "|2| %s\n", szMessage);
    return false;
}

bool CVorRun::retExprNameErrInfo(uint32_t iLine, const stExprInfo* pFunc, const char* szLead,
                                      const char* szTail)
{
    printExprErrHead(iLine, pFunc);
    std::fprintf(msgOut(), "|2| %s", szLead);
    std::fwrite(pFunc->pText, 1, pFunc->iLen, msgOut());
    std::fprintf(msgOut(), "%s\n", szTail);
    return false;
}

bool CVorRun::retMissParamErr(uint32_t iLine, const stExprInfo* pFunc)
{
    return retExprNameErrInfo(iLine, pFunc, "Miss parameter for function '", "' !");
}

bool CVorRun::retTooManyParamErr(uint32_t iLine, const stExprInfo* pFunc)
{
    return retExprNameErrInfo(iLine, pFunc, "Too many parameters for function '", "' !");
}

bool CVorRun::retBadFunctionErr(uint32_t iLine, const stExprInfo* pFunc)
{
    return retExprNameErrInfo(iLine, pFunc, "Bad function '", "' here !");
}

// gethead, gettail and getkey read the store alike in both kinds of
// expression.
bool CVorRun::isStoreReader(const stExprInfo* pFunc)
{
    return isExprFunctionName(pFunc, "gethead") || isExprFunctionName(pFunc, "gettail") ||
           isExprFunctionName(pFunc, "getkey");
}

bool CVorRun::runStoreReader(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    if (isExprFunctionName(pFunc, "getkey"))
        return runGetKey(iLine, pFunc, pStep);
    return runTakeFromList(iLine, pFunc, pStep, isExprFunctionName(pFunc, "gethead"));
}
