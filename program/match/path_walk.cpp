// Walking the nodes of one short path: each node is matched, then settled
// (matched, tried again after blanks, replaced by its '+' alternative,
// skipped when optional, or the walk fails), then the walk moves on to the
// next node under the rules of its path character.
//
// The stages answer with a WalkAnswer, declared beside stWalk.
#include "vorl_run.h"

bool CVorRun::noteFarthest()
{
    if (pCur > pFarthest)
        pFarthest = pCur;
    return true;
}

bool CVorRun::releaseAfter(stCompileInfo* pEntry)
{
    releaseCompileInfoChain(pEntry->pNext);
    pEntry->pNext = nullptr;
    pCurCompileInfo = pEntry;
    return true;
}

// The walk's records go; comments met before the walk began, which its
// first record took over, are pending again for whatever is tried next.
bool CVorRun::releaseWalk(stWalk& w)
{
    pCommentCut = w.pBegin;
    releaseAfter(w.pEntry);
    pCommentCut = nullptr;
    return true;
}

// The comments a record took over go back to the front of the pending list,
// for the record that will stand in its place.
bool CVorRun::giveBackComments(stCompileInfo* pInfo)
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

// The pending comments that stand from pFrom up to pTo go to the record,
// after the ones it has: they lie inside what it matched.
bool CVorRun::takePendingComments(stCompileInfo* pRec, const char* pFrom, const char* pTo)
{
    stString* pBefore = pCommentHead;
    while (pBefore->pNext && pBefore->pNext->pText < pFrom)
        pBefore = pBefore->pNext;
    stString* pFirst = pBefore->pNext;
    stString* pLast = nullptr;
    for (stString* q = pFirst; q && q->pText < pTo; q = q->pNext)
        pLast = q;
    if (!pLast)
        return true;
    pBefore->pNext = pLast->pNext;
    if (!pBefore->pNext)
        pCommentTail = pBefore;
    pLast->pNext = nullptr;
    stString** pp = &pRec->pComment;
    while (*pp)
        pp = &(*pp)->pNext;
    *pp = pFirst;
    return true;
}

bool CVorRun::makeStepRecord(stWalk& w)
{
    stCompileInfo* pPrev = pCurCompileInfo;
    stCompileInfo* pRec = newCompileInfo4Tree(w, cCurKind, w.pNode->pCplLevel, nullptr, 0);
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
bool CVorRun::dropLastRecord(stWalk& w)
{
    stCompileInfo* pRec = w.pRec;
    w.pBeforeRec->pNext = nullptr;
    pRec->pNext = nullptr;
    releaseCompileInfoChain(pRec);
    pCurCompileInfo = w.pRec = w.pBeforeRec;
    return true;
}

bool CVorRun::failWalk(stWalk& w, bool bNote, const char* szDebug)
{
    if (bNote)
        noteFarthest();
    if (w.bDebug && szDebug)
        std::fprintf(pMsgSink, "%s", szDebug);
    releaseWalk(w);
    cIndentRel = w.cSavedRel;
    return false;
}

bool CVorRun::endWalk(stWalk& w)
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
bool CVorRun::checkWalkEntry(const stPath* pNode, bool& bEnter)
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
            if (!bCanSkip) {
                noteExplainRefusal(pNode, "a / step on a later line");
                return !noteFarthest();
            }
            bEnter = false;
        }
    } else if (cCurBar == '\\' && !bWhitespace) {
        if (isBlankTabOrLf(*pCur)) {
            if (!bCanSkip) {
                noteExplainRefusal(pNode, "a \\ step after a blank");
                return !noteFarthest();
            }
            bEnter = false;
        }
    } else if (indentApplies(pNode)) {
        passKgf_Comment();
        if (atLineContentStart(pCur, pLineStart, iIndentLen)) {
            IndentCheck r = checkIndentRule(expectedIndent(pNode));
            if (r != IndentCheck::Fits) {
                noteExplainRefusal(pNode, "indentation");
                if (r != IndentCheck::NotInside)
                    noteFarthest();
                return false;
            }
        }
    }
    return true;
}

CVorRun::WalkAnswer CVorRun::settlePathNode(stWalk& w, bool bOk)
{
    const stPath* p = w.pNode;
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
                return WalkAnswer::Again;
            if (iLineNo != m.iLineNo)
                rewindScan(m);
        } else if ((isCommentStart(pCur) || isBlankTabOrLf(*pCur)) &&
                   !(cCurKind >= VORL_KIND_BLANK1 && cCurKind <= VORL_KIND_BLANK)) {
            passKgf_Comment();
            cCurKind = pathKind(p);
            return WalkAnswer::Again;
        } else {
            passSplText();
        }
        if (w.bFirst && !hasAttr(p, VORL_ATTR_CAN_SKIP)) {
            if (cExplain == 'A')
                noteExplainStep(p, pCur, iLineNo, false, explainWhy(p));
            releaseWalk(w);
            if (w.bDebug)
                std::fprintf(pMsgSink, "Failed to go here !\n\n");
            return WalkAnswer::Failed;
        }
    }
    w.bFirst = false;
    const stPath* pNext = p->pNext;
    if (!bMatched) {
        if (isPlusMember(pNext)) {
            w.pRec->iPriority = pNext->pCplLevel->iPriority;
            w.pRec->pOtherName = pNext->pCplLevel->pOtherName;
            w.pRec->iOtherNameLen = pNext->pCplLevel->iOtherNameLen;
            w.pNode = pNext;
            return WalkAnswer::Move;
        }
        if (!w.pBarNode || !hasAttr(w.pBarNode, VORL_ATTR_CAN_SKIP)) {
            if (cExplain == 'A')
                noteExplainStep(p, pCur, iLineNo, false, explainWhy(p));
            // Formatted only for the debug output: a failed step is the
            // common case, and formatting costs more than the step.
            char szDebug[40] = "";
            if (w.bDebug)
                std::snprintf(szDebug, sizeof szDebug, "Failed to go here ! [%c]\n\n", cCurBar);
            failWalk(w, true, szDebug);
            return WalkAnswer::Failed;
        }
        w.bCreate = true;
        (*w.pSkipped)++;
        if (cExplain == 'A')
            noteExplainSkip(p);
        if (w.bDebug)
            std::fprintf(pMsgSink, "Skip this node !!!\n\n");
        giveBackComments(w.pRec);
        // A skipped step keeps nothing it looked past: the blanks, line
        // ends and comments in front of it belong to what comes next.
        rewindScan(w.lastEnd);
        if (!pNext || !isInStepMark(pathMark(pNext, w.iCol))) {
            if (w.iMatched != 0)
                dropLastRecord(w);
            return WalkAnswer::End;
        }
        w.pNode = pNext;
        return WalkAnswer::Move;
    }
    w.iMatched++;
    if (cExplain == 'A')
        noteExplainStep(p, w.nodeStart.pCur, w.nodeStart.iLineNo, true, nullptr);
    openIndentRecord(w);
    markScan(w.lastEnd);
    pNext = nextElement(p);
    if (!pNext || !isInStepMark(pathMark(pNext, w.iCol)))
        return WalkAnswer::End;
    cCurBar = pNext->pCplLevel->cPathChar;
    w.pNode = pNext;
    return WalkAnswer::Move;
}

// Moving to the next node: its path character decides whether blanks and
// line ends may come first.
CVorRun::WalkAnswer CVorRun::moveToPathNode(stWalk& w)
{
    const stPath* p = w.pNode;
    cCurKind = pathKind(p);
    w.bEnter = true;
    if (cCurKind >= VORL_KIND_ANY && cCurKind <= VORL_KIND_BLANK)
        return WalkAnswer::Again;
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
            return WalkAnswer::Again;
        if (isSeparatorMark(pathMark(p, w.iCol)) && !p->pNext) {
            *w.pRepeat = false;
            return WalkAnswer::End;
        }
        if (!bCanSkip) {
            noteExplainRefusal(p, cCurBar == '/' ? "a / step on a later line" : "a \\ step after a blank");
            failWalk(w, true, cCurBar == '/' ? "Failed to go here 333 !\n\n" : "Failed to go here !\n\n");
            return WalkAnswer::Failed;
        }
        w.bEnter = false;
        return WalkAnswer::Again;
    }
    stScanMark m;
    markScan(m);
    passKgf_Comment();
    if ((hasAttr(p, VORL_ATTR_NEXT_LINE) && iLineNo != m.iLineNo + 1) ||
        (hasAttr(p, VORL_ATTR_NEXT_LINES) && iLineNo == m.iLineNo)) {
        noteExplainRefusal(p, hasAttr(p, VORL_ATTR_NEXT_LINE) ? "NEXT_LINE: not on the next line"
                                                              : "NEXT_LINES: on the same line");
        failWalk(w, true, "Failed to go here !\n\n");
        return WalkAnswer::Failed;
    }
    if (indentApplies(p) && *pCur && atLineContentStart(pCur, pLineStart, iIndentLen)) {
        IndentCheck r = checkIndentRule(expectedIndent(p));
        if (r != IndentCheck::Fits) {
            if (!bCanSkip || r == IndentCheck::TreeStillOpen) {
                noteExplainRefusal(p, "indentation");
                failWalk(w, true, "Failed to go here !\n\n");
                return WalkAnswer::Failed;
            }
            w.bEnter = false;
        }
    }
    return WalkAnswer::Again;
}

bool CVorRun::go2NodesOfOneShortPath(const stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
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
        WalkAnswer r = matchPathNode(w);
        if (r == WalkAnswer::End)
            return endWalk(w);
        if (r == WalkAnswer::Again)
            continue;
        if (r == WalkAnswer::Matched)
            w.bCreate = true;
        WalkAnswer s = settlePathNode(w, r == WalkAnswer::Matched);
        if (s == WalkAnswer::Again)
            continue;
        if (s == WalkAnswer::End)
            return endWalk(w);
        if (s == WalkAnswer::Failed)
            return false;
        s = moveToPathNode(w);
        if (s == WalkAnswer::End)
            return endWalk(w);
        if (s == WalkAnswer::Failed)
            return false;
    }
}
