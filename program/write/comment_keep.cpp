// Comments of the code carried into the translation, written with the
// translation's own comment markers.
#include "vorl_run.h"

// One comment after the code of its output line: four blanks, then the
// comment with the translation's markers; true when it was a line comment.
bool CVorRun::writeCommentAfterCode(const stString* p)
{
    const CVorGrammar& g = *pGrammar;
    bool bLine = p->cType == 1 || p->cType == 2;
    writeOut("    ", 4);
    writeOut(bLine ? g.pTranLineComment : g.pTranBlockCommentBegin,
             bLine ? g.iTranLineCommentLen : g.iTranBlockCommentBeginLen);
    writeOut(p->pText, p->iLen);
    if (!bLine)
        writeOut(g.pTranBlockCommentEnd, g.iTranBlockCommentEndLen);
    return bLine;
}

bool CVorRun::writeCommentAtLineEnd(stCompileInfo* r)
{
    if (pGrammar->cTryKeepComment != 1 || !r->pComment)
        return true;
    stString* p = r->pComment;
    while (p && (p->cType == 2 || p->cType == 4)) {
        bool bLine = writeCommentAfterCode(p);
        p = p->pNext;
        // A line comment ends the line.
        if (bLine)
            break;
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
    for (stString* p = r->pComment; p && (p->cType == 1 || p->cType == 3); p = p->pNext) {
        // Marked as written, so that the end of the translation does not
        // write it a second time.
        p->iNum = 1;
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

// The comments of a step that its separator did not write, because the
// step stays on the output line, and those met inside an expression: they
// wait for the end of that line. One written before at a line start stays
// with the step.
bool CVorRun::queueStepComments(stCompileInfo* r)
{
    if (pGrammar->cTryKeepComment != 1 || !r->pComment)
        return true;
    stString** pp = &pEolComments;
    while (*pp)
        pp = &(*pp)->pNext;
    stString** pKeep = &r->pComment;
    for (stString* p = r->pComment; p;) {
        stString* pNext = p->pNext;
        if (p->iNum) {
            *pKeep = p;
            pKeep = &p->pNext;
        } else {
            *pp = p;
            pp = &p->pNext;
        }
        p = pNext;
    }
    *pKeep = nullptr;
    *pp = nullptr;
    return true;
}

// Writes the waiting comments at the end of the output line; true when the
// last of them was a line comment, which nothing may follow on its line.
bool CVorRun::flushEolComments()
{
    stString* p = pEolComments;
    pEolComments = nullptr;
    bool bLineComment = false;
    for (; p; p = p->pNext)
        bLineComment = writeCommentAfterCode(p);
    return bLineComment;
}

// At the end of a translation. In R, where the file goes on after the
// edit (pAfter) with more code on the same line, a line comment written
// last gets a line end of its own, so that the code stays code.
bool CVorRun::writeEolComments(const char* pAfter)
{
    if (!pEolComments)
        return true;
    if (!flushEolComments() || !pAfter)
        return true;
    while (isSpaceTabChar(*pAfter))
        pAfter++;
    if (*pAfter && *pAfter != '\n')
        writeOut("\n", 1);
    return true;
}
