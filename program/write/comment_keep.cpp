// Comments of the code carried into the translation, written with the
// translation's own comment markers.
#include "vorl_run.h"

bool CVorRun::writeCommentAtLineEnd(stCompileInfo* r)
{
    if (pGrammar->cTryKeepComment != 1 || !r->pComment)
        return true;
    stString* p = r->pComment;
    while (p && (p->cType == 2 || p->cType == 4)) {
        writeOut("    ", 4);
        if (p->cType == 2) {
            writeOut(pGrammar->pTranLineComment, pGrammar->iTranLineCommentLen);
            writeOut(p->pText, p->iLen);
            p = p->pNext;
            // A line comment ends the line.
            break;
        }
        writeOut(pGrammar->pTranBlockCommentBegin, pGrammar->iTranBlockCommentBeginLen);
        writeOut(p->pText, p->iLen);
        writeOut(pGrammar->pTranBlockCommentEnd, pGrammar->iTranBlockCommentEndLen);
        p = p->pNext;
    }
    r->pComment = p;
    return true;
}

bool CVorRun::writeCommentIndents(const char* pIndent1, uint32_t iIndent1Len, const char* pIndent2,
                                       uint32_t iIndent2Len)
{
    writeOut(pIndent1, iIndent1Len);
    return writeOut(pIndent2, iIndent2Len);
}

// A block comment of several lines comes out re-indented: each of its lines
// loses its own leading blanks and starts at the item's indentation.
bool CVorRun::writeBlockCommentLines(const stString* p, const char* pIndent1, uint32_t iIndent1Len,
                                          const char* pIndent2, uint32_t iIndent2Len)
{
    const char* q = p->pText;
    const char* pEnd = p->pText + p->iLen;
    for (;;) {
        while (q < pEnd && isSpaceTabChar(*q))
            q++;
        const char* pLine = q;
        while (q < pEnd && *q != '\r' && *q != '\n')
            q++;
        writeOut(pLine, static_cast<uint32_t>(q - pLine));
        if (q < pEnd && *q == '\r')
            q++;
        if (q < pEnd && *q == '\n')
            q++;
        if (q >= pEnd)
            return true;
        writeOut("\n", 1);
        writeCommentIndents(pIndent1, iIndent1Len, pIndent2, iIndent2Len);
    }
}

bool CVorRun::writeCommentAtLineStart(stCompileInfo* r, const char* pIndent1, uint32_t iIndent1Len,
                                           const char* pIndent2, uint32_t iIndent2Len)
{
    if (pGrammar->cTryKeepComment != 1)
        return true;
    for (const stString* p = r->pComment; p && (p->cType == 1 || p->cType == 3); p = p->pNext) {
        writeOut("\n", 1);
        writeCommentIndents(pIndent1, iIndent1Len, pIndent2, iIndent2Len);
        if (p->cType == 1) {
            writeOut(pGrammar->pTranLineComment, pGrammar->iTranLineCommentLen);
            writeOut(p->pText, p->iLen);
            continue;
        }
        writeOut(pGrammar->pTranBlockCommentBegin, pGrammar->iTranBlockCommentBeginLen);
        writeBlockCommentLines(p, pIndent1, iIndent1Len, pIndent2, iIndent2Len);
        writeOut(pGrammar->pTranBlockCommentEnd, pGrammar->iTranBlockCommentEndLen);
    }
    return true;
}
