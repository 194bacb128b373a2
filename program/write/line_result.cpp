// Line results: an expression's flat element chain is reduced by operator
// priority, one reduction at a time. Each reduction is numbered; in run
// type C it is one listing row, in run types T and R one translation
// result, a list of pieces that the translation writer puts out. A reduced
// group is replaced by one element of kind '?' that refers to its number.
#include "vorl_language.h"

namespace {

bool isOperandKind(char c)
{
    return c == 'S' || c == 'C' || c == '?' || c == 'P';
}

}  // namespace

// Takes x out of the element chain, both ways.
bool CVorLanguage::unlinkElement(stCompileInfo* x)
{
    stCompileInfo* pPrev = x->pPrevElem;
    if (pPrev) {
        pPrev->pNext = x->pNext;
        noteOrphan(x);
    }
    if (x->pNext)
        x->pNext->pPrevElem = pPrev;
    return true;
}

// pKeep stands from now on for everything up to pLast, as the reduced
// group numbered iNo.
bool CVorLanguage::replaceByResult(stCompileInfo* pKeep, stCompileInfo* pLast, uint32_t iNo)
{
    for (stCompileInfo* q = pKeep != pLast ? pKeep->pNext : nullptr; q; q = q->pNext) {
        noteOrphan(q);
        if (q == pLast)
            break;
    }
    pKeep->pNext = pLast->pNext;
    if (pLast->pNext)
        pLast->pNext->pPrevElem = pKeep;
    pKeep->cKind = '?';
    pKeep->iValLen = iNo;
    return true;
}

// One reduction: left operand, operator and right operand, each may be
// missing. The row or result is made with the line data of pData.
uint32_t CVorLanguage::reduceLineGroup(const stCompileInfo* pLeft, const stCompileInfo* pOp,
                                       const stCompileInfo* pRight, const stCompileInfo* pData, uint32_t iGroup)
{
    uint32_t iNo = ++iRowNo;
    char cLeft = pLeft ? pLeft->cKind : 0;
    char cRight = pRight ? pRight->cKind : 0;
    char cOp = pOp ? pOp->cKind : 0;
    stString* pWords = pOp ? pOp->pWords : nullptr;
    if (cRunType == 'C') {
        writeResultList4Line(iNo, pData->cType, pData->iLineNo, pData->pLineStart, pData->iIndentLen, iGroup,
                             pData->pObjName, pData->iObjNameLen, cLeft, pLeft ? pLeft->pStrName : nullptr,
                             pLeft ? pLeft->iStrNameLen : 0, pLeft ? pLeft->pVal : nullptr,
                             pLeft ? pLeft->iValLen : 0, pWords, cOp, cRight, pRight ? pRight->pStrName : nullptr,
                             pRight ? pRight->iStrNameLen : 0, pRight ? pRight->pVal : nullptr,
                             pRight ? pRight->iValLen : 0);
        return iNo;
    }
    auto tranOf = [](const stCompileInfo* p) -> stString* {
        if (!p)
            return nullptr;
        return p->cKind == 'P' ? reinterpret_cast<stString*>(p->pFork) : p->pTran;
    };
    makeTranResult4OneLine(iNo, cLeft, cOp, cRight, pLeft ? pLeft->pVal : nullptr, pLeft ? pLeft->iValLen : 0,
                           tranOf(pLeft), pWords, pOp ? pOp->pTran : nullptr, pRight ? pRight->pVal : nullptr,
                           pRight ? pRight->iValLen : 0, tranOf(pRight));
    return iNo;
}

// Reduces "L O2 R" groups from the right, starting at the operand pRight,
// while bAll is set or the operator binds at least as tightly as iPriority,
// and until an opening parenthesis stands before the operand. Returns the
// operand that stands for what was reduced.
stCompileInfo* CVorLanguage::reduceToTheLeft(stCompileInfo* pRight, bool bAll, uint32_t iPriority,
                                             const stCompileInfo* pData, uint32_t iGroup)
{
    while (pRight && pRight->pPrevElem) {
        stCompileInfo* pOp = pRight->pPrevElem;
        stCompileInfo* pLeft = pOp->pPrevElem;
        if (pOp->cKind == '(' || !pLeft || (!bAll && iPriority > pOp->iOprPriority))
            break;
        uint32_t iNo = reduceLineGroup(pLeft, pOp, pRight, pData, iGroup);
        replaceByResult(pLeft, pRight, iNo);
        pRight = pLeft;
    }
    return pRight;
}

// Prefix words standing before the operand x are applied to it, the
// innermost first; the rows take the line data of pData. Returns the
// operand that stands for the result.
stCompileInfo* CVorLanguage::applyPrefixes(stCompileInfo* x, const stCompileInfo* pData, uint32_t iGroup)
{
    for (stCompileInfo* f = x->pPrevElem; f && f->cKind == 'B'; f = f->pPrevElem) {
        uint32_t iNo = reduceLineGroup(nullptr, f, x, pData, iGroup);
        replaceByResult(f, x, iNo);
        x = f;
    }
    return x;
}

// Parentheses that made no reduction of their own (around one operand,
// or around a group that holds one operand only) are written around the
// translation of that operand, which is first reduced alone if it has not
// been reduced yet. The listing has no place for parentheses.
bool CVorLanguage::parenthesise(stCompileInfo* x, uint32_t iPairs, uint32_t iGroup)
{
    x->iParenPairs = 0;
    if (cRunType == 'C' || iPairs == 0)
        return true;
    if (x->cKind != '?')
        replaceByResult(x, x, reduceLineGroup(x, nullptr, nullptr, x, iGroup));
    return wrapTranResult(x->iValLen, iPairs);
}

// A closing parenthesis: the group inside is reduced completely, and its
// result gets the parentheses as pieces. Prefix words before the group
// then apply to it, as to any operand.
bool CVorLanguage::reduceParenGroup(stCompileInfo* e, uint32_t iGroup)
{
    stCompileInfo* f = e->pPrevElem;
    unlinkElement(e);
    stCompileInfo* pGroup = f;
    if (f && f->pPrevElem && f->pPrevElem->cKind == '(') {
        parenthesise(f, 1, iGroup);
    } else {
        if (cRunType != 'C') {
            stString* pMark = clearedNodeOrWarn(getStringNode());
            stString* pPiece = clearedNodeOrWarn(getStringNode());
            if (pMark && pPiece) {
                pPiece->cType = ')';
                pMark->pLink = pPiece;
                pMark->pNext = pLineTranList;
                pLineTranList = pMark;
            }
        }
        pGroup = reduceToTheLeft(f, true, 0, e, iGroup);
        if (cRunType != 'C' && pLineTranList) {
            stString* pOpen = clearedNodeOrWarn(getStringNode());
            if (pOpen) {
                pOpen->cType = '(';
                pOpen->pNext = static_cast<stString*>(pLineTranList->pLink);
                pLineTranList->pLink = pOpen;
            }
        }
    }
    if (pGroup && pGroup->pPrevElem && pGroup->pPrevElem->cKind == '(')
        unlinkElement(pGroup->pPrevElem);
    if (pGroup)
        applyPrefixes(pGroup, e, iGroup);
    return true;
}

bool CVorLanguage::doWithCompileInfo4Line4CT(stCompileInfo* e, uint32_t iGroup)
{
    if (cRunType == 'C' && e->cKind == 'P' && e->pFork) {
        uint32_t iFirst = iRowNo + 1;
        uint32_t iInner = iGroupNo + 1;
        go2CompileInfoTree4Cpl(e->pFork);
        writeLastResult4Tree(++iRowNo, iInner, e->pFork->pObjName, e->pFork->iObjNameLen, iFirst);
        e->cKind = '?';
        e->iValLen = iRowNo;
    }
    stCompileInfo* f = e->pPrevElem;
    char k = e->cKind;
    if (k == ')' && f && f->cKind == 'B') {
        // A parenthesis closed right after a prefix word: both parentheses
        // go, the opening one being the first element before the prefixes.
        if (f->pPrevElem)
            unlinkElement(e);
        else
            e->pPrevElem = nullptr;
        stCompileInfo* pOpen = f;
        while (pOpen && pOpen->cKind == 'B')
            pOpen = pOpen->pPrevElem;
        if (pOpen)
            unlinkElement(pOpen);
    } else if (isOperandKind(k)) {
        if (e->iParenPairs)
            parenthesise(e, e->iParenPairs, iGroup);
        applyPrefixes(e, e, iGroup);
    } else if (k == 'O') {
        reduceToTheLeft(f, false, e->iOprPriority, e, iGroup);
    } else if (k == 'A') {
        if (f) {
            uint32_t iNo = reduceLineGroup(f, e, nullptr, e, iGroup);
            replaceByResult(f, e, iNo);
        }
    } else if (k == ')') {
        reduceParenGroup(e, iGroup);
    } else if (k != 'B' && k != '(' && f) {
        // The closing empty record: whatever is left is reduced from the
        // right, or a lone operand on its own.
        if (f->pPrevElem)
            reduceToTheLeft(f, true, 0, e, iGroup);
        else if (f->cKind != '?')
            replaceByResult(f, f, reduceLineGroup(f, nullptr, nullptr, f, iGroup));
    }
    return true;
}

bool CVorLanguage::writeResultList4Line(uint32_t iRow, char cType, uint32_t iLine, const char* pLine,
                                        uint32_t iIndent, uint32_t iGroup, const char* pName, uint32_t iNameLen,
                                        char cLeftKind, const char* pLeftStr, uint32_t iLeftStrLen,
                                        const char* pLeftVal, uint32_t iLeftLen, const stString* pWords,
                                        char cOpKind, char cRightKind, const char* pRightStr,
                                        uint32_t iRightStrLen, const char* pRightVal, uint32_t iRightLen)
{
    (void)cOpKind;
    // A '?' operand's length field holds a number, not a text length.
    uint32_t iEstimate = iIndent + iNameLen + 94;
    iEstimate += (cLeftKind == 'S' ? iLeftStrLen : 0) + (cLeftKind == '?' ? 10 : iLeftLen);
    iEstimate += (cRightKind == 'S' ? iRightStrLen : 0) + (cRightKind == '?' ? 10 : iRightLen);
    for (const stString* w = pWords; w; w = w->pNext)
        iEstimate += w->iLen + 1;
    char* p = reserveListingRow(iEstimate);
    if (!p)
        return true;
    p = appendRowStart(p, iRow, cType, iLine, pLine, iIndent, iGroup, pName, iNameLen);
    if (cLeftKind == '?') {
        p = appendText(p, "?\t", 2);
        p = appendNum(p, iLeftLen);
    } else {
        if (cLeftKind == 'S')
            p = appendText(p, pLeftStr, iLeftStrLen);
        else if (cLeftKind == 'C')
            p = appendText(p, "CONT", 4);
        *p++ = '\t';
        if (cLeftKind)
            p = appendText(p, pLeftVal, iLeftLen);
    }
    *p++ = '\t';
    for (const stString* w = pWords; w; w = w->pNext) {
        p = appendText(p, w->pText, w->iLen);
        *p++ = w->pNext ? ' ' : '\t';
    }
    if (cRightKind == 'S') {
        p = appendText(p, pRightStr, iRightStrLen);
        *p++ = '\t';
        p = appendText(p, pRightVal, iRightLen);
    } else if (cRightKind == '?') {
        p = appendText(p, "?\t", 2);
        p = appendNum(p, iRightLen);
    } else {
        *p++ = '\t';
    }
    *p++ = '\n';
    return finishListingRow(p, iEstimate);
}
