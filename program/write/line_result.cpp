// Line results: an expression's flat element chain is reduced by operator
// priority, one reduction at a time. Each reduction is numbered; in run
// type C it is one listing row, in run types T and R one translation
// result, a list of pieces that the translation writer puts out. A reduced
// group is replaced by one element of kind Reduced that refers to its number.
#include "vorl_run.h"

namespace {

bool isOperandKind(ElemKind k)
{
    return k == ElemKind::Str || k == ElemKind::Const || k == ElemKind::Reduced || k == ElemKind::SubTree;
}

// Room a listing row needs for one operand; a Reduced one's number takes
// at most ten digits.
uint32_t listingOperandLen(const stCompileInfo* p)
{
    if (!p)
        return 0;
    ElemKind k = elemKind(p);
    return (k == ElemKind::Str ? p->iStrNameLen : 0) + (k == ElemKind::Reduced ? 10 : p->iValLen);
}

}  // namespace

// Takes x out of the element chain, both ways.
bool CVorRun::unlinkElement(stCompileInfo* x)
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
bool CVorRun::replaceByResult(stCompileInfo* pKeep, stCompileInfo* pLast, uint32_t iNo)
{
    for (stCompileInfo* q = pKeep != pLast ? pKeep->pNext : nullptr; q; q = q->pNext) {
        noteOrphan(q);
        if (q == pLast)
            break;
    }
    pKeep->pNext = pLast->pNext;
    if (pLast->pNext)
        pLast->pNext->pPrevElem = pKeep;
    setElemKind(pKeep, ElemKind::Reduced);
    pKeep->iValLen = iNo;
    return true;
}

// One reduction: left operand, operator and right operand, each may be
// missing. The row or result is made with the line data of pData.
uint32_t CVorRun::reduceLineGroup(const stCompileInfo* pLeft, const stCompileInfo* pOp,
                                       const stCompileInfo* pRight, const stCompileInfo* pData, uint32_t iGroup)
{
    uint32_t iNo = ++iRowNo;
    if (cRunType == 'C')
        writeResultList4Line(rowStart(iNo, pData, iGroup), pLeft, pOp, pRight);
    else
        makeTranResult4OneLine(iNo, pLeft, pOp, pRight);
    return iNo;
}

// Reduces "L O2 R" groups from the right, starting at the operand pRight,
// while bAll is set or the operator binds at least as tightly as iPriority,
// and until an opening parenthesis stands before the operand. Returns the
// operand that stands for what was reduced.
stCompileInfo* CVorRun::reduceToTheLeft(stCompileInfo* pRight, bool bAll, uint32_t iPriority,
                                             const stCompileInfo* pData, uint32_t iGroup)
{
    while (pRight && pRight->pPrevElem) {
        stCompileInfo* pOp = pRight->pPrevElem;
        stCompileInfo* pLeft = pOp->pPrevElem;
        if (elemKind(pOp) == ElemKind::OpenParen || !pLeft || (!bAll && iPriority > pOp->iOprPriority))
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
stCompileInfo* CVorRun::applyPrefixes(stCompileInfo* x, const stCompileInfo* pData, uint32_t iGroup)
{
    for (stCompileInfo* f = x->pPrevElem; f && elemKind(f) == ElemKind::Prefix; f = f->pPrevElem) {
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
bool CVorRun::parenthesise(stCompileInfo* x, uint32_t iPairs, uint32_t iGroup)
{
    x->iParenPairs = 0;
    if (cRunType == 'C' || iPairs == 0)
        return true;
    if (elemKind(x) != ElemKind::Reduced)
        replaceByResult(x, x, reduceLineGroup(x, nullptr, nullptr, x, iGroup));
    return wrapTranResult(x->iValLen, iPairs);
}

// A closing parenthesis: the group inside is reduced completely, and its
// result gets the parentheses as pieces. Prefix words before the group
// then apply to it, as to any operand.
bool CVorRun::reduceParenGroup(stCompileInfo* e, uint32_t iGroup)
{
    stCompileInfo* f = e->pPrevElem;
    unlinkElement(e);
    stCompileInfo* pGroup = f;
    if (f && f->pPrevElem && elemKind(f->pPrevElem) == ElemKind::OpenParen) {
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
    if (pGroup && pGroup->pPrevElem && elemKind(pGroup->pPrevElem) == ElemKind::OpenParen)
        unlinkElement(pGroup->pPrevElem);
    if (pGroup)
        applyPrefixes(pGroup, e, iGroup);
    return true;
}

bool CVorRun::doWithCompileInfo4Line4CT(stCompileInfo* e, uint32_t iGroup)
{
    if (cRunType == 'C' && elemKind(e) == ElemKind::SubTree && e->pFork) {
        uint32_t iFirst = iRowNo + 1;
        uint32_t iInner = iGroupNo + 1;
        go2CompileInfoTree4Cpl(e->pFork);
        writeLastResult4Tree(++iRowNo, iInner, e->pFork->pObjName, e->pFork->iObjNameLen, iFirst);
        setElemKind(e, ElemKind::Reduced);
        e->iValLen = iRowNo;
    }
    stCompileInfo* f = e->pPrevElem;
    ElemKind k = elemKind(e);
    if (k == ElemKind::CloseParen && f && elemKind(f) == ElemKind::Prefix) {
        // A parenthesis closed right after a prefix word: both parentheses
        // go, the opening one being the first element before the prefixes.
        if (f->pPrevElem)
            unlinkElement(e);
        else
            e->pPrevElem = nullptr;
        stCompileInfo* pOpen = f;
        while (pOpen && elemKind(pOpen) == ElemKind::Prefix)
            pOpen = pOpen->pPrevElem;
        if (pOpen)
            unlinkElement(pOpen);
    } else if (isOperandKind(k)) {
        if (e->iParenPairs)
            parenthesise(e, e->iParenPairs, iGroup);
        applyPrefixes(e, e, iGroup);
    } else if (k == ElemKind::Operator) {
        reduceToTheLeft(f, false, e->iOprPriority, e, iGroup);
    } else if (k == ElemKind::Suffix) {
        if (f) {
            uint32_t iNo = reduceLineGroup(f, e, nullptr, e, iGroup);
            replaceByResult(f, e, iNo);
        }
    } else if (k == ElemKind::CloseParen) {
        reduceParenGroup(e, iGroup);
    } else if (k != ElemKind::Prefix && k != ElemKind::OpenParen && f) {
        // The closing empty record: whatever is left is reduced from the
        // right, or a lone operand on its own.
        if (f->pPrevElem)
            reduceToTheLeft(f, true, 0, e, iGroup);
        else if (elemKind(f) != ElemKind::Reduced)
            replaceByResult(f, f, reduceLineGroup(f, nullptr, nullptr, f, iGroup));
    }
    return true;
}

// A Reduced operand's length field holds a number, not a text length.
bool CVorRun::writeResultList4Line(const stRowStart& row, const stCompileInfo* pLeft, const stCompileInfo* pOp,
                                        const stCompileInfo* pRight)
{
    ElemKind eLeft = pLeft ? elemKind(pLeft) : ElemKind::None;
    ElemKind eRight = pRight ? elemKind(pRight) : ElemKind::None;
    const stString* pWords = pOp ? pOp->pWords : nullptr;
    uint32_t iEstimate = row.iIndent + row.iNameLen + 94;
    iEstimate += listingOperandLen(pLeft) + listingOperandLen(pRight);
    for (const stString* w = pWords; w; w = w->pNext)
        iEstimate += w->iLen + 1;
    char* p = reserveListingRow(iEstimate);
    if (!p)
        return true;
    p = appendRowStart(p, row);
    if (eLeft == ElemKind::Reduced) {
        p = appendText(p, "?\t", 2);
        p = appendNum(p, pLeft->iValLen);
    } else {
        if (eLeft == ElemKind::Str)
            p = appendText(p, pLeft->pStrName, pLeft->iStrNameLen);
        else if (eLeft == ElemKind::Const)
            p = appendText(p, "CONT", 4);
        *p++ = '\t';
        if (eLeft != ElemKind::None)
            p = appendText(p, pLeft->pVal, pLeft->iValLen);
    }
    *p++ = '\t';
    for (const stString* w = pWords; w; w = w->pNext) {
        p = appendText(p, w->pText, w->iLen);
        *p++ = w->pNext ? ' ' : '\t';
    }
    if (eRight == ElemKind::Str) {
        p = appendText(p, pRight->pStrName, pRight->iStrNameLen);
        *p++ = '\t';
        p = appendText(p, pRight->pVal, pRight->iValLen);
    } else if (eRight == ElemKind::Reduced) {
        p = appendText(p, "?\t", 2);
        p = appendNum(p, pRight->iValLen);
    } else {
        *p++ = '\t';
    }
    *p++ = '\n';
    return finishListingRow(p, iEstimate);
}
