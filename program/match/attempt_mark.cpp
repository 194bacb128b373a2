// Marks of the matcher's state and their undoing, side by side. An attempt
// at a match moves the scanner, opens indentation records, appends match
// records and records the comments it steps over; when it fails, undoing
// its mark puts every one of these back, so that the next attempt starts
// from exactly where this one did and no code byte is lost or taken twice.
#include "vorl_run.h"

bool CVorRun::markScan(stScanMark& m)
{
    m = {pCur, pLineStart, iIndentLen, iLineNo, cIndentRel, pIndentCur};
    return true;
}

bool CVorRun::rewindScan(const stScanMark& m)
{
    pCur = m.pCur;
    pLineStart = m.pLineStart;
    iIndentLen = m.iIndentLen;
    iLineNo = m.iLineNo;
    cIndentRel = m.cIndentRel;
    // The comments stepped over since the mark are met again from here.
    if (pCommentTail != pCommentHead && pCommentTail->pText >= pCur)
        dropCommentsFrom(pCur);
    return true;
}

bool CVorRun::markAttempt(stAttemptMark& m)
{
    markScan(m.scan);
    m.pRecord = pCurCompileInfo;
    m.bNoNext = pCurCompileInfo && !pCurCompileInfo->pNext;
    m.bNoFork = pCurCompileInfo && !pCurCompileInfo->pFork;
    return true;
}

bool CVorRun::undoAttempt(const stAttemptMark& m)
{
    // Comments met before the mark may have been handed to a record made
    // since; they survive its release and are pending again.
    pCommentCut = m.scan.pCur;
    if (m.pRecord) {
        if (m.bNoNext && m.pRecord->pNext) {
            releaseCompileInfoChain(m.pRecord->pNext);
            m.pRecord->pNext = nullptr;
        }
        if (m.bNoFork && m.pRecord->pFork) {
            releaseCompileInfoChain(m.pRecord->pFork);
            m.pRecord->pFork = nullptr;
        }
        pCurCompileInfo = m.pRecord;
    }
    pCommentCut = nullptr;
    rewindScan(m.scan);
    return rewindIndent(m.scan.pIndentCur);
}

// Makes pLevel the indentation record in force again; the records opened
// after it belonged to the attempt being undone.
bool CVorRun::rewindIndent(stIndent* pLevel)
{
    pIndentCur = pLevel;
    if (pLevel && pLevel->pNext)
        freeIndentList(pLevel->pNext);
    return true;
}

bool CVorRun::dropCommentsFrom(const char* pFrom)
{
    stString* pList = pCommentHead->pNext;
    pCommentHead->pNext = nullptr;
    pCommentTail = pCommentHead;
    return keepCommentsBefore(pList, pFrom);
}

// The comments of pList that begin before pCut are pending again; the
// others are met again later and go back to the pool.
bool CVorRun::keepCommentsBefore(stString* pList, const char* pCut)
{
    while (pList) {
        stString* pNext = pList->pNext;
        if (pList->pText < pCut)
            keepPendingComment(pList);
        else
            freeStringNode(pList);
        pList = pNext;
    }
    return true;
}

// Puts a comment back among the pending ones, in the order of the code.
bool CVorRun::keepPendingComment(stString* pNote)
{
    pNote->pNext = nullptr;
    stString* pAfter = pCommentHead;
    if (pCommentTail == pCommentHead || pCommentTail->pText <= pNote->pText) {
        pAfter = pCommentTail;
    } else {
        while (pAfter->pNext && pAfter->pNext->pText <= pNote->pText)
            pAfter = pAfter->pNext;
    }
    pNote->pNext = pAfter->pNext;
    pAfter->pNext = pNote;
    if (pAfter == pCommentTail)
        pCommentTail = pNote;
    return true;
}

bool CVorRun::releaseRecordComments(stString* pList)
{
    if (!pCommentCut)
        return freeStringList(pList);
    return keepCommentsBefore(pList, pCommentCut);
}
