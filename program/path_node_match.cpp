// Matching one path node at the cursor by the kind of its content.
#include "vorl_language.h"

#include <cstdlib>

// Fails without moving the cursor unless it stands on a blank, tab or line end. Otherwise the
// whole run, line ends included, becomes the record's text, with its length counted up from the
// record's current value, and doWithFh is called at each line end before the cursor steps over it.
bool CVorLanguage::matchBlankRun(stWalk& w)
{
    if (!isBlankTabOrLf(*pCur))
        return false;
    w.pRec->pText = pCur;
    while (isBlankTabOrLf(*pCur)) {
        if (*pCur == '\n')
            doWithFh();
        pCur++;
        w.pRec->iTextLen++;
    }
    return true;
}

// A constant, or with '%' a constant that must also be a whole STR match.
// A comment in the way is stepped over and the node tried again; a
// separator that does not follow ends the repetition.
char CVorLanguage::matchWordNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    uint32_t iLen = pLevel->iContentLen;
    // With an STR object the text must be the constant, and the STR match at the cursor must be
    // exactly as long. The length test fails whenever the STR match runs past the constant.
    if (pLevel->pStr) {
        if (getStrObjLen(pLevel->pStr, pCur) != iLen || !cmpStr(pCur, pLevel->pContent, iLen))
            return 'N';
    } else if (!cmpStr(pCur, pLevel->pContent, iLen)) {
        if (isComment()) {
            passKgf_Comment();
            return 'P';
        }
        // Ending the repetition is allowed only when this node carries a separator mark and no '+'
        // alternative follows it. Otherwise a mismatch is a plain 'N'.
        if (!isSeparatorMark(pathMark(w.pNode, w.iCol)) || isPlusMember(w.pNode->pNext))
            return 'N';
        *w.pRepeat = false;
        // The comments go back to the pending list before the record can be released, so they stay
        // for whatever is matched next.
        giveBackComments(w.pRec);
        // With no node matched yet in this walk, the record is kept; endWalk then releases the
        // whole walk.
        if (w.iMatched != 0)
            dropLastRecord(w);
        return 'E';
    }
    w.pRec->pText = pCur;
    w.pRec->iTextLen = iLen;
    pCur += iLen;
    return 'Y';
}

bool CVorLanguage::matchTreeNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    stTree* pTree = findTreeName(pLevel->pContent, pLevel->iContentLen);
    if (!pTree || isFailText4ObjPoint(pTree))
        return false;
    // The nested tree walk changes the current kind and path character. The kind is restored on
    // every exit; the path character is restored only after a failure.
    char cKind = cCurKind;
    char cBar = cCurBar;
    // A tree that has already succeeded once is being matched again, and the replay depth counts
    // that for as long as it lasts.
    bool bReplay = isSuccessText4ObjPoint(pTree);
    if (bReplay)
        iReplayDepth++;
    // The indentation level of the tree is the current level count plus the node's own indent
    // step.
    pushIndentLevel(pIndentLevels->iNum + pLevel->iIndent);
    bool bSkipIndent = (pLevel->iAttr & VORL_ATTR_SKIP_INDENT) != 0;
    if (bSkipIndent)
        iSkipIndentDepth++;
    // The current indentation record counts only when it has length and no line node or
    // skip-indent tree encloses it.
    if (pIndentCur->iLen && iLineDepth == 0 && iSkipIndentDepth == 0)
        pIndentCur->cType = 'Y';
    stAttemptMark m;
    markAttempt(m);
    bool bOk = compileTextByTree(pTree, w.pNode);
    if (bOk) {
        orderTreeNodeByPriority(w.pRec);
        addSuccessText4ObjPoint(w.nodeStart.pCur, pTree);
    } else {
        undoAttempt(m);
        // A '|' step may begin after blanks and line ends, and the tree has
        // looked past them already; after '/' and '\' they must stay.
        if (cBar == '|')
            passKgf();
        // The failure is remembered at the node's start position, so later attempts at the same
        // place can refuse this tree at once.
        addFailText4ObjAt(w.nodeStart.pCur, pTree);
        cCurBar = cBar;
    }
    if (bReplay)
        iReplayDepth--;
    // Whatever the tree appended, the next step record is chained after this node's record.
    pCurCompileInfo = w.pRec;
    pIndentCur->cType = 'N';
    popIndentLevel();
    if (bSkipIndent)
        iSkipIndentDepth--;
    cCurKind = cKind;
    return bOk;
}

bool CVorLanguage::matchLineNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    stLine* pLine = findLineName(pLevel->pContent, pLevel->iContentLen);
    if (!pLine || isFailText4ObjPoint(pLine))
        return false;
    // A cleared string node is pushed on the line stack for the length of the attempt and freed
    // afterwards. If none can be had, the node fails.
    stString* pTop = clearedNodeOrWarn(getStringNode());
    if (!pTop)
        return false;
    // The record holds the line's name, not text from the code.
    w.pRec->pText = pLine->pName;
    w.pRec->iTextLen = pLine->iNameLen;
    char cKind = cCurKind;
    bool bReplay = isSuccessText4ObjPoint(pLine);
    if (bReplay)
        iReplayDepth++;
    pTop->pNext = pLineStack;
    pLineStack = pTop;
    iLineDepth++;
    stAttemptMark m;
    markAttempt(m);
    bool bOk = doWithOneLineNode(pLine, w.pNode, w.iCol);
    if (bOk) {
        pCurCompileInfo = w.pRec;
        addSuccessText4ObjPoint(w.nodeStart.pCur, pLine);
        // After a line node succeeds, scanning resumes at the position kept in lineResume.
        rewindScan(lineResume);
    } else {
        undoAttempt(m);
        // Unlike a tree, a failed line is remembered by the object alone, with no position.
        addFailText4ObjPoint(pLine);
    }
    if (bReplay)
        iReplayDepth--;
    iLineDepth--;
    pLineStack = pTop->pNext;
    freeStringNode(pTop);
    cCurKind = cKind;
    return bOk;
}

// Chains one ANY-kind record after the current one and makes it current. It takes its alternative
// name from pNamed: the marker for marker texts, the ANY node for plain text. It returns false
// when allocation fails.
bool CVorLanguage::recordAnyPiece(stWalk& w, char* pText, uint32_t iLen, const stTreeCplLevel* pNamed)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    stCompileInfo* pPrev = pCurCompileInfo;
    stCompileInfo* pPiece =
        newCompileInfo4Tree(pPrev->cType, VORL_KIND_ANY, pPrev->pObjName, pPrev->iObjNameLen, w.iCol + 1,
                            pNamed->pOtherName, pNamed->iOtherNameLen, pLevel->iPriority, pLevel->pExprList, pText,
                            iLen, w.iRepeatNo);
    if (!pPiece) {
        std::printf("!!! warning !!! : malloc failed !\n");
        return false;
    }
    pPrev->pNext = pPiece;
    pCurCompileInfo = pPiece;
    return true;
}

// __ANY__ takes everything up to its end element, line ends included; its
// '+' members are markers whose texts are recorded apart. The text comes
// out as step records of its pieces in place of the node's own record.
bool CVorLanguage::matchAnyNode(stWalk& w)
{
    stPath* pAny = w.pNode;
    stPath* pEnd = nextElement(pAny);
    stCompileInfo* pRec = w.pRec;
    pCurCompileInfo = pRec;
    char* pPiece = pCur;
    bool bOk = false;
    // Worked case, with end element ";" on the text "a\nb;": the records made are "a", a
    // zero-length piece at the line end, and "b". The loop then stops with the cursor on ';',
    // which is left for the end element.
    while (*pCur && !bOk) {
        stPath* pMarker = pAny->pNext;
        while (isPlusMember(pMarker) &&
               !cmpStr(pCur, pMarker->pCplLevel->pContent, pMarker->pCplLevel->iContentLen))
            pMarker = pMarker->pNext;
        bool bAtMarker = isPlusMember(pMarker);
        if (bAtMarker || *pCur == '\n') {
            if (pCur > pPiece && !recordAnyPiece(w, pPiece, static_cast<uint32_t>(pCur - pPiece), pAny->pCplLevel))
                break;
            uint32_t iLen = bAtMarker ? pMarker->pCplLevel->iContentLen : 0;
            if (!recordAnyPiece(w, pCur, iLen, bAtMarker ? pMarker->pCplLevel : pAny->pCplLevel))
                break;
            if (bAtMarker) {
                pCur += iLen;
            } else {
                // Only the line counters move on; the indentation relation is
                // the business of the steps around the text.
                iLineNo++;
                pLineStart = ++pCur;
                iIndentLen = countIndent(pCur);
            }
            pPiece = pCur;
            continue;
        }
        // Only the end element and the '+' members directly after it count as an end.
        for (stPath* e = pEnd; e && !bOk; e = e->pNext) {
            if (e != pEnd && !isPlusMember(e))
                break;
            bOk = cmpStr(pCur, e->pCplLevel->pContent, e->pCplLevel->iContentLen);
        }
        if (bOk) {
            if (pCur > pPiece && !recordAnyPiece(w, pPiece, static_cast<uint32_t>(pCur - pPiece), pAny->pCplLevel))
                bOk = false;
            break;
        }
        pCur++;
    }
    // Reaching the end of the text, or an allocation failure, releases every piece recorded so
    // far.
    if (!bOk) {
        releaseAfter(pRec);
        return false;
    }
    // The node's own record gives way to the pieces and hands them its
    // comments.
    stCompileInfo* pFirst = pRec->pNext;
    w.pBeforeRec->pNext = pFirst;
    if (pFirst) {
        pFirst->pComment = pRec->pComment;
        pRec->pComment = nullptr;
    } else {
        giveBackComments(pRec);
        // If the end came at once and no piece was made, the record before this node becomes
        // current.
        pCurCompileInfo = w.pBeforeRec;
    }
    pRec->pNext = nullptr;
    releaseCompileInfoChain(pRec);
    w.pRec = pCurCompileInfo;
    return true;
}

char CVorLanguage::matchPathNode(stWalk& w)
{
    stPath* p = w.pNode;
    char k = pathKind(p);
    if (!*pCur) {
        if (isSeparatorMark(pathMark(p, w.iCol)) && !isPlusMember(p->pNext)) {
            *w.pRepeat = false;
            if (w.iMatched != 0) {
                giveBackComments(w.pRec);
                dropLastRecord(w);
            }
            return 'E';
        }
        // At the end of the text, only a line-end node counts as matched.
        return k == VORL_KIND_LF ? 'Y' : 'N';
    }
    // A node that must not be entered fails here without consuming anything, so that settling can
    // skip it.
    if (!w.bEnter)
        return 'N';
    switch (k) {
    case VORL_KIND_ANY: return matchAnyNode(w) ? 'Y' : 'N';
    case VORL_KIND_BLANK1:
    case VORL_KIND_TAB:
        if (*pCur != (k == VORL_KIND_TAB ? '\t' : ' '))
            return 'N';
        pCur++;
        return 'Y';
    case VORL_KIND_BLANK: return matchBlankRun(w) ? 'Y' : 'N';
    case VORL_KIND_LF: {
        uint32_t iLine = iLineNo;
        passKgf_Comment();
        // When blanks or comments crossed a line, the cursor goes back to the start of the newest
        // line. Its indentation is then left for the next node to check.
        if (iLineNo != iLine)
            pCur = pLineStart;
        return 'Y';
    }
    case VORL_KIND_WORD: return matchWordNode(w);
    case VORL_KIND_TREE: return matchTreeNode(w) ? 'Y' : 'N';
    case VORL_KIND_LINE: return matchLineNode(w) ? 'Y' : 'N';
    case VORL_KIND_STR: {
        const stTreeCplLevel* pLevel = p->pCplLevel;
        stStr* pStr = findStrName(pLevel->pContent, pLevel->iContentLen);
        uint32_t iLen = pStr ? getStrObjLen(pStr, pCur) : 0;
        if (iLen == 0)
            return 'N';
        w.pRec->pText = pCur;
        w.pRec->iTextLen = iLen;
        pCur += iLen;
        return 'Y';
    }
    default:
        // An unknown kind ends the process with exit status 0.
        std::printf("Something error 2030 [%d]\n", k);
        std::fflush(stdout);
        std::exit(0);
    }
}
