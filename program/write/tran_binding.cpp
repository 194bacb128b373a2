// Preparing a tree match for writing: a copy of its translation path, each
// line bound to the steps that matched its compile line (one entry per
// row), the lines cut into segments by their marks, '*' segments crossed
// with the segment before them, and the rows of each segment made equal.
//
// An entry is a path node chained through pAlt whose pCplLevel field holds
// the bound record (converted back with entryRecord), or null for a row in
// which the line writes nothing.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

stCompileInfo* CVorRun::entryRecord(const stPath* e)
{
    return reinterpret_cast<stCompileInfo*>(e->pCplLevel);
}

stPath* CVorRun::appendEntry(stPath* t, stCompileInfo* r)
{
    stPath* e = clearedNodeOrWarn(getPathNode());
    if (!e)
        return nullptr;
    e->pCplLevel = reinterpret_cast<stTreeCplLevel*>(r);
    stPath** pp = &t->pAlt;
    while (*pp)
        pp = &(*pp)->pAlt;
    *pp = e;
    return e;
}

unsigned CVorRun::countEntries(const stPath* t)
{
    unsigned n = 0;
    for (const stPath* e = t->pAlt; e; e = e->pAlt)
        n++;
    return n;
}

stPath* CVorRun::copyTranPath(const stPath* pPath)
{
    stPath* pFirst = nullptr;
    stPath** pp = &pFirst;
    for (const stPath* p = pPath; p; p = p->pNext) {
        stPath* t = clearedNodeOrWarn(getPathNode());
        if (!t)
            break;
        t->pTranLevel = p->pTranLevel;
        *pp = t;
        pp = &t->pNext;
    }
    return pFirst;
}

char CVorRun::tranMark(const stPath* t, unsigned iCol)
{
    return t->pTranLevel->pLine[iCol];
}

bool CVorRun::isSameOtherName(const char* pA, uint32_t iALen, const char* pB, uint32_t iBLen)
{
    if (!pA || !pB)
        return !pA && !pB && iALen == iBLen;
    return iALen == iBLen && std::memcmp(pA, pB, iALen) == 0;
}

// The compile lines whose steps stand in the rows of T's line without
// writing it: the other lines of its M/P run and of its '+' chain. They are
// collected into pLines (up to iMax) and counted.
unsigned CVorRun::collectRowMates(const stTree* pTree, const stTreeTranLevel* t, unsigned iCol,
                                       const stTreeCplLevel** pLines, unsigned iMax)
{
    const stTreeCplLevel* g = nullptr;
    const stTreeCplLevel* pLastMP = nullptr;
    const stTreeCplLevel* k = nullptr;
    const stTreeCplLevel* l = pTree->pCplLevels;
    for (; l; l = l->pNext) {
        char m = l->pLine[iCol];
        if (m == 'M' || m == 'P') {
            if (!g || g->pLine[iCol] != m)
                g = l;
            pLastMP = l;
        } else if (m == '1' || m == 'N' || m == 'e' || m == 'E') {
            g = nullptr;
        }
        if (l->cPathChar != '+')
            k = (l->pNext && l->pNext->cPathChar == '+') ? l : nullptr;
        if (isSameOtherName(l->pOtherName, l->iOtherNameLen, t->pOtherName, t->iOtherNameLen))
            break;
    }
    if (!l)
        return 0;
    unsigned n = 0;
    for (const stTreeCplLevel* x = g; x; x = x->pNext) {
        char m = x->pLine[iCol];
        if (x != g && (m == '1' || m == 'N' || ((m == 'M' || m == 'P') && m != g->pLine[iCol])))
            break;
        if (m != g->pLine[iCol] || x->cPathChar == '+')
            continue;
        // A line with mark is tried together with the '+' lines after it;
        // the run's line that leads to T's line is T's own row.
        for (const stTreeCplLevel* y = x; y && (y == x || y->cPathChar == '+'); y = y->pNext)
            if (x != pLastMP && n < iMax)
                pLines[n++] = y;
    }
    for (const stTreeCplLevel* y = k; y && (y == k || y->cPathChar == '+'); y = y->pNext)
        if (n < iMax)
            pLines[n++] = y;
    return n;
}

// The record an entry binds to when the translation line has a value
// expression: a text becomes a record of its own, a record is copied.
stCompileInfo* CVorRun::evalEntryRecord(const stTreeTranLevel* t, stCompileInfo* s)
{
    if (!runValueExpr(t->pExpr, s))
        return nullptr;
    stCompileInfo* r = newClearedCompileInfo();
    if (!r) {
        warnMallocFailed();
        return nullptr;
    }
    if (cExprResult == 'P' && pExprRecord) {
        std::memcpy(r, pExprRecord, sizeof *r);
    } else {
        r->pText = pExprText;
        r->iTextLen = iExprTextLen;
    }
    r->pLineStart = s->pLineStart;
    r->iIndentLen = s->iIndentLen;
    // Kept on a list of their own (through pNext, which no writer reads on
    // an entry's record) and released when the tree has been written.
    r->pNext = pExprRecords;
    pExprRecords = r;
    return r;
}

// The row mates' list, when it did not fit on the stack.
bool CVorRun::freeRowMates(const stTreeCplLevel** pMates, const stTreeCplLevel** pLocal)
{
    if (pMates != pLocal)
        std::free(pMates);
    return true;
}

bool CVorRun::bindTranLine(stPath* t, stCompileInfo* a, const stTree* pTree, unsigned iCol)
{
    const stTreeTranLevel* tl = t->pTranLevel;
    unsigned iLines = 0;
    for (const stTreeCplLevel* l = pTree && pTree->cRowMates ? pTree->pCplLevels : nullptr; l; l = l->pNext)
        iLines++;
    // A tree of the usual size finds room on the stack: this runs for every
    // translation line of every match.
    const stTreeCplLevel* aLocal[64];
    const stTreeCplLevel** mates = aLocal;
    if (iLines > sizeof aLocal / sizeof *aLocal) {
        mates = static_cast<const stTreeCplLevel**>(std::malloc(iLines * sizeof *mates));
        // Without the row mates their empty places would silently be left out.
        if (!mates) {
            warnMallocFailed();
            return false;
        }
    }
    unsigned nMates = iLines ? collectRowMates(pTree, tl, iCol, mates, iLines) : 0;
    uint32_t r = 0;
    for (stCompileInfo* s = a; s && s->iRepeatNo >= r; s = s->pNext) {
        if (isSameOtherName(s->pOtherName, s->iOtherNameLen, tl->pOtherName, tl->iOtherNameLen)) {
            r = s->iRepeatNo;
            stCompileInfo* pBound = s;
            if (tl->pExpr && !(pBound = evalEntryRecord(tl, s))) {
                freeRowMates(mates, aLocal);
                return false;
            }
            appendEntry(t, pBound);
            continue;
        }
        for (unsigned i = 0; i < nMates; i++) {
            if (isSameOtherName(s->pOtherName, s->iOtherNameLen, mates[i]->pOtherName, mates[i]->iOtherNameLen)) {
                appendEntry(t, nullptr);
                break;
            }
        }
    }
    return freeRowMates(mates, aLocal);
}

// Every line that neither continues the step before it (blank) nor
// separates its repetitions (e) opens a segment of its own.
stString* CVorRun::cutSegments(stPath* pPath, unsigned iCol)
{
    stString* pFirst = nullptr;
    stString* pLast = nullptr;
    stPath* pPrev = nullptr;
    for (stPath* t = pPath; t; pPrev = t, t = t->pNext) {
        char m = tranMark(t, iCol);
        if (pPrev && (m == ' ' || m == 'e'))
            continue;
        stString* s = clearedNodeOrWarn(getStringNode());
        if (!s)
            return pFirst;
        if (pPrev)
            pPrev->pNext = nullptr;
        s->pLink = t;
        s->cType = m;
        s->iNum = pPrev ? 0 : 1;
        (pLast ? pLast->pNext : pFirst) = s;
        pLast = s;
    }
    return pFirst;
}

// Each entry followed by k-1 copies of itself.
bool CVorRun::repeatEachEntry(stPath* t, unsigned k)
{
    for (stPath* e = t->pAlt; e;) {
        stPath* pAfter = e->pAlt;
        for (unsigned i = 1; i < k; i++) {
            stPath* c = clearedNodeOrWarn(getPathNode());
            if (!c)
                return false;
            c->pCplLevel = e->pCplLevel;
            c->pAlt = e->pAlt;
            e->pAlt = c;
        }
        e = pAfter;
    }
    return true;
}

// The whole entry chain repeated m times.
bool CVorRun::repeatEntryChain(stPath* t, unsigned m)
{
    stPath* pOrig = t->pAlt;
    for (unsigned i = 1; i < m; i++) {
        stPath* pCopy = nullptr;
        stPath** pp = &pCopy;
        for (stPath* e = pOrig; e; e = e->pAlt) {
            stPath* c = clearedNodeOrWarn(getPathNode());
            if (!c)
                return false;
            c->pCplLevel = e->pCplLevel;
            *pp = c;
            pp = &c->pAlt;
        }
        *pp = t->pAlt;
        t->pAlt = pCopy;
    }
    return true;
}

// Every row of a segment combined with every row of the '*' segments that
// follow it.
bool CVorRun::crossStarSegments(stString* pSegments)
{
    for (stString* s = pSegments; s; s = s->pNext) {
        stPath* pFirst = static_cast<stPath*>(s->pLink);
        while (s->pNext && s->pNext->cType == '*') {
            stString* pStar = s->pNext;
            stPath* pStarFirst = static_cast<stPath*>(pStar->pLink);
            unsigned m = countEntries(pFirst);
            unsigned k = countEntries(pStarFirst);
            stPath* pLast = pFirst;
            for (stPath* t = pFirst; t; t = t->pNext) {
                repeatEachEntry(t, k);
                pLast = t;
            }
            for (stPath* t = pStarFirst; t; t = t->pNext)
                repeatEntryChain(t, m);
            pLast->pNext = pStarFirst;
            s->pNext = pStar->pNext;
            freeStringNode(pStar);
        }
    }
    return true;
}

// Under a '1' line a step writes only in the first row; shorter lines are
// padded so that every row of the segment has an entry on every line.
bool CVorRun::equaliseRows(stString* pSegments, unsigned iCol)
{
    char cLastMark = 0;
    for (stString* s = pSegments; s; s = s->pNext) {
        unsigned iMax = 0;
        for (stPath* t = static_cast<stPath*>(s->pLink); t; t = t->pNext) {
            unsigned n = countEntries(t);
            iMax = n > iMax ? n : iMax;
        }
        for (stPath* t = static_cast<stPath*>(s->pLink); t; t = t->pNext) {
            char m = tranMark(t, iCol);
            if (m == '1' || m == 'N')
                cLastMark = m;
            if (cLastMark == '1' && t->pAlt)
                for (stPath* e = t->pAlt->pAlt; e; e = e->pAlt)
                    e->pCplLevel = nullptr;
            unsigned n = countEntries(t);
            stCompileInfo* pRepeat = (n == 1 && cLastMark == 'N') ? entryRecord(t->pAlt) : nullptr;
            for (; n < iMax; n++)
                appendEntry(t, pRepeat);
        }
    }
    return true;
}

// A separator line writes between the rows, not after the last.
bool CVorRun::emptyLastSeparators(stString* pSegments, unsigned iCol)
{
    for (stString* s = pSegments; s; s = s->pNext)
        for (stPath* t = static_cast<stPath*>(s->pLink); t; t = t->pNext)
            if (tranMark(t, iCol) == 'e' && t->pAlt) {
                stPath* e = t->pAlt;
                while (e->pAlt)
                    e = e->pAlt;
                e->pCplLevel = nullptr;
            }
    return true;
}

bool CVorRun::releaseSegments(stString* pSegments)
{
    for (stString* s = pSegments; s;) {
        for (stPath* t = static_cast<stPath*>(s->pLink); t;) {
            stPath* pNext = t->pNext;
            stPath* e = t->pAlt;
            while (e) {
                stPath* pAlt = e->pAlt;
                freePathNode(e);
                e = pAlt;
            }
            freePathNode(t);
            t = pNext;
        }
        stString* pNext = s->pNext;
        freeStringNode(s);
        s = pNext;
    }
    return true;
}
