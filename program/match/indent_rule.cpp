// The indentation of code lines in the indentation modes that check it: the
// level each path node expects, the rule a line must keep, and the records
// of the levels opened by matched nodes.
#include "vorl_run.h"

#include <cstring>

bool CVorRun::indentApplies(const stPath* pNode)
{
    return pGrammar->isCodeIndentMode() && !hasAttr(pNode, VORL_ATTR_SKIP_INDENT) &&
           iLineDepth == 0 && iSkipIndentDepth == 0;
}

uint32_t CVorRun::expectedIndent(const stPath* pNode)
{
    return pIndentLevels->iNum + pNode->pCplLevel->iIndent;
}

bool CVorRun::atLineContentStart(const char* p, const char* pLine, uint32_t iIndent)
{
    return p == pLine + iIndent;
}

// Whether the current line may hold a node of level iLevel, and if not,
// why not (see IndentCheck).
CVorRun::IndentCheck CVorRun::checkIndentRule(uint32_t iLevel)
{
    uint32_t iCurLevel = pIndentCur->iNum;
    switch (cIndentRel) {
    case 0: return iLevel == iCurLevel ? IndentCheck::Fits : IndentCheck::Misplaced;
    case 1: return iLevel > iCurLevel ? IndentCheck::Fits : IndentCheck::Misplaced;
    case 2: break;
    default: return IndentCheck::Misplaced;
    }
    if (iLevel >= iCurLevel)
        return IndentCheck::Misplaced;
    for (const stIndent* r = pIndentCur; r; r = r->pLink) {
        if (r->cType == 'Y') {
            if (r->iNum <= iLevel)
                return IndentCheck::TreeStillOpen;
            continue;
        }
        if (r->iNum == iLevel) {
            bool bFits = iIndentLen == r->iLen && std::memcmp(pLineStart, r->pText, r->iLen) == 0;
            return bFits ? IndentCheck::Fits : IndentCheck::Misplaced;
        }
        if (r->iNum < iLevel) {
            bool bFits = iIndentLen > r->iLen && std::memcmp(pLineStart, r->pText, r->iLen) == 0;
            return bFits ? IndentCheck::Fits : IndentCheck::NotInside;
        }
    }
    return IndentCheck::Fits;
}

// A matched node that began or ended a line's content opens a record of its
// line's indentation at the level the node stands for.
bool CVorRun::openIndentRecord(stWalk& w)
{
    const stPath* p = w.pNode;
    char k = pathKind(p);
    if (!indentApplies(p) || k == VORL_KIND_ANY || k == VORL_KIND_LF || k == VORL_KIND_BLANK)
        return true;
    const stScanMark& s = w.nodeStart;
    if (s.pLineStart == pIndentCur->pText)
        return true;
    bool bBegan = s.pCur == s.pLineStart || atLineContentStart(s.pCur, s.pLineStart, s.iIndentLen);
    bool bEnded = pCur == pLineStart || atLineContentStart(pCur, pLineStart, iIndentLen);
    if (!bBegan && !bEnded)
        return true;
    stIndent* pNew = reinterpret_cast<stIndent*>(clearedNodeOrWarn(getStringNode()));
    if (!pNew)
        return false;
    pNew->pText = s.pLineStart;
    pNew->iLen = s.iIndentLen;
    pNew->iNum = expectedIndent(p);
    pNew->pLink = pIndentCur;
    rewindIndent(pIndentCur);
    pIndentCur->pNext = pNew;
    pIndentCur = pNew;
    if (pLineStart[iIndentLen] != '\n' && !isCommentStart(pCur))
        cIndentRel = indentRelation(pLineStart, iIndentLen, pNew);
    return true;
}

bool CVorRun::pushIndentLevel(uint32_t iLevel)
{
    stString* pLevel = clearedNodeOrWarn(getStringNode());
    if (!pLevel)
        return false;
    pLevel->iNum = iLevel;
    pLevel->cType = cCurBar;
    pLevel->pNext = pIndentLevels;
    pIndentLevels = pLevel;
    return true;
}

bool CVorRun::popIndentLevel()
{
    stString* pTop = pIndentLevels;
    if (!pTop || !pTop->pNext)
        return false;
    pIndentLevels = pTop->pNext;
    return freeStringNode(pTop);
}
