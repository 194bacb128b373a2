// Value expressions of translation lines: getkey, gethead, gettail, if and
// ifnull, evaluated on the step a translation line is bound to.
//
// Functions are taken from the last one written backwards, so every
// function met has only values left as parameters: calls run innermost
// first and from right to left. Each turns into a parameter item holding its
// value; the outermost one's value is the result.
#include "vorl_run.h"

bool CVorRun::clearExprResult()
{
    cExprResult = 0;
    pExprText = nullptr;
    iExprTextLen = 0;
    pExprRecord = nullptr;
    return true;
}

bool CVorRun::storeExprResult(const stExprInfo* pItem)
{
    pExprRecord = exprRecordOf(pItem);
    if (pExprRecord) {
        cExprResult = 'P';
        return true;
    }
    cExprResult = 'S';
    pExprText = pItem->pText;
    iExprTextLen = pItem->iLen;
    return true;
}

bool CVorRun::runValueExpr(stExprInfo* pExpr, stCompileInfo* pStep)
{
    clearExprResult();
    // The parsed expression serves every step the line is bound to; the
    // evaluation replaces items, so it runs on a copy.
    stExprInfo* pHead = copyExprChain(pExpr, true);
    if (!pHead)
        return false;
    uint32_t iLine = pHead->iDepth;
    for (stExprInfo* pFunc = findExprFunction(pHead->pPrev); pFunc; pFunc = findExprFunction(pFunc)) {
        if (!runValueFunction(iLine, pFunc, pStep))
            return false;
        if (pFunc->iDepth == 0) {
            storeExprResult(pFunc);
            break;
        }
    }
    return freeExprInfoList(pHead);
}

bool CVorRun::runValueFunction(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    if (pFunc->pNext->cType == 0)
        return retMissParamErr(iLine, pFunc);
    if (isStoreReader(pFunc))
        return runStoreReader(iLine, pFunc, pStep);
    if (isExprFunctionName(pFunc, "if"))
        return runValueIf(iLine, pFunc, pStep);
    if (isExprFunctionName(pFunc, "ifnull"))
        return runValueIfnull(iLine, pFunc, pStep);
    // The attribute functions and the reserved ones have no value.
    return retBadFunctionErr(iLine, pFunc);
}

bool CVorRun::valueOfExprParam(const stExprInfo* pItem, const stCompileInfo* pStep, char*& pText,
                                    uint32_t& iLen)
{
    if (pItem->cType == EXPR_MATCHED_PARAM) {
        pText = pStep ? pStep->pText : nullptr;
        iLen = pText ? pStep->iTextLen : 0;
    } else {
        pText = pItem->pText;
        iLen = pItem->iLen;
    }
    return pText != nullptr;
}

bool CVorRun::runValueIf(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    static const char* const MISSING[] = {"Miss 3 parameters for function 'if' !",
                                          "Miss 2 parameters for function 'if' !",
                                          "Miss 1 parameters for function 'if' !"};
    unsigned n = countExprParams(pFunc);
    if (n < 3)
        return retExprErrInfo(iLine, pFunc, MISSING[n]);
    if (n > 3)
        return retExprErrInfo(iLine, pFunc, "Too many parameters for function 'if' !");
    char* pText = nullptr;
    uint32_t iLen = 0;
    // A record's length is its mark, so a record counts as not empty; no
    // value has length 0 and chooses the third parameter.
    valueOfExprParam(pFunc->pNext, pStep, pText, iLen);
    valueOfExprParam(exprParam(pFunc, iLen != 0 ? 1 : 2), pStep, pText, iLen);
    return setExprValue(pFunc, pText, iLen);
}

bool CVorRun::runValueIfnull(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep)
{
    if (countExprParams(pFunc) == 0)
        return retMissParamErr(iLine, pFunc);
    char* pText = nullptr;
    uint32_t iLen = 0;
    // Written text has a value even when empty: only a function that found
    // nothing (or a '?' on a step that matched nothing) is passed over.
    for (const stExprInfo* p = pFunc->pNext; isExprParamOf(p, pFunc); p = p->pNext)
        if (valueOfExprParam(p, pStep, pText, iLen))
            break;
    return setExprValue(pFunc, pText, iLen);
}
