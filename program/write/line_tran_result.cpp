// Translation results of expressions: the piece list of one reduction,
// built from the translation parts of the levels involved. The translation
// writer puts the pieces out.
#include "vorl_run.h"

#include <initializer_list>

namespace {

stString* lastPiece(stString* p)
{
    while (p && p->pNext)
        p = p->pNext;
    return p;
}

}  // namespace

stString* CVorRun::newPiece(char cType, char* pText, uint32_t iLen, void* pLink)
{
    stString* p = clearedNodeOrWarn(getStringNode());
    if (p) {
        p->cType = cType;
        p->pText = pText;
        p->iLen = iLen;
        p->pLink = pLink;
    }
    return p;
}

// A copy of a level's pieces with its markers filled: E by the matched text
// (a text piece of kind cKind), L and R by the operands' piece lists.
stString* CVorRun::copyTranPieces(const stString* pTran, char cKind, char* pVal, uint32_t iLen,
                                       stString* pLeft, stString* pRight)
{
    stString* pFirst = nullptr;
    stString* pLast = nullptr;
    for (const stString* t = pTran; t; t = t->pNext) {
        stString* p = newPiece(t->cType, t->pText, t->iLen, t->pLink);
        if (!p)
            break;
        if (t->cType == 'E') {
            p->cType = cKind;
            p->pText = pVal;
            p->iLen = iLen;
        } else if (t->cType == 'L') {
            p->pLink = pLeft;
        } else if (t->cType == 'R') {
            p->pLink = pRight;
        }
        (pLast ? pLast->pNext : pFirst) = p;
        pLast = p;
    }
    return pFirst;
}

// The pieces that stand for one operand, none for a missing one.
stString* CVorRun::makeOperandPieces(const stCompileInfo* pOperand)
{
    ElemKind eKind = pOperand ? elemKind(pOperand) : ElemKind::None;
    if (eKind == ElemKind::None)
        return nullptr;
    char cKind = elemLetter(eKind);
    char* pVal = pOperand->pVal;
    uint32_t iLen = pOperand->iValLen;
    if (eKind == ElemKind::Reduced) {
        const stString* pResult = pLineTranList;
        while (pResult && pResult->iNum != iLen)
            pResult = pResult->pNext;
        return newPiece(cKind, nullptr, 0, pResult ? pResult->pLink : nullptr);
    }
    // A sub-tree operand's piece refers to its tree match.
    if (eKind == ElemKind::SubTree)
        return newPiece(cKind, pVal, iLen, pOperand->pFork);
    if (!pOperand->pTran)
        return newPiece(cKind, pVal, iLen, nullptr);
    return copyTranPieces(pOperand->pTran, cKind, pVal, iLen, nullptr, nullptr);
}

bool CVorRun::makeTranResult4OneLine(uint32_t iNo, const stCompileInfo* pLeftOperand,
                                          const stCompileInfo* pOp, const stCompileInfo* pRightOperand)
{
    stString* pResult = newPiece(0, nullptr, 0, nullptr);
    if (!pResult)
        return true;
    pResult->iNum = iNo;
    pResult->pNext = pLineTranList;
    pLineTranList = pResult;
    stString* pLeft = makeOperandPieces(pLeftOperand);
    stString* pRight = makeOperandPieces(pRightOperand);
    ElemKind eOp = pOp ? elemKind(pOp) : ElemKind::None;
    stString* pOpTran = pOp ? pOp->pTran : nullptr;
    stString* pWords = pOp ? pOp->pWords : nullptr;
    stString* pPieces = nullptr;
    if (pOpTran) {
        pPieces = copyTranPieces(pOpTran, 0, nullptr, 0, pLeft, pRight);
    } else {
        // Without a translation part the operator keeps its place.
        bool bLeft = eOp != ElemKind::Prefix;
        bool bOp = eOp != ElemKind::None;
        bool bRight = eOp == ElemKind::Operator || eOp == ElemKind::Prefix;
        stString* pL = bLeft ? newPiece('L', nullptr, 0, pLeft) : nullptr;
        stString* pO = bOp ? newPiece('O', nullptr, 0, pWords) : nullptr;
        stString* pR = bRight ? newPiece('R', nullptr, 0, pRight) : nullptr;
        for (stString* p : {pR, pO, pL}) {
            if (p) {
                p->pNext = pPieces;
                pPieces = p;
            }
        }
    }
    // The ')' of a group closed just before this result ends it.
    const stString* pPrev = pResult->pNext;
    const stString* pPrevFirst = pPrev ? static_cast<const stString*>(pPrev->pLink) : nullptr;
    if (pPrevFirst && pPrevFirst->cType == ')') {
        stString* pClose = newPiece(')', nullptr, 0, nullptr);
        if (stString* pEnd = lastPiece(pPieces))
            pEnd->pNext = pClose;
        else
            pPieces = pClose;
    }
    pResult->pLink = pPieces;
    return true;
}

// The result numbered iNo gets iPairs parentheses around its pieces: a
// group that holds one operand only, or an operand in parentheses of its
// own, made no result for its parentheses. The pieces it had are put under
// one '?' piece, so that parentheses nested a million deep cost no walk
// along a growing list.
bool CVorRun::wrapTranResult(uint32_t iNo, uint32_t iPairs)
{
    stString* pResult = pLineTranList;
    while (pResult && pResult->iNum != iNo)
        pResult = pResult->pNext;
    if (!pResult || iPairs == 0)
        return true;
    stString* pInner = newPiece('?', nullptr, 0, pResult->pLink);
    if (!pInner)
        return true;
    stString* pFirst = pInner;
    stString* pEnd = pInner;
    for (uint32_t i = 0; i < iPairs; i++) {
        stString* pOpen = newPiece('(', nullptr, 0, nullptr);
        stString* pClose = newPiece(')', nullptr, 0, nullptr);
        if (!pOpen || !pClose)
            break;
        pOpen->pNext = pFirst;
        pFirst = pOpen;
        pEnd->pNext = pClose;
        pEnd = pClose;
    }
    pResult->pLink = pFirst;
    return true;
}
