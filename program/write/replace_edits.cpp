// Run type R as edits over the file. Every item with a translation of its
// own (a tree with a translation path, an expression with translation
// parts) replaces exactly the bytes it matched, from its first matched byte
// to the end of its last, by its translation; everything else is the file's
// own bytes, copied as they are. An item without a translation of its own
// gives no edit, and its translated descendants give theirs. So a diff of
// a rewritten file holds only translations, whatever the grammar's shape.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

// An edit's text grows in one buffer that is kept from edit to edit.
const uint32_t EDIT_BUF_FIRST = 4096;

}  // namespace

// The LINE object that made an expression's records: the record holds the
// object's name as it stands in the syntax text.
const stLine* CVorRun::lineOfRecord(const stCompileInfo* x) const
{
    for (const stLine* l = pGrammar->pLineList; l; l = l->pNext)
        if (l->pName == x->pObjName)
            return l;
    return nullptr;
}

static bool anyLevelTranslates(const stLineLevel* p)
{
    for (; p; p = p->pNext)
        if (p->pTran)
            return true;
    return false;
}

// An expression translates when any of its object's levels, operators or
// elements has a translation part; one without any is code like any other.
bool CVorRun::expressionTranslates(const stCompileInfo* x) const
{
    const stLine* l = lineOfRecord(x);
    if (!l)
        return true;
    return l->pSplTran || anyLevelTranslates(l->pEleStrList) || anyLevelTranslates(l->pEleList) ||
           anyLevelTranslates(l->pEleWordList) || anyLevelTranslates(l->pOprList) ||
           anyLevelTranslates(l->pBefList) || anyLevelTranslates(l->pAftList);
}

bool CVorRun::widenSpan(const char* pFrom, const char* pTo, stEditSpan& span) const
{
    if (!span.pFrom || pFrom < span.pFrom)
        span.pFrom = pFrom;
    if (!span.pTo || pTo > span.pTo)
        span.pTo = pTo;
    return true;
}

// The first code byte of what x matched, and the step that holds it.
const char* CVorRun::firstCodeByte(const stCompileInfo* x, const stCompileInfo*& pStep) const
{
    if (x->cType == 'E') {
        if (isCodeText(x->pVal))
            return x->pVal;
        stEditSpan span;
        spanOf(x, span);
        return span.pFrom;
    }
    for (const stCompileInfo* s = x->pNext; s; s = s->pNext) {
        const char* pFrom = nullptr;
        const char* pTo = nullptr;
        if (s->pFork) {
            if ((pFrom = firstCodeByte(s->pFork, pStep)))
                return pFrom;
        } else if (exactCodeOf(s, pFrom, pTo)) {
            if (!pStep)
                pStep = s;
            return pFrom;
        }
    }
    return nullptr;
}

// Where the code x matched ends: the end of its last step that holds code,
// or of the last sub-object after it. Only the last ones are looked into.
const char* CVorRun::lastCodeEnd(const stCompileInfo* x) const
{
    if (x->cType == 'E' && isCodeText(x->pVal))
        return x->pVal + x->iValLen;
    if (x->cType == 'E') {
        stEditSpan span;
        spanOf(x, span);
        return span.pTo;
    }
    const char* pEnd = nullptr;
    const stCompileInfo* pLastFork = nullptr;
    for (const stCompileInfo* s = x->pNext; s; s = s->pNext) {
        const char* pFrom = nullptr;
        const char* pTo = nullptr;
        if (s->pFork) {
            pLastFork = s;
        } else if (exactCodeOf(s, pFrom, pTo)) {
            pEnd = pTo;
            pLastFork = nullptr;
        }
    }
    if (!pLastFork)
        return pEnd;
    const char* pForkEnd = lastCodeEnd(pLastFork->pFork);
    if (pForkEnd)
        return pForkEnd > pEnd ? pForkEnd : pEnd;
    // The last sub-object holds no code: every step is looked at.
    stEditSpan span;
    spanOf(x, span);
    return span.pTo;
}

// The code x matched, every step and sub-object looked at; for the rare
// item whose first or last part holds no code.
bool CVorRun::spanOf(const stCompileInfo* x, stEditSpan& span) const
{
    if (x->cType == 'E') {
        if (isCodeText(x->pVal))
            return widenSpan(x->pVal, x->pVal + x->iValLen, span);
        for (const stCompileInfo* e = x->pNext; e; e = e->pNext) {
            if (elemKind(e) == ElemKind::SubTree && e->pFork)
                spanOf(e->pFork, span);
            else if (isCodeText(e->pVal) && e->iValLen)
                widenSpan(e->pVal, e->pVal + e->iValLen, span);
        }
        return true;
    }
    for (const stCompileInfo* s = x->pNext; s; s = s->pNext) {
        if (s->pFork) {
            spanOf(s->pFork, span);
            continue;
        }
        const char* pFrom = nullptr;
        const char* pTo = nullptr;
        if (!exactCodeOf(s, pFrom, pTo))
            continue;
        if (!span.pFirst)
            span.pFirst = s;
        widenSpan(pFrom, pTo, span);
    }
    return true;
}

// The span an edit of x replaces.
bool CVorRun::editSpanOf(const stCompileInfo* x, stEditSpan& span) const
{
    span.pFrom = firstCodeByte(x, span.pFirst);
    span.pTo = span.pFrom ? lastCodeEnd(x) : nullptr;
    if (span.pTo && span.pTo < span.pFrom)
        span.pTo = span.pFrom;
    return true;
}

// The line of the code place p, counted from the last place asked, since
// edits come in code order.
uint32_t CVorRun::lineOfCodePlace(const char* p)
{
    if (!pEditLineAt || p < pEditLineAt) {
        pEditLineAt = szCodeText;
        iEditLineNo = 1;
    }
    iEditLineNo += countLineFeeds(pEditLineAt, p);
    pEditLineAt = p;
    return iEditLineNo;
}

// Comments the first steps kept from before the span stand in the file in
// front of the edit, where they stay; they are not written again.
bool CVorRun::dropCommentsBefore(stCompileInfo* x, const char* pFrom)
{
    for (stCompileInfo* r = x->cType == 'P' ? x->pNext : nullptr; r;) {
        while (r->pComment && r->pComment->pText < pFrom)
            r->pComment = r->pComment->pNext;
        if (r->pText || !r->pFork || r->pFork->cType != 'P')
            break;
        r = r->pFork->pNext;
    }
    return true;
}

// The file's own bytes from where the output stands up to pTo.
bool CVorRun::writeEditGap(const char* pTo)
{
    if (pTo <= pEditCopiedTo)
        return true;
    bool bOk = cEditsOnly || writeOut(pEditCopiedTo, static_cast<uint32_t>(pTo - pEditCopiedTo));
    pEditCopiedTo = pTo;
    return bOk;
}

bool CVorRun::appendEditBytes(const char* pText, uint32_t iLen)
{
    if (iEditLen + iLen > iEditCap) {
        uint64_t iCap = iEditCap ? iEditCap : EDIT_BUF_FIRST;
        while (iCap < static_cast<uint64_t>(iEditLen) + iLen)
            iCap *= 2;
        char* p = static_cast<char*>(std::realloc(szEditBuf, static_cast<size_t>(iCap)));
        if (!p)
            return warnMallocFailed();
        szEditBuf = p;
        iEditCap = static_cast<uint32_t>(iCap);
    }
    std::memcpy(szEditBuf + iEditLen, pText, iLen);
    iEditLen += iLen;
    return true;
}

// The file's bytes of a span, with its own line ends, after the edit's
// text in the same buffer; true when they are the same bytes.
bool CVorRun::editChangesNothing(const char* pFrom, const char* pTo)
{
    uint32_t iText = iEditLen;
    cEditCapture = 1;
    writeKeepingLineEnds(pFrom, static_cast<uint32_t>(pTo - pFrom));
    cEditCapture = 0;
    uint32_t iOld = iEditLen - iText;
    bool bSame = iOld == iText && std::memcmp(szEditBuf, szEditBuf + iText, iText) == 0;
    iEditLen = iText;
    return bSame;
}

bool CVorRun::reportEdit(const stCompileInfo* x, const stEditSpan& span, uint32_t iFirstLine)
{
    if (editChangesNothing(span.pFrom, span.pTo))
        return true;
    uint32_t iLastLine = lineOfCodePlace(span.pTo > span.pFrom ? span.pTo - 1 : span.pTo);
    stEdit edit = {x->pObjName,     x->iObjNameLen, iFirstLine, iLastLine, givenTextOffset(span.pFrom),
                   givenTextOffset(span.pTo), szEditBuf, iEditLen};
    pOnEdit(pOnEditCaller, edit);
    return true;
}

// The translation of one item in place of its span. It starts as if the
// output stood right before the span: no separator, the line's own line
// end for its line feeds, and the comments in front of it left where they
// are.
bool CVorRun::writeEdit(stCompileInfo* x)
{
    stEditSpan span;
    editSpanOf(x, span);
    if (!span.pFrom || span.pFrom < pEditCopiedTo)
        return true;
    if (!writeEditGap(span.pFrom))
        return false;
    const char* pLineStartOf = span.pFrom;
    while (pLineStartOf > szCodeText && pLineStartOf[-1] != '\n')
        pLineStartOf--;
    noteMatchLineEnd(pLineStartOf);
    uint32_t iFirstLine = pOnEdit || !span.pFirst ? lineOfCodePlace(span.pFrom) : 0;
    iLastOutLine = span.pFirst ? span.pFirst->iLineNo : iFirstLine;
    cPendingPathChar = '\\';
    cLastOut = '\n';
    dropCommentsBefore(x, span.pFrom);
    // The text is gathered apart only for a caller that wants the edits;
    // otherwise it goes straight to the output.
    iEditLen = 0;
    cEditCapture = pOnEdit ? 1 : 0;
    bool bOk = go2CompileInfoTree4Tran(x) && writeEolComments(span.pTo);
    cEditCapture = 0;
    pEditCopiedTo = span.pTo;
    if (!bOk || !pOnEdit)
        return bOk;
    reportEdit(x, span, iFirstLine);
    return cEditsOnly || writePassCode(szEditBuf, iEditLen);
}

// The edits below x, or x's own when it translates. A tree without
// translation still evaluates its lines' expressions, in the order the
// translation would.
bool CVorRun::writeEditsOf(stCompileInfo* x)
{
    if (!x->pNext)
        return true;
    if (x->cType == 'E') {
        if (expressionTranslates(x))
            return writeEdit(x);
        for (stCompileInfo* e = x->pNext; e; e = e->pNext)
            if (elemKind(e) == ElemKind::SubTree && e->pFork && !writeEditsOf(e->pFork))
                return false;
        return true;
    }
    if (!isCopiedMatch(x))
        return writeEdit(x);
    if (x->cType == 'P' && !runAttrExpr4OnePathCplInfo(x->pNext))
        return false;
    for (stCompileInfo* s = x->pNext; s; s = s->pNext)
        if (s->pFork && !writeEditsOf(s->pFork))
            return false;
    return true;
}

// The code after the last edit, then what follows the first zero byte of
// the file, so that the whole file comes out. A line feed the text got
// only because the file ended without one is not written (its mark says
// so).
bool CVorRun::writeReplaceRest()
{
    writeEditGap(pPassEnd);
    return cEditsOnly || iCodeTailLen == 0 || writePassCode(szCodeTail, iCodeTailLen);
}

bool CVorRun::releaseEditBuf()
{
    std::free(szEditBuf);
    szEditBuf = nullptr;
    iEditLen = iEditCap = 0;
    return true;
}
