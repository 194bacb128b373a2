// Walking the nodes of one short path: each node is matched, then settled
// (matched, tried again after blanks, replaced by its '+' alternative,
// skipped when optional, or the walk fails), then the walk moves on to the
// next node under the rules of its path character.
//
// The stages answer with one letter: 'Y' matched, 'N' not matched, 'P' pass
// over the same node again, 'M' move to the node now in the walk, 'E' end
// of the short path, 'F' the walk failed and has cleaned up.
#include "vorl_language.h"

bool CVorLanguage::noteFarthest()
{
    if (pCur > pFarthest)
        pFarthest = pCur;
    return true;
}

bool CVorLanguage::releaseAfter(stCompileInfo* pEntry)
{
    releaseCompileInfoChain(pEntry->pNext);
    pEntry->pNext = nullptr;
    pCurCompileInfo = pEntry;
    return true;
}

// The walk's records go; comments met before the walk began, which its
// first record took over, are pending again for whatever is tried next.
bool CVorLanguage::releaseWalk(stWalk& w)
{
    pCommentCut = w.pBegin;
    releaseAfter(w.pEntry);
    pCommentCut = nullptr;
    return true;
}

// The comments a record took over go back to the front of the pending list,
// for the record that will stand in its place.
bool CVorLanguage::giveBackComments(stCompileInfo* pInfo)
{
    if (!pInfo->pComment)
        return true;
    stString* pLast = pInfo->pComment;
    while (pLast->pNext)
        pLast = pLast->pNext;
    pLast->pNext = pCommentHead->pNext;
    if (pCommentTail == pCommentHead)
        pCommentTail = pLast;
    pCommentHead->pNext = pInfo->pComment;
    pInfo->pComment = nullptr;
    return true;
}

bool CVorLanguage::makeStepRecord(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    stCompileInfo* pPrev = pCurCompileInfo;
    stCompileInfo* pRec = newCompileInfo4Tree(pPrev->cType, cCurKind, pPrev->pObjName, pPrev->iObjNameLen,
                                              w.iCol + 1, pLevel->pOtherName, pLevel->iOtherNameLen,
                                              pLevel->iPriority, pLevel->pExprList, nullptr, 0, w.iRepeatNo);
    if (!pRec)
        return warnMallocFailed();
    pPrev->pNext = pRec;
    pCurCompileInfo = w.pRec = pRec;
    w.pBeforeRec = pPrev;
    w.bCreate = false;
    if (pCommentHead->pNext) {
        pRec->pComment = pCommentHead->pNext;
        pCommentHead->pNext = nullptr;
        pCommentTail = pCommentHead;
    }
    return true;
}

// Takes the current step record out again; its predecessor is current.
bool CVorLanguage::dropLastRecord(stWalk& w)
{
    stCompileInfo* pRec = w.pRec;
    w.pBeforeRec->pNext = nullptr;
    pRec->pNext = nullptr;
    releaseCompileInfoChain(pRec);
    pCurCompileInfo = w.pRec = w.pBeforeRec;
    return true;
}

bool CVorLanguage::failWalk(stWalk& w, bool bNote, const char* szDebug)
{
    if (bNote)
        noteFarthest();
    if (w.bDebug && szDebug)
        std::printf("%s", szDebug);
    releaseWalk(w);
    cIndentRel = w.cSavedRel;
    return false;
}

bool CVorLanguage::endWalk(stWalk& w)
{
    if (w.iMatched == 0) {
        releaseWalk(w);
        *w.pRepeat = false;
    }
    return true;
}

// A short path does not begin after a blank when its path character asks
// for the text to follow on ('\'), nor on a later line ('/'); an indented
// start must sit where the indentation rule allows.
bool CVorLanguage::checkWalkEntry(stPath* pNode, bool& bEnter)
{
    cCurKind = pathKind(pNode);
    if (!*pCur)
        return true;
    bool bWhitespace = cCurKind >= VORL_KIND_ANY && cCurKind <= VORL_KIND_BLANK;
    bool bCanSkip = hasAttr(pNode, VORL_ATTR_CAN_SKIP);
    if (cCurBar == '/' && !bWhitespace) {
        stScanMark m;
        markScan(m);
        passKgf_Comment();
        if (iLineNo != m.iLineNo) {
            rewindScan(m);
            if (!bCanSkip)
                return !noteFarthest();
            bEnter = false;
        }
    } else if (cCurBar == '\\' && !bWhitespace) {
        if (isBlankTabOrLf(*pCur)) {
            if (!bCanSkip)
                return !noteFarthest();
            bEnter = false;
        }
    } else if (indentApplies(pNode)) {
        passKgf_Comment();
        if (atLineContentStart(pCur, pLineStart, iIndentLen)) {
            char r = checkIndentRule(expectedIndent(pNode));
            if (r != 0) {
                if (r != 2)
                    noteFarthest();
                return false;
            }
        }
    }
    return true;
}

char CVorLanguage::settlePathNode(stWalk& w, bool bOk)
{
    stPath* p = w.pNode;
    char cChar = p->pCplLevel->cPathChar;
    if (cChar == '|' || cChar == '/' || cChar == '\\')
        w.pBarNode = p;
    bool bMatched = bOk && w.bEnter;
    if (!bMatched) {
        if (cCurBar == '/') {
            stScanMark m;
            markScan(m);
            passKgf_Comment();
            if (iLineNo == m.iLineNo && pCur != m.pCur)
                return 'P';
            if (iLineNo != m.iLineNo)
                rewindScan(m);
        } else if ((isCommentStart(pCur) || isBlankTabOrLf(*pCur)) &&
                   !(cCurKind >= VORL_KIND_BLANK1 && cCurKind <= VORL_KIND_BLANK)) {
            passKgf_Comment();
            cCurKind = pathKind(p);
            return 'P';
        } else {
            passSplText();
        }
        if (w.bFirst && !hasAttr(p, VORL_ATTR_CAN_SKIP)) {
            releaseWalk(w);
            if (w.bDebug)
                std::printf("Failed to go here !\n\n");
            return 'F';
        }
    }
    w.bFirst = false;
    stPath* pNext = p->pNext;
    if (!bMatched) {
        if (isPlusMember(pNext)) {
            w.pRec->iPriority = pNext->pCplLevel->iPriority;
            w.pRec->pOtherName = pNext->pCplLevel->pOtherName;
            w.pRec->iOtherNameLen = pNext->pCplLevel->iOtherNameLen;
            w.pNode = pNext;
            return 'M';
        }
        if (!w.pBarNode || !hasAttr(w.pBarNode, VORL_ATTR_CAN_SKIP)) {
            char szDebug[40];
            std::snprintf(szDebug, sizeof szDebug, "Failed to go here ! [%c]\n\n", cCurBar);
            failWalk(w, true, szDebug);
            return 'F';
        }
        w.bCreate = true;
        (*w.pSkipped)++;
        if (w.bDebug)
            std::printf("Skip this node !!!\n\n");
        giveBackComments(w.pRec);
        // A skipped step keeps nothing it looked past: the blanks, line
        // ends and comments in front of it belong to what comes next.
        rewindScan(w.lastEnd);
        if (!pNext || !isInStepMark(pathMark(pNext, w.iCol))) {
            if (w.iMatched != 0)
                dropLastRecord(w);
            return 'E';
        }
        w.pNode = pNext;
        return 'M';
    }
    w.iMatched++;
    openIndentRecord(w);
    markScan(w.lastEnd);
    pNext = nextElement(p);
    if (!pNext || !isInStepMark(pathMark(pNext, w.iCol)))
        return 'E';
    cCurBar = pNext->pCplLevel->cPathChar;
    w.pNode = pNext;
    return 'M';
}

// Moving to the next node: its path character decides whether blanks and
// line ends may come first.
char CVorLanguage::moveToPathNode(stWalk& w)
{
    stPath* p = w.pNode;
    cCurKind = pathKind(p);
    w.bEnter = true;
    if (cCurKind >= VORL_KIND_ANY && cCurKind <= VORL_KIND_BLANK)
        return 'P';
    bool bCanSkip = hasAttr(p, VORL_ATTR_CAN_SKIP);
    if (cCurBar == '/' || cCurBar == '\\') {
        stScanMark m;
        markScan(m);
        bool bRefused;
        if (cCurBar == '/') {
            passKgf_Comment();
            bRefused = iLineNo != m.iLineNo;
            if (bRefused)
                rewindScan(m);
        } else {
            bRefused = isBlankTabOrLf(*pCur);
        }
        if (!bRefused)
            return 'P';
        if (isSeparatorMark(pathMark(p, w.iCol)) && !p->pNext) {
            *w.pRepeat = false;
            return 'E';
        }
        if (!bCanSkip) {
            failWalk(w, true, cCurBar == '/' ? "Failed to go here 333 !\n\n" : "Failed to go here !\n\n");
            return 'F';
        }
        w.bEnter = false;
        return 'P';
    }
    stScanMark m;
    markScan(m);
    passKgf_Comment();
    if ((hasAttr(p, VORL_ATTR_NEXT_LINE) && iLineNo != m.iLineNo + 1) ||
        (hasAttr(p, VORL_ATTR_NEXT_LINES) && iLineNo == m.iLineNo)) {
        failWalk(w, true, "Failed to go here !\n\n");
        return 'F';
    }
    if (indentApplies(p) && *pCur && atLineContentStart(pCur, pLineStart, iIndentLen)) {
        char r = checkIndentRule(expectedIndent(p));
        if (r != 0) {
            if (!bCanSkip || r == 3) {
                failWalk(w, true, "Failed to go here !\n\n");
                return 'F';
            }
            w.bEnter = false;
        }
    }
    return 'P';
}

bool CVorLanguage::go2NodesOfOneShortPath(stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                          unsigned* pSkipped)
{
    stWalk w = {};
    w.pNode = pNode;
    w.iCol = iCol;
    w.pRepeat = pRepeat;
    w.iRepeatNo = iRepeatNo;
    w.pSkipped = pSkipped;
    w.pEntry = pCurCompileInfo;
    w.bCreate = w.bFirst = w.bEnter = true;
    w.cSavedRel = cIndentRel;
    w.pBegin = pCur;
    markScan(w.lastEnd);
    if (!checkWalkEntry(pNode, w.bEnter))
        return false;
    w.bDebug = walkDebugOn(iCol);
    for (;;) {
        if (w.bDebug)
            printWalkNode(w.pNode, iCol);
        markScan(w.nodeStart);
        if (w.bCreate && !makeStepRecord(w))
            return failWalk(w, false, nullptr);
        w.pRec->cKindTried = cCurKind;
        char r = matchPathNode(w);
        if (r == 'E')
            return endWalk(w);
        if (r == 'P')
            continue;
        if (r == 'Y')
            w.bCreate = true;
        char s = settlePathNode(w, r == 'Y');
        if (s == 'P')
            continue;
        if (s == 'E')
            return endWalk(w);
        if (s == 'F')
            return false;
        s = moveToPathNode(w);
        if (s == 'E')
            return endWalk(w);
        if (s == 'F')
            return false;
    }
}
