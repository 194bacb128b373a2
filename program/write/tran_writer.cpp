// The translation of one match: a tree match through its translation path
// (or copied as it was matched when it has none), an expression from the
// pieces its reductions built.
#include "vorl_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const stPathHead* CVorRun::findPathHead4Record(const stCompileInfo* a)
{
    if (pGrammar->pPathHeadList && pGrammar->headIndex.pSynced == pGrammar->pPathHeadList)
        return static_cast<const stPathHead*>(
            findNameIndex(pGrammar->headIndex, a->pObjName, a->iObjNameLen, a->iPathNo));
    for (const stPathHead* h = pGrammar->pPathHeadList; h; h = h->pNext)
        if (h->iPathNo == a->iPathNo && h->pTree->iNameLen == a->iObjNameLen &&
            std::memcmp(h->pTree->pName, a->pObjName, a->iObjNameLen) == 0)
            return h;
    return nullptr;
}

bool CVorRun::writeTreeMode(stCompileInfo* x, stPath* pCopy, const stTree* pTree, unsigned iCol)
{
    stCompileInfo* pOuterRecords = pExprRecords;
    pExprRecords = nullptr;
    bool bOk = true;
    for (stPath* t = pCopy; t && bOk; t = t->pNext)
        bOk = bindTranLine(t, x->pNext, pTree, iCol);
    stString* pSegments = cutSegments(pCopy, iCol);
    if (bOk) {
        crossStarSegments(pSegments);
        equaliseRows(pSegments, iCol);
        emptyLastSeparators(pSegments, iCol);
        bOk = writeTreeTranResult(pSegments);
    }
    releaseSegments(pSegments);
    // The comments of steps that no line wrote wait for the end of the
    // output line, like those of steps that stayed on it.
    for (stCompileInfo* s = x->pNext; bOk && s; s = s->pNext)
        queueStepComments(s);
    // The records made for expression values served this tree only.
    while (pExprRecords) {
        stCompileInfo* pNext = pExprRecords->pNext;
        freeCompileInfoNode(pExprRecords);
        pExprRecords = pNext;
    }
    pExprRecords = pOuterRecords;
    return bOk;
}

bool CVorRun::writeLineMode(stCompileInfo* x)
{
    stCompileInfo* pFirst = x->pNext;
    if (cPendingPathChar == '|') {
        writeCommentAtLineEnd(pFirst);
        if (pGrammar->isOutIndentMode()) {
            writeCommentAtLineStart(pFirst, pOutIndent->pText, pOutIndent->iLen, nullptr, 0);
            writeOut("\n", 1);
            writeOutIndent(nullptr);
        } else if (x->iLineNo == iLastOutLine) {
            writeOut(" ", 1);
        } else {
            writeCommentAtLineStart(pFirst, x->pLineStart, x->iIndentLen, nullptr, 0);
            writeOut("\n", 1);
            writeCodeIndent(x);
            iLastOutLine = x->iLineNo;
        }
    } else if (cPendingPathChar == '/') {
        writeOut(" ", 1);
    }
    cPendingPathChar = 0;
    // Comments in front of the expression that no line break wrote wait for
    // the end of its line, before those inside it.
    queueStepComments(pFirst);
    if (elemKind(pFirst) != ElemKind::Reduced) {
        const stString* pBefore = pLineTranList;
        for (stCompileInfo* e = pFirst; e; e = e->pNext)
            doWithCompileInfo4Line4CT(e, 0);
        // The pieces stay on the first element, so that the same match
        // written again needs no second reduction.
        setElemKind(pFirst, ElemKind::Reduced);
        pFirst->pTran = pLineTranList != pBefore ? static_cast<stString*>(pLineTranList->pLink) : nullptr;
    }
    return writeLineTranResult(pFirst->pTran) && queueStepComments(x);
}

bool CVorRun::writeLineTranText(const char* pText, uint32_t iLen)
{
    bool bNoBlank = outEndsWithAny(" \t\n.(") || (iLen && (pText[0] == '.' || pText[0] == ')'));
    if (!bNoBlank)
        writeOut(" ", 1);
    return writeOut(pText, iLen);
}

// A matched object inside an expression: its own translation, one level
// deeper in the indentation modes.
bool CVorRun::writeObjectPiece(const stString* p)
{
    // The level is needed in the indentation modes: without it the object's
    // lines would come out at the wrong depth.
    bool bPushed = pGrammar->isOutIndentMode();
    if (bPushed && !pushOutIndent(true, nullptr, 0, 1))
        return false;
    cPendingPathChar = '\\';
    if (!outEndsWithAny(" \t\n.("))
        writeOut(" ", 1);
    bool bOk = go2CompileInfoTree4Tran(static_cast<stCompileInfo*>(p->pLink));
    if (bPushed)
        popOutIndent();
    return bOk;
}

// A piece list holds the lists of its parenthesised parts, nested as deep as
// the expression's parentheses. They are walked with a stack of the places to
// go on from, not by recursion, so that no depth of parentheses can exhaust
// the machine stack.
bool CVorRun::writeLineTranResult(stString* pPieces)
{
    stString** pResume = nullptr;
    size_t iDepth = 0;
    size_t iCap = 0;
    bool bOk = true;
    stString* p = pPieces;
    while (bOk) {
        if (!p) {
            if (iDepth == 0)
                break;
            p = pResume[--iDepth];
            continue;
        }
        if (p->cType == 'P') {
            bOk = writeObjectPiece(p);
        } else if (p->pLink) {
            if (iDepth == iCap) {
                size_t iNewCap = iCap ? iCap * 2 : 64;
                stString** pGrown = static_cast<stString**>(std::realloc(pResume, iNewCap * sizeof(stString*)));
                if (!pGrown) {
                    warnMallocFailed();
                    bOk = false;
                    break;
                }
                pResume = pGrown;
                iCap = iNewCap;
            }
            pResume[iDepth++] = p->pNext;
            p = static_cast<stString*>(p->pLink);
            continue;
        } else if (p->cType == '(' || p->cType == ')') {
            writeLineTranText(p->cType == '(' ? "(" : ")", 1);
        } else if (p->cType != 'L' && p->cType != 'R' && p->cType != '?' && p->cType != 'O') {
            writeLineTranText(p->pText, p->iLen);
        }
        p = p->pNext;
    }
    std::free(pResume);
    return bOk;
}

bool CVorRun::go2CompileInfoTree4Tran(stCompileInfo* x)
{
    stCompileInfo* a = x->pNext;
    if (!a)
        return true;
    if (x->cType == 'P' && !runAttrExpr4OnePathCplInfo(a))
        return false;
    const stPathHead* pHead = x->cType == 'E' ? nullptr : findPathHead4Record(a);
    if (x->cType == 'E')
        return writeLineMode(x);
    if (pHead && pHead->pTranPath) {
        stPath* pCopy = copyTranPath(pHead->pTranPath);
        if (!pCopy)
            return false;
        return writeTreeMode(x, pCopy, pHead->pTree, a->iPathNo - 1);
    }
    return writeCopyMode(x);
}
