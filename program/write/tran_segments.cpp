// Writing the segments of a tree match row by row, and one entry of a row:
// its separator (a line break with indentation, a blank, or nothing), then
// the line's fixed text, the matched code or the translation of what the
// step matched.
#include "vorl_run.h"

namespace {

// A step matched code when it holds the text or, for a sub-object, the
// match below it: a line's fixed text stands for either.
bool hasMatchedCode(const stCompileInfo* r)
{
    return r->pText || r->pFork;
}

}  // namespace

// In the translator's indentation modes a constant item's comments travel
// with the item they belong beside: to the next item when this one is only
// attached to it, or back from it.
bool CVorRun::passKeptComments(stCompileInfo* r, const stTreeTranLevel* t, stCompileInfo* r2,
                                    const stTreeTranLevel* t2)
{
    if (pGrammar->cTryKeepComment != 1 || !pGrammar->isOutIndentMode() || !r2)
        return true;
    if (r->cKindTried == VORL_KIND_WORD && r->pComment && (cPendingPathChar == '/' || cPendingPathChar == '\\') &&
        t->cPathChar != '|' && !r2->pComment) {
        r2->pComment = r->pComment;
        r->pComment = nullptr;
    } else if (r->cKindTried == VORL_KIND_WORD && !r->pComment && r2->pComment && t2->cPathChar != '|') {
        r->pComment = r2->pComment;
        r2->pComment = nullptr;
    }
    return true;
}

// The separator in front of an item that starts on a new output line.
bool CVorRun::writeLineBreakBefore(stCompileInfo* r, const stTreeTranLevel* t, bool bTextOnly)
{
    const stString* pBefore = r->pComment;
    writeCommentAtLineEnd(r);
    // A step that ends its line after a comment there needs no blank: its
    // line end follows the comment.
    bool bEndsLine = r->cKindTried == VORL_KIND_LF && r->pComment != pBefore;
    if (pGrammar->isOutIndentMode()) {
        writeCommentAtLineStart(r, pOutIndent->pText, pOutIndent->iLen, t->pAfterPathChar, t->iIndent);
        if (!bTextOnly || hasMatchedCode(r)) {
            writeOut("\n", 1);
            writeOutIndent(t);
        }
        return true;
    }
    if (r->iLineNo == iLastOutLine || (bTextOnly && !hasMatchedCode(r)))
        return (bEndsLine || writeBlankSeparator()) && queueStepComments(r);
    writeCommentAtLineStart(r, r->pLineStart, r->iIndentLen, nullptr, 0);
    writeOut("\n", 1);
    writeCodeIndent(r);
    iLastOutLine = r->iLineNo;
    return true;
}

bool CVorRun::writeEntrySeparator(stCompileInfo* r, const stTreeTranLevel* t)
{
    if (cPendingPathChar == '|') {
        cPendingPathChar = 0;
        return writeLineBreakBefore(r, t, false);
    }
    // An item that stays on the output line leaves its comments for the
    // end of that line.
    if (cPendingPathChar == '/' || cPendingPathChar == '\\') {
        if (cPendingPathChar == '/')
            writeOut(" ", 1);
        cPendingPathChar = 0;
        queueStepComments(r);
        return pGrammar->isOutIndentMode() ? shortenOutIndent(t) : true;
    }
    switch (t->cPathChar) {
    case '|': return writeLineBreakBefore(r, t, true);
    case '/': return writeOut(" ", 1) && queueStepComments(r);
    default:
        if (r->cKindTried == 0 && t->iContentLen == 0 && r->iTextLen == 0)
            return writeOut("\n", 1);
        return queueStepComments(r);
    }
}

bool CVorRun::writeSubObjectEntry(stCompileInfo* r, const stTreeTranLevel* t, bool bFirstSegment)
{
    stCompileInfo* pSub = r->pFork;
    bool bPushed = false;
    if (pSub->cType == 'P' && pGrammar->isOutIndentMode()) {
        if (t->cPathChar == '|')
            bPushed = pushOutIndent(false, t->pAfterPathChar, t->iIndent, 0);
        else
            bPushed = pushOutIndent(true, nullptr, 0, t->cPathChar == '/' ? 1 : 0);
        // Only a failed allocation leaves the level out; the sub-object
        // written without it would be indented wrongly.
        if (!bPushed)
            return false;
    }
    // A record copied for an expression value shares its comment list with
    // the step it copies: once the list has moved, it must not be joined
    // onto itself.
    for (const stString* p = pSub->pNext ? pSub->pNext->pComment : nullptr; p && r->pComment; p = p->pNext)
        if (p == r->pComment)
            r->pComment = nullptr;
    if (r->pComment && pSub->pNext) {
        stString* pLast = r->pComment;
        while (pLast->pNext)
            pLast = pLast->pNext;
        pLast->pNext = pSub->pNext->pComment;
        pSub->pNext->pComment = r->pComment;
        r->pComment = nullptr;
    }
    if (!(bFirstSegment && cPendingPathChar))
        cPendingPathChar = t->cPathChar;
    // A tree without translation part is copied as matched and takes the
    // blank in front of it from the code; a '/' line owes it one all the
    // same, as it does before any other content.
    const stPathHead* pHead = pSub->cType == 'P' && pSub->pNext ? findPathHead4Record(pSub->pNext) : nullptr;
    if (cPendingPathChar == '/' && pSub->cType == 'P' && pSub->pNext && !(pHead && pHead->pTranPath))
        cPendingPathChar = 'b';
    bool bOk = go2CompileInfoTree4Tran(pSub);
    if (bPushed)
        popOutIndent();
    return bOk;
}

// A step that matched a line end writes one: in R the file's own, with
// the blank lines and comments the step stepped over, so that nothing of
// the code is lost; at the end of the text R has none to write.
bool CVorRun::writeMatchedLineEnd(const stCompileInfo* r)
{
    bool bCodeLf = isCodeText(r->pText) && *r->pText == '\n';
    if (cRunType != 'R')
        return writeOut("\n", 1);
    if (!bCodeLf)
        return true;
    const char* pTo = r->pVal > r->pText ? r->pVal : r->pText + 1;
    // The output has gone on to the code line after the ones stepped over.
    iLastOutLine = r->iLineNo + countLineFeeds(r->pText, pTo);
    return writeOut(r->pText, static_cast<uint32_t>(pTo - r->pText));
}

bool CVorRun::writeTranEntry(stPath* t, stPath* pRowFirst, stString* pSegment)
{
    stCompileInfo* r = t->pAlt ? entryRecord(t->pAlt) : nullptr;
    if (!r)
        return true;
    const stTreeTranLevel* tl = t->pTranLevel;
    // The next item of the row, or else the segment's first, for comments.
    stPath* pNextItem = t->pNext;
    while (pNextItem && !(pNextItem->pAlt && entryRecord(pNextItem->pAlt)))
        pNextItem = pNextItem->pNext;
    if (!pNextItem && pRowFirst != t && pRowFirst->pAlt && entryRecord(pRowFirst->pAlt))
        pNextItem = pRowFirst;
    if (pNextItem)
        passKeptComments(r, tl, entryRecord(pNextItem->pAlt), pNextItem->pTranLevel);
    if (r->pFork && tl->iContentLen == 0)
        return writeSubObjectEntry(r, tl, pSegment->iNum == 1);
    writeEntrySeparator(r, tl);
    bool bLineEndText = tl->iContentLen == 0 || (tl->iContentLen == 1 && tl->pContent[0] == '\n');
    if (r->cKindTried == VORL_KIND_LF && r->pText && bLineEndText)
        return writeMatchedLineEnd(r);
    if (tl->iContentLen && hasMatchedCode(r))
        return writeOut(tl->pContent, tl->iContentLen);
    if (r->pText && r->iTextLen) {
        writeOut(r->pText, r->iTextLen);
        iLastOutLine = r->iLineNo;
    }
    return true;
}

// One row: every line writes its first entry, which is then used up; a
// line's last entry stays for the rows that follow while the segment has
// rows left.
bool CVorRun::writeTranRow(stString* pSegment)
{
    stPath* pFirst = static_cast<stPath*>(pSegment->pLink);
    for (stPath* t = pFirst; t; t = t->pNext)
        if (!writeTranEntry(t, pFirst, pSegment))
            return false;
    stPath* e = pFirst->pAlt;
    pFirst->pAlt = e->pAlt;
    freePathNode(e);
    for (stPath* t = pFirst->pNext; t; t = t->pNext) {
        e = t->pAlt;
        if (!e || (!e->pAlt && pFirst->pAlt))
            continue;
        t->pAlt = e->pAlt;
        freePathNode(e);
    }
    return true;
}

bool CVorRun::writeTranRes4ShortPaths(stString* pSegment)
{
    stPath* pFirst = static_cast<stPath*>(pSegment->pLink);
    while (pFirst->pAlt) {
        if (!writeTranRow(pSegment))
            return false;
        if (pSegment->pNext && pSegment->pNext->cType == 'n' && !writeTreeTranResult4n(pSegment->pNext))
            return false;
    }
    return true;
}

// An 'n' segment is written in full after every row of the segment before
// it, so it is written from a copy each time.
bool CVorRun::writeTreeTranResult4n(stString* pSegment)
{
    stString* pCopy = clearedNodeOrWarn(getStringNode());
    if (!pCopy)
        return false;
    pCopy->cType = pSegment->cType;
    stPath** pp = reinterpret_cast<stPath**>(&pCopy->pLink);
    for (stPath* t = static_cast<stPath*>(pSegment->pLink); t; t = t->pNext) {
        stPath* c = clearedNodeOrWarn(getPathNode());
        if (!c)
            break;
        c->pTranLevel = t->pTranLevel;
        for (stPath* e = t->pAlt; e; e = e->pAlt)
            appendEntry(c, entryRecord(e));
        *pp = c;
        pp = &c->pNext;
    }
    // An 'n' segment right behind this one is written after each of its
    // rows, as after the rows of any other segment.
    pCopy->pNext = pSegment->pNext;
    bool bOk = !pCopy->pLink || writeTranRes4ShortPaths(pCopy);
    pCopy->pNext = nullptr;
    releaseSegments(pCopy);
    return bOk;
}

bool CVorRun::writeTreeTranResult(stString* pSegments)
{
    for (stString* s = pSegments; s; s = s->pNext) {
        if (s->cType == 'n' || !s->pLink)
            continue;
        if (!writeTranRes4ShortPaths(s))
            return false;
    }
    return true;
}
