// A tree match without translation of its own is written as the code it
// matched, as it stands: from its first matched byte to its last, with the
// blanks, line ends and comments between its items, and only its
// translated sub-objects (trees with a translation, expressions) in place of
// their code. A rewrite with such trees changes nothing it does not
// translate.
#include "vorl_run.h"

#include <cstring>

uint32_t CVorRun::countLineFeeds(const char* pFrom, const char* pTo)
{
    uint32_t n = 0;
    for (const char* p = pFrom; p < pTo; p++) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pTo - p)));
        if (!p)
            break;
        n++;
    }
    return n;
}

bool CVorRun::exactCodeOf(const stCompileInfo* s, const char*& pFrom, const char*& pTo) const
{
    if (!isCodeText(s->pText))
        return false;
    if (s->cKindTried == VORL_KIND_LF) {
        if (*s->pText != '\n')
            return false;
        pFrom = s->pText;
        pTo = s->pVal > s->pText ? s->pVal : s->pText + 1;
        return true;
    }
    if (s->iTextLen == 0)
        return false;
    pFrom = s->pText;
    pTo = s->pText + s->iTextLen;
    return true;
}

bool CVorRun::isCopiedMatch(const stCompileInfo* x)
{
    if (x->cType != 'P' || !x->pNext)
        return false;
    const stPathHead* pHead = findPathHead4Record(x->pNext);
    return !(pHead && pHead->pTranPath);
}

const char* CVorRun::firstCodeOf(const stCompileInfo* x) const
{
    if (x->cType != 'P')
        return nullptr;
    for (const stCompileInfo* s = x->pNext; s; s = s->pNext) {
        if (s->pFork)
            return firstCodeOf(s->pFork);
        const char* pFrom = nullptr;
        const char* pTo = nullptr;
        if (exactCodeOf(s, pFrom, pTo))
            return pFrom;
    }
    return nullptr;
}

// The separator in front of an item that does not follow copied code: a
// line break and the code line's indentation where the item starts a new
// line, or the blank the code has in front of it.
bool CVorRun::writeCopySeparator(stCompileInfo* s, const char* pFrom)
{
    if (s->iLineNo != iLastOutLine) {
        writeCommentAtLineEnd(s);
        writeCommentAtLineStart(s, s->pLineStart, s->iIndentLen, nullptr, 0);
        writeOut("\n", 1);
        writeCodeIndent(s);
        iLastOutLine = s->iLineNo;
    }
    if (!pFrom)
        return true;
    bool bCodeBlank = pFrom > szCodeText && isSpaceTabChar(pFrom[-1]);
    if (cPendingPathChar == 'b' && !outEndsWithAny(" \t\n"))
        writeOut(" ", 1);
    else if (cPendingPathChar != '\\' && cPendingPathChar != 'b' && !outEndsWithAny(" \t") && bCodeBlank)
        writeOut(pFrom - 1, 1);
    cPendingPathChar = 0;
    return true;
}

// A translated sub-object. After copied code whose end is known, the code
// up to the sub-object's first byte is copied too, and the sub-object
// follows it without a separator of its own; its comments in that code
// have been written with it. In R, inside an edit, the code after it is
// copied from its last byte on, so that the bytes around it are the
// file's own, as they are around an edit.
bool CVorRun::writeCopiedSubObject(stCompileInfo* s, const char*& pCopiedTo)
{
    stEditSpan span;
    if (cRunType == 'R')
        editSpanOf(s->pFork, span);
    const char* pFirst = !pCopiedTo ? nullptr : cRunType == 'R' ? span.pFrom : firstCodeOf(s->pFork);
    if (pFirst && pFirst >= pCopiedTo) {
        writeOut(pCopiedTo, static_cast<uint32_t>(pFirst - pCopiedTo));
        iLastOutLine += countLineFeeds(pCopiedTo, pFirst);
        for (stCompileInfo* r = s->pFork->pNext; r; r = r->pFork ? r->pFork->pNext : nullptr) {
            while (r->pComment && r->pComment->pText < pFirst) {
                stString* pDone = r->pComment;
                r->pComment = pDone->pNext;
                freeKeptStringNode(pDone);
            }
            if (r->pText || !r->pFork)
                break;
        }
        cPendingPathChar = '\\';
    } else {
        writeCopySeparator(s, nullptr);
        if (cPendingPathChar == 'b' && !outEndsWithAny(" \t\n"))
            writeOut(" ", 1);
        cPendingPathChar = outEndsWithAny(" \t\n") ? '\\' : '/';
    }
    pCopiedTo = nullptr;
    if (!go2CompileInfoTree4Tran(s->pFork))
        return false;
    if (cRunType == 'R')
        pCopiedTo = span.pTo;
    return true;
}

bool CVorRun::writeCopiedItems(stCompileInfo* x, const char*& pCopiedTo)
{
    for (stCompileInfo* s = x->pNext; s; s = s->pNext) {
        if (s->pFork) {
            bool bOk = isCopiedMatch(s->pFork)
                           ? runAttrExpr4OnePathCplInfo(s->pFork->pNext) && writeCopiedItems(s->pFork, pCopiedTo)
                           : writeCopiedSubObject(s, pCopiedTo);
            if (!bOk)
                return false;
            continue;
        }
        const char* pFrom = nullptr;
        const char* pTo = nullptr;
        if (!exactCodeOf(s, pFrom, pTo))
            continue;
        if (!pCopiedTo) {
            writeCopySeparator(s, pFrom);
            pCopiedTo = pFrom;
        }
        if (pCopiedTo < pTo) {
            writeCopiedCode(pCopiedTo, pTo, s);
            pCopiedTo = pTo;
        }
        iLastOutLine = s->iLineNo + countLineFeeds(pFrom, pTo);
    }
    return true;
}

// Copied code as it stands; but in T the output is another language, so
// the comments in it, those the step kept since the code before it, take
// the translation's markers.
bool CVorRun::writeCopiedCode(const char* pFrom, const char* pTo, const stCompileInfo* s)
{
    const CVorGrammar& g = *pGrammar;
    if (cRunType != 'T' || g.cTryKeepComment != 1) 
        return writeOut(pFrom, static_cast<uint32_t>(pTo - pFrom));
    for (const stString* c = s->pComment; c; c = c->pNext) {
        bool bLine = c->cType == 1 || c->cType == 2;
        uint32_t iBegin = bLine ? g.iLineCommentLen : g.iBlockCommentBeginLen;
        const char* pMarker = c->pText - iBegin;
        if (pMarker < pFrom || c->pText + c->iLen > pTo)
            continue;
        writeOut(pFrom, static_cast<uint32_t>(pMarker - pFrom));
        writeOut(bLine ? g.pTranLineComment : g.pTranBlockCommentBegin,
                 bLine ? g.iTranLineCommentLen : g.iTranBlockCommentBeginLen);
        writeOut(c->pText, c->iLen);
        pFrom = c->pText + c->iLen;
        if (!bLine && textStartsWith(pFrom, g.pBlockCommentEnd, g.iBlockCommentEndLen) &&
            pFrom + g.iBlockCommentEndLen <= pTo) {
            writeOut(g.pTranBlockCommentEnd, g.iTranBlockCommentEndLen);
            pFrom += g.iBlockCommentEndLen;
        }
    }
    return writeOut(pFrom, static_cast<uint32_t>(pTo - pFrom));
}

bool CVorRun::writeCopyMode(stCompileInfo* x)
{
    const char* pCopiedTo = nullptr;
    return writeCopiedItems(x, pCopiedTo);
}
