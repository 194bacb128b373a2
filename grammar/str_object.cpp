// STR objects: named lexical items as rows of character runs.
#include "vorl_language.h"

namespace {

// Where a character set or a [NO] word ends.
bool endsStrWord(char c)
{
    return CVorLanguage::isBlankChar(c) || c == '\n' || c == 0;
}

}  // namespace

// Lines that begin with a comment mark, each skipped with its line feed.
bool CVorLanguage::skipStrCommentLines()
{
    while (isSynCommentMark(pCur))
        skipSynCommentLine();
    return true;
}

// One to seven digits at pCur; leading zeros allowed.
bool CVorLanguage::readStrNumber(uint32_t& iValue)
{
    if (!isDigitChar(*pCur))
        return retErrAfterOffending("Miss number here !");
    return getBoundedInt(iValue, "Number is too big !");
}

// The end of a header or level line: only blanks may remain; the line feed
// is stepped over, the end of the text is left in place.
bool CVorLanguage::endStrLine()
{
    skipBlanks();
    if (*pCur == '\n')
        return passSynLineFeed();
    if (!*pCur)
        return true;
    return retErrAfterOffending("Too many context !");
}

// The rest of a range after its first number: ",max" and the closing
// bracket cClose. max may not be below min.
bool CVorLanguage::readStrRangeEnd(uint32_t iMin, uint32_t& iMax, char cClose, const char* szMessage)
{
    if (*pCur != ',')
        return retErrAfterOffending("Miss , here !");
    pCur++;
    if (!readStrNumber(iMax))
        return false;
    if (iMax < iMin)
        return retErrInfo("Can not be : left number > right number !");
    if (*pCur != cClose)
        return retErrInfo(szMessage);
    pCur++;
    return true;
}

// "<min,max>" with the least and greatest total length of a match.
bool CVorLanguage::readStrHeader(stStr* pStr)
{
    if (*pCur != '<')
        return retErrAfterOffending("Miss '<' here !");
    pCur++;
    if (!readStrNumber(pStr->iMinLen))
        return false;
    if (pStr->iMinLen == 0)
        return retErrInfo("Left number can not be 0 !");
    if (!readStrRangeEnd(pStr->iMinLen, pStr->iMaxLen, '>', "Miss > here !"))
        return false;
    return endStrLine();
}

// The characters of one run, up to the next blank or line end. "??" allows
// every byte from 0x80 up; other bytes from 0x80 up cannot be named one by
// one.
bool CVorLanguage::readStrCharSet(stStrLevel* pLevel)
{
    if (endsStrWord(*pCur))
        return retErrAfterOffending("Miss content here !");
    while (!endsStrWord(*pCur)) {
        unsigned char c = static_cast<unsigned char>(*pCur);
        if (c == '?' && pCur[1] == '?') {
            pLevel->bNonAscii = 1;
            pCur += 2;
            continue;
        }
        if (c >= 0x80)
            return retErrInfo("Must be ascii code !");
        pLevel->cChars[c] = 1;
        pCur++;
    }
    return true;
}

// "[min,max]set" at the start of a line.
bool CVorLanguage::readStrLevel(stStrLevel* pLevel)
{
    pCur++;
    if (!readStrNumber(pLevel->iMin))
        return false;
    if (!readStrRangeEnd(pLevel->iMin, pLevel->iMax, ']', "Miss ] here !"))
        return false;
    if (!readStrCharSet(pLevel))
        return false;
    return endStrLine();
}

// The words of a "[NO]" line, newest first; the line feed is counted and
// the reading position is left on it.
bool CVorLanguage::readStrNoWords(stStr* pStr)
{
    pCur += 4;
    for (;;) {
        skipBlanks();
        if (*pCur == '\n' || !*pCur)
            break;
        stString* pWord = clearedNodeOrWarn(getStringNode());
        if (!pWord)
            return false;
        pWord->pText = pCur;
        while (!endsStrWord(*pCur))
            pCur++;
        pWord->iLen = static_cast<uint32_t>(pCur - pWord->pText);
        pWord->pNext = pStr->pNoWords;
        pStr->pNoWords = pWord;
    }
    if (*pCur == '\n') {
        passSynLineFeed();
        pCur--;
    }
    return true;
}

bool CVorLanguage::createNewStr()
{
    stStr* pStr = clearedNodeOrWarn(getStrNode());
    if (!pStr)
        return false;
    pStr->pName = pToken;
    pStr->iNameLen = iTokenLen;
    skipStrCommentLines();
    if (!readStrHeader(pStr))
        return false;
    skipStrCommentLines();
    if (*pCur != '[')
        return retErrAfterOffending("Miss '[' here !");
    stStrLevel** ppLevel = &pStr->pLevels;
    do {
        stStrLevel* pLevel = clearedNodeOrWarn(getStrLevelNode());
        if (!pLevel)
            return false;
        *ppLevel = pLevel;
        ppLevel = &pLevel->pNext;
        if (!readStrLevel(pLevel))
            return false;
    } while (*pCur == '[' && !startsWith(pCur, "[NO]"));
    pStr->pNext = grammar.pStrList;
    grammar.pStrList = pStr;
    if (startsWith(pCur, "[NO]"))
        return readStrNoWords(pStr);
    // Rest on the line feed of the last level line, which the top level steps
    // over; at the end of the text rest on its zero byte.
    if (*pCur)
        pCur--;
    return true;
}
