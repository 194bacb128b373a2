// Writing translation text: every byte goes through the translation buffer,
// and the writer remembers the last byte written and, for the indentation
// modes that need it, the output line being written.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

// Keeps the text of the output line being written, for indentation levels
// made from it.
bool CVorRun::noteOutLine(const char* pText, uint32_t iLen)
{
    uint32_t iFrom = 0;
    for (uint32_t i = iLen; i > 0; i--) {
        if (pText[i - 1] == '\n') {
            iFrom = i;
            iOutLineLen = 0;
            break;
        }
    }
    uint32_t iAdd = iLen - iFrom;
    if (iOutLineLen + iAdd > iOutLineCap) {
        uint32_t iCap = (iOutLineLen + iAdd) * 2 + 64;
        char* p = static_cast<char*>(std::realloc(szOutLine, iCap));
        if (!p) {
            warnMallocFailed();
            return false;
        }
        szOutLine = p;
        iOutLineCap = iCap;
    }
    if (iAdd)
        std::memcpy(szOutLine + iOutLineLen, pText + iFrom, iAdd);
    iOutLineLen += iAdd;
    return true;
}

bool CVorRun::writeOut(const char* pText, uint32_t iLen)
{
    if (iLen == 0)
        return true;
    // Comments waiting for the end of the line go before its line feed.
    if (pEolComments) {
        const char* pLf = static_cast<const char*>(std::memchr(pText, '\n', iLen));
        if (pLf) {
            uint32_t iBefore = static_cast<uint32_t>(pLf - pText);
            writeOut(pText, iBefore);
            flushEolComments();
            return writeOut(pLf, iLen - iBefore);
        }
    }
    // Run type R gives back the file's own line ends where it had others.
    bool bKeepEnds = cRunType == 'R' && iLineEndMarkCount != 0;
    if (!(bKeepEnds ? writeKeepingLineEnds(pText, iLen) : writePassCode(pText, iLen)))
        return false;
    cLastOut = pText[iLen - 1];
    // Levels made from a line that was only partly kept would be too short.
    if (pGrammar->isOutIndentMode() && !noteOutLine(pText, iLen))
        return false;
    return true;
}

bool CVorRun::outEndsWithAny(const char* szChars)
{
    return std::strchr(szChars, cLastOut) != nullptr && cLastOut != 0;
}

// A blank between two items, unless one is there already.
bool CVorRun::writeBlankSeparator()
{
    if (outEndsWithAny(" \t\n"))
        return true;
    return writeOut(" ", 1);
}

bool CVorRun::writeCodeIndent(const stCompileInfo* r)
{
    return writeOut(r->pLineStart, r->iIndentLen);
}

// The output indentation in force, then the blanks that follow the path
// character of the translation line.
bool CVorRun::writeOutIndent(const stTreeTranLevel* t)
{
    writeOut(pOutIndent->pText, pOutIndent->iLen);
    if (t)
        writeOut(t->pAfterPathChar, t->iIndent);
    return true;
}

// A new output indentation level: the current one followed by pMore, or
// (bFromLine) the output line written so far turned into blanks (tabs stay
// tabs) and iExtra more blanks.
bool CVorRun::pushOutIndent(bool bFromLine, const char* pMore, uint32_t iMoreLen, uint32_t iExtra)
{
    stString* pLevel = clearedNodeOrWarn(getStringNode());
    if (!pLevel)
        return false;
    const char* pText = pOutIndent->pText;
    uint32_t iLen = pOutIndent->iLen;
    uint32_t iBase = bFromLine ? iOutLineLen : iLen;
    uint32_t iTotal = iBase + iMoreLen + iExtra;
    char* pNew = static_cast<char*>(std::malloc(iTotal + 1));
    if (!pNew) {
        warnMallocFailed();
        freeStringNode(pLevel);
        return false;
    }
    for (uint32_t i = 0; i < iBase; i++) {
        char c = bFromLine ? szOutLine[i] : pText[i];
        pNew[i] = (bFromLine && c != '\t') ? ' ' : c;
    }
    if (iMoreLen)
        std::memcpy(pNew + iBase, pMore, iMoreLen);
    std::memset(pNew + iBase + iMoreLen, ' ', iExtra);
    pLevel->pText = pNew;
    pLevel->iLen = iTotal;
    pLevel->pLink = pOutIndent;
    pOutIndent->pNext = pLevel;
    pOutIndent = pLevel;
    return true;
}

bool CVorRun::popOutIndent()
{
    stString* pTop = pOutIndent;
    stString* pBelow = static_cast<stString*>(pTop->pLink);
    if (!pBelow)
        return false;
    std::free(pTop->pText);
    pBelow->pNext = nullptr;
    pOutIndent = pBelow;
    return freeStringNode(pTop);
}

// After a '/' or '\' the indentation gives back as much of the line's own
// blanks as it ends with.
bool CVorRun::shortenOutIndent(const stTreeTranLevel* t)
{
    uint32_t n = t->iIndent < pOutIndent->iLen ? t->iIndent : pOutIndent->iLen;
    while (n > 0 && std::memcmp(pOutIndent->pText + pOutIndent->iLen - n, t->pAfterPathChar, n) != 0)
        n--;
    pOutIndent->iLen -= n;
    return true;
}
