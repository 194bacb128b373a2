// Matching one path node at the cursor by the kind of its content.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

bool CVorRun::matchBlankRun(stWalk& w)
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
CVorRun::WalkAnswer CVorRun::matchWordNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    uint32_t iLen = pLevel->iContentLen;
    if (pLevel->pStr) {
        if (getStrObjLen(pLevel->pStr, pCur) != iLen || !cmpStr(pCur, pLevel->pContent, iLen))
            return WalkAnswer::NotMatched;
    } else if (!cmpStr(pCur, pLevel->pContent, iLen)) {
        if (isComment()) {
            passKgf_Comment();
            return WalkAnswer::Again;
        }
        if (!isSeparatorMark(pathMark(w.pNode, w.iCol)) || isPlusMember(w.pNode->pNext))
            return WalkAnswer::NotMatched;
        *w.pRepeat = false;
        giveBackComments(w.pRec);
        if (w.iMatched != 0)
            dropLastRecord(w);
        return WalkAnswer::End;
    }
    w.pRec->pText = pCur;
    w.pRec->iTextLen = iLen;
    pCur += iLen;
    return WalkAnswer::Matched;
}

bool CVorRun::matchTreeNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    const stTree* pTree = static_cast<const stTree*>(pLevel->pContentObj);
    if (!pTree)
        return false;
    if (isFailText4ObjPoint(pTree))
        return !noteExplainRefusal(w.pNode, "memo: failed before at this place");
    char cKind = cCurKind;
    char cBar = cCurBar;
    bool bReplay = isSuccessText4ObjPoint(pTree);
    if (bReplay)
        iReplayDepth++;
    pushIndentLevel(pIndentLevels->iNum + pLevel->iIndent);
    bool bSkipIndent = (pLevel->iAttr & VORL_ATTR_SKIP_INDENT) != 0;
    if (bSkipIndent)
        iSkipIndentDepth++;
    if (pIndentCur->iLen && iLineDepth == 0 && iSkipIndentDepth == 0)
        pIndentCur->cType = 'Y';
    stAttemptMark m;
    markAttempt(m);
    const stTree* pOuterTree = pExplainTree;
    pExplainTree = pTree;
    bool bOk = compileTextByTree(pTree, w.pNode);
    pExplainTree = pOuterTree;
    if (bOk) {
        orderTreeNodeByPriority(w.pRec);
        addSuccessText4ObjPoint(w.nodeStart.pCur, pTree);
    } else {
        undoAttempt(m);
        // A '|' step may begin after blanks and line ends, and the tree has
        // looked past them already; after '/' and '\' they must stay.
        if (cBar == '|')
            passKgf();
        addFailText4ObjAt(w.nodeStart.pCur, pTree);
        cCurBar = cBar;
    }
    if (bReplay)
        iReplayDepth--;
    pCurCompileInfo = w.pRec;
    pIndentCur->cType = 'N';
    popIndentLevel();
    if (bSkipIndent)
        iSkipIndentDepth--;
    cCurKind = cKind;
    return bOk;
}

bool CVorRun::matchLineNode(stWalk& w)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    const stLine* pLine = static_cast<const stLine*>(pLevel->pContentObj);
    if (!pLine)
        return false;
    if (isFailText4ObjPoint(pLine))
        return !noteExplainRefusal(w.pNode, "memo: failed before at this place");
    stString* pTop = clearedNodeOrWarn(getStringNode());
    if (!pTop)
        return false;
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
        rewindScan(lineResume);
        keepExpressionSpan(pLine, w.pRec->pFork, w.nodeStart.pCur);
    } else {
        undoAttempt(m);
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

bool CVorRun::recordAnyPiece(stWalk& w, char* pText, uint32_t iLen, const stTreeCplLevel* pNamed)
{
    stCompileInfo* pPiece = newCompileInfo4Tree(w, VORL_KIND_ANY, pNamed, pText, iLen);
    if (!pPiece)
        return warnMallocFailed();
    pCurCompileInfo->pNext = pPiece;
    pCurCompileInfo = pPiece;
    return true;
}

// The first of the __ANY__ node's markers that stands at the cursor, or null.
const stPath* CVorRun::anyMarkerAt(const stPath* pAny)
{
    const stPath* pMarker = pAny->pNext;
    while (isPlusMember(pMarker) && !cmpStr(pCur, pMarker->pCplLevel->pContent, pMarker->pCplLevel->iContentLen))
        pMarker = pMarker->pNext;
    return isPlusMember(pMarker) ? pMarker : nullptr;
}

// Whether the end element or one of its '+' members stands at the cursor.
// Whatever their kind, their content is looked for as text.
bool CVorRun::isAnyEndAt(const stPath* pEnd)
{
    for (const stPath* e = pEnd; e; e = e->pNext) {
        if (e != pEnd && !isPlusMember(e))
            break;
        if (cmpStr(pCur, e->pCplLevel->pContent, e->pCplLevel->iContentLen))
            return true;
    }
    return false;
}

// A search for the end is a fixed function of the text: from each position
// it moves on by a marker, or by one character, so two searches that have
// stood on the same position go on alike. A search that reached the end of
// the text fails for every position it stood on. A later search stands on
// such a position when it is inside the stretch remembered and the earlier
// search cannot have jumped over it: no marker began on any of the
// positions before it that a marker could reach over from, and this search
// has stepped over those one character at a time (iPlain of them),
// finding no marker there. With no marker longer than one character that
// holds at once.
bool CVorRun::isAnyBoundToFail(const stPath* pAny, uint32_t iPlain, uint32_t iLongest)
{
    stString** pSlot = anyFailSlot(pAny);
    const stString* pFail = pSlot ? *pSlot : nullptr;
    if (!pFail || pCur < pFail->pText || pCur >= static_cast<char*>(pFail->pLink))
        return false;
    return iPlain + 1 >= iLongest || pCur - iPlain <= pFail->pText;
}

// Ends the search where the earlier one ended: at the end of the text, after
// its last line end.
bool CVorRun::failAnyAtTextEnd(const stPath* pAny, char* pFrom)
{
    stString* pFail = *anyFailSlot(pAny);
    pCur = pLineStart = static_cast<char*>(pFail->pLink);
    iIndentLen = countIndent(pCur);
    iLineNo = pFail->iNum;
    if (pFrom < pFail->pText)
        pFail->pText = pFrom;
    return false;
}

// Remembers that the search from pFrom ran into the end of the text, with
// the line count it had there. Only when it stopped right after a line end
// (the loader ends every text with one), so that a later search can leave
// the line start and indentation as this one did without looking back. A
// search whose record cannot be had is simply made again next time.
bool CVorRun::rememberAnyFailure(const stPath* pAny, char* pFrom)
{
    stString** pSlot = anyFailSlot(pAny);
    if (pLineStart != pCur || !pSlot)
        return false;
    stString* pFail = *pSlot;
    if (!pFail) {
        pFail = clearedNode(getStringNode());
        if (!pFail)
            return false;
        *pSlot = pFail;
    } else if (pFail->pLink == pCur && pFail->pText <= pFrom) {
        return true;
    }
    pFail->pText = pFrom;
    pFail->pLink = pCur;
    pFail->iNum = iLineNo;
    return true;
}

// Records the pending piece, then the marker or the line end at the cursor,
// and moves past it.
bool CVorRun::takeAnyBreak(stWalk& w, char* pPiece, const stPath* pMarker)
{
    const stTreeCplLevel* pLevel = w.pNode->pCplLevel;
    if (pCur > pPiece && !recordAnyPiece(w, pPiece, static_cast<uint32_t>(pCur - pPiece), pLevel))
        return false;
    uint32_t iLen = pMarker ? pMarker->pCplLevel->iContentLen : 0;
    if (!recordAnyPiece(w, pCur, iLen, pMarker ? pMarker->pCplLevel : pLevel))
        return false;
    if (pMarker) {
        pCur += iLen;
        return true;
    }
    // Only the line counters move on; the indentation relation is the
    // business of the steps around the text.
    iLineNo++;
    pLineStart = ++pCur;
    iIndentLen = countIndent(pCur);
    return true;
}

// Searches from the cursor for the end of the __ANY__ text, recording its
// pieces as it goes: 'Y' found (the cursor on the end), 'E' ran into the
// end of the text, 'K' bound to fail as a remembered search did (the
// cursor where that one stopped), 'A' a piece record could not be had.
char CVorRun::scanAnyText(stWalk& w)
{
    const stPath* pAny = w.pNode;
    const stPath* pEnd = nextElement(pAny);
    char* pPiece = pCur;
    uint32_t iLongest = 0;
    for (const stPath* m = pAny->pNext; isPlusMember(m); m = m->pNext)
        iLongest = m->pCplLevel->iContentLen > iLongest ? m->pCplLevel->iContentLen : iLongest;
    uint32_t iPlain = 0;  // single steps taken since the last marker
    while (*pCur) {
        if (isAnyBoundToFail(pAny, iPlain, iLongest))
            return 'K';
        iAnyScanSteps++;
        const stPath* pMarker = anyMarkerAt(pAny);
        if (pMarker || *pCur == '\n') {
            if (!takeAnyBreak(w, pPiece, pMarker))
                return 'A';
            pPiece = pCur;
            iPlain = pMarker ? 0 : iPlain + 1;
            continue;
        }
        if (isAnyEndAt(pEnd)) {
            bool bOk = pCur == pPiece ||
                       recordAnyPiece(w, pPiece, static_cast<uint32_t>(pCur - pPiece), pAny->pCplLevel);
            return bOk ? 'Y' : 'A';
        }
        pCur++;
        iPlain++;
    }
    return 'E';
}

// __ANY__ takes everything up to its end element, line ends included; its
// '+' members are markers whose texts are recorded apart. The text comes
// out as step records of its pieces in place of the node's own record.
// A search that has run into the end of the text once is not made again
// over the same stretch (see isAnyBoundToFail).
bool CVorRun::matchAnyNode(stWalk& w)
{
    const stPath* pAny = w.pNode;
    stCompileInfo* pRec = w.pRec;
    pCurCompileInfo = pRec;
    char* pFrom = pCur;
    char r = scanAnyText(w);
    if (r == 'K')
        failAnyAtTextEnd(pAny, pFrom);
    else if (r == 'E')
        rememberAnyFailure(pAny, pFrom);
    if (r != 'Y') {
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
        pCurCompileInfo = w.pBeforeRec;
    }
    pRec->pNext = nullptr;
    releaseCompileInfoChain(pRec);
    w.pRec = pCurCompileInfo;
    return true;
}

// A line end: only blanks, tabs and comments may stand before it. The step
// holds the line feed it matched, and in pVal where the blank lines and
// comments it stepped over after it end, so that the line end can be
// written as it was.
bool CVorRun::matchLineEndNode(stWalk& w)
{
    char* pFrom = pCur;
    uint32_t iLine = iLineNo;
    passKgf_Comment();
    if (iLineNo == iLine && *pCur) {
        pCur = pFrom;
        return false;
    }
    char* pLf = static_cast<char*>(std::memchr(pFrom, '\n', static_cast<size_t>(pCur - pFrom)));
    if (iLineNo != iLine)
        pCur = pLineStart;
    w.pRec->pText = pLf ? pLf : pCur;
    w.pRec->pVal = pCur;
    // The comments that ended the line belong before its line end: the
    // step keeps them, so that they are written there and not after it.
    if (pLf)
        takePendingComments(w.pRec, pFrom, pLf);
    return true;
}

CVorRun::WalkAnswer CVorRun::matchPathNode(stWalk& w)
{
    const stPath* p = w.pNode;
    char k = pathKind(p);
    if (!*pCur) {
        if (isSeparatorMark(pathMark(p, w.iCol)) && !isPlusMember(p->pNext)) {
            *w.pRepeat = false;
            if (w.iMatched != 0) {
                giveBackComments(w.pRec);
                dropLastRecord(w);
            }
            return WalkAnswer::End;
        }
        if (k != VORL_KIND_LF)
            return WalkAnswer::NotMatched;
        // The end of the text is a line end too; it stepped over nothing.
        w.pRec->pText = w.pRec->pVal = pCur;
        return WalkAnswer::Matched;
    }
    if (!w.bEnter)
        return WalkAnswer::NotMatched;
    switch (k) {
    case VORL_KIND_ANY: return matchAnyNode(w) ? WalkAnswer::Matched : WalkAnswer::NotMatched;
    case VORL_KIND_BLANK1:
    case VORL_KIND_TAB:
        if (*pCur != (k == VORL_KIND_TAB ? '\t' : ' '))
            return WalkAnswer::NotMatched;
        pCur++;
        return WalkAnswer::Matched;
    case VORL_KIND_BLANK: return matchBlankRun(w) ? WalkAnswer::Matched : WalkAnswer::NotMatched;
    case VORL_KIND_LF: return matchLineEndNode(w) ? WalkAnswer::Matched : WalkAnswer::NotMatched;
    case VORL_KIND_WORD: return matchWordNode(w);
    case VORL_KIND_TREE: return matchTreeNode(w) ? WalkAnswer::Matched : WalkAnswer::NotMatched;
    case VORL_KIND_LINE: return matchLineNode(w) ? WalkAnswer::Matched : WalkAnswer::NotMatched;
    case VORL_KIND_STR: {
        const stTreeCplLevel* pLevel = p->pCplLevel;
        const stStr* pStr = static_cast<const stStr*>(pLevel->pContentObj);
        uint32_t iLen = pStr ? getStrObjLen(pStr, pCur) : 0;
        if (iLen == 0)
            return WalkAnswer::NotMatched;
        w.pRec->pText = pCur;
        w.pRec->iTextLen = iLen;
        pCur += iLen;
        return WalkAnswer::Matched;
    }
    default:
        // Linking refuses every other kind, so this is a fault of the
        // program itself: the run ends as failed, leaving no file behind.
        std::fprintf(pMsgSink, "Something error 2030 [%d]\n", k);
        std::fflush(pMsgSink);
        dropOutFile();
        std::exit(1);
    }
}
