// The code scanner: stepping over blanks, line ends and comments of the code
// text while counting lines, measuring each line's indentation and keeping
// the comments passed on the way for the next match record.
#include "vorl_run.h"

#include <algorithm>
#include <cstring>

uint32_t CVorRun::countIndent(const char* pLine)
{
    uint32_t n = 0;
    while (isSpaceTabChar(pLine[n]))
        n++;
    return n;
}

// Compares a line's indentation with the text of an indentation record:
// 0 the same, 1 deeper and beginning with it, 2 shallower and a beginning of
// it, 4 mixed differently.
char CVorRun::indentRelation(const char* pText, uint32_t iLen, const stIndent* pLevel)
{
    uint32_t iShorter = iLen < pLevel->iLen ? iLen : pLevel->iLen;
    for (uint32_t i = 0; i < iShorter; i++)
        if (pText[i] != pLevel->pText[i])
            return 4;
    if (iLen == pLevel->iLen)
        return 0;
    return iLen > pLevel->iLen ? 1 : 2;
}

// Byte by byte, so that a comparison never reads past the zero byte that
// ends the text.
bool CVorRun::textStartsWith(const char* p, const char* pWord, uint32_t iLen)
{
    for (uint32_t i = 0; i < iLen; i++)
        if (p[i] != pWord[i])
            return false;
    return true;
}

bool CVorRun::isCommentStart(const char* p)
{
    const CVorGrammar& g = *pGrammar;
    return (g.pLineComment && g.iLineCommentLen && textStartsWith(p, g.pLineComment, g.iLineCommentLen)) ||
           (g.pBlockCommentBegin && g.iBlockCommentBeginLen &&
            textStartsWith(p, g.pBlockCommentBegin, g.iBlockCommentBeginLen));
}

// A blank line and a line that begins with a comment say nothing about the
// indentation of the code.
bool CVorRun::isSkipIndentLine(const char* pLine)
{
    const char* p = pLine + countIndent(pLine);
    return *p == '\n' || *p == '\r' || isCommentStart(p);
}

bool CVorRun::doWithFh()
{
    iLineNo++;
    pLineStart = pCur + 1;
    iIndentLen = countIndent(pLineStart);
    if (pIndentCur && !isSkipIndentLine(pLineStart))
        cIndentRel = indentRelation(pLineStart, iIndentLen, pIndentCur);
    return true;
}

bool CVorRun::stepOverLineEnd()
{
    doWithFh();
    pCur++;
    return true;
}

bool CVorRun::passKgf()
{
    while (isBlankTabOrLf(*pCur)) {
        if (*pCur == '\n')
            doWithFh();
        pCur++;
    }
    return true;
}

// Up to the end marker of a block comment, or the end of the text. Where
// the matcher checks indentation each line end is measured on the way;
// elsewhere only the line after the last one needs to be.
bool CVorRun::passBlockCommentBody()
{
    const CVorGrammar& g = *pGrammar;
    if (pGrammar->isCodeIndentMode()) {
        while (*pCur && !textStartsWith(pCur, g.pBlockCommentEnd, g.iBlockCommentEndLen)) {
            if (*pCur == '\n')
                doWithFh();
            pCur++;
        }
        return true;
    }
    const char* pFrom = pCur;
    const char* p = pCur;
    char cFirst = g.iBlockCommentEndLen ? g.pBlockCommentEnd[0] : 0;
    while (*p && !textStartsWith(p, g.pBlockCommentEnd, g.iBlockCommentEndLen)) {
        const char* pNext = strchrnul(p + 1, cFirst);
        p = pNext;
    }
    const char* pLastLf = static_cast<const char*>(memrchr(pFrom, '\n', static_cast<size_t>(p - pFrom)));
    if (pLastLf) {
        iLineNo += static_cast<uint32_t>(std::count(pFrom, pLastLf + 1, '\n')) - 1;
        pCur = const_cast<char*>(pLastLf);
        doWithFh();
    }
    pCur = const_cast<char*>(p);
    return true;
}

bool CVorRun::isComment()
{
    const CVorGrammar& g = *pGrammar;
    bool bLine = g.pLineComment && g.iLineCommentLen && textStartsWith(pCur, g.pLineComment, g.iLineCommentLen);
    if (!bLine && !(g.pBlockCommentBegin && g.iBlockCommentBeginLen &&
                    textStartsWith(pCur, g.pBlockCommentBegin, g.iBlockCommentBeginLen)))
        return false;
    // Back at an earlier place: the comments recorded from here on belong to
    // an attempt that was given up, and are met again now.
    if (pCommentTail != pCommentHead && pCur < pCommentTail->pText)
        dropCommentsFrom(pCur);
    // A comment the top level steps over is pass code; one skipped inside a
    // match attempt is kept for the step that follows it, also when the
    // attempt begins right at it.
    stString* pNote = nullptr;
    if (!(cRunFuzzy == 1 && (pCur < pPassEnd || cPassingComment))) {
        pNote = clearedNodeOrWarn(getStringNode());
        if (pNote) {
            bool bStartsLine = pCur == pLineStart + iIndentLen;
            pNote->cType = static_cast<char>((bLine ? 1 : 3) + (bStartsLine ? 0 : 1));
            pCommentTail->pNext = pNote;
            pCommentTail = pNote;
        }
    }
    const char* pBegin = pCur;
    uint32_t iBeginLine = iLineNo;
    pCur += bLine ? g.iLineCommentLen : g.iBlockCommentBeginLen;
    char* pText = pCur;
    if (bLine)
        pCur = strchrnul(pCur, '\n');
    else
        passBlockCommentBody();
    if (pNote) {
        pNote->pText = pText;
        pNote->iLen = static_cast<uint32_t>(pCur - pText);
    }
    if (bLine && *pCur == '\n')
        stepOverLineEnd();
    else if (!bLine && *pCur)
        pCur += g.iBlockCommentEndLen;
    // A place to explain inside the comment is never a place a match begins.
    if (cExplain == 'W' && pBegin <= pExplainAt && pExplainAt < pCur && !(bLine && pExplainAt == pCur - 1)) {
        pExplainComment = pBegin;
        iExplainCommentLine = iBeginLine;
    }
    return true;
}

bool CVorRun::passKgf_Comment()
{
    passKgf();
    while (mayBeginComment(*pCur) && isComment())
        passKgf();
    return true;
}
