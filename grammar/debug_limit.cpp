// Debug limits: which trees, paths and code lines the matcher reports on.
//
// The limits follow the Y or N of the debug setting on its own line and go
// on over the lines after it, each of which must begin with a limit or a
// comment. The reader starts on the character after the letter and stops on
// the first character that is no part of the limits, where the top level
// goes on.
#include "vorl_language.h"

// The comma between the two parts of a limit, with the blanks around it.
bool CVorLanguage::passDebugLimitComma()
{
    skipSpacesTabs();
    if (*pCur != ',')
        return retErrAfterOffending("Miss , here !");
    pCur++;
    skipSpacesTabs();
    return true;
}

// At the '[' or '<' that opens a limit: a cleared record for it, with the
// cursor on the first character after the bracket and its blanks.
stString* CVorLanguage::openDebugLimit()
{
    stString* pLimit = clearedNodeOrWarn(getStringNode());
    if (!pLimit)
        return nullptr;
    pCur++;
    skipSpacesTabs();
    return pLimit;
}

// After the last number of a limit: its closing bracket, then the blanks up
// to what follows; the finished limit joins the list.
bool CVorLanguage::closeDebugLimit(stString* pLimit, char cClose, const char* szMessage)
{
    skipSpacesTabs();
    if (*pCur != cClose)
        return retErrInfo(szMessage);
    pCur++;
    skipBlanks();
    pLimit->pNext = grammar.pDebugLimits;
    grammar.pDebugLimits = pLimit;
    return true;
}

// "[name, path]": one tree, and one of its paths or all of them (0).
bool CVorLanguage::readDebugTreeLimit()
{
    stString* pLimit = openDebugLimit();
    if (!pLimit)
        return false;
    if (!getCmpStr())
        return false;
    if (iTokenLen == 0)
        return retErrInfo("Miss tree name here !");
    pLimit->pText = pToken;
    pLimit->iLen = iTokenLen;
    if (!passDebugLimitComma())
        return false;
    if (!isDigitChar(*pCur))
        return retErrAfterOffending("Miss number here !");
    if (!getBoundedInt(pLimit->iNum, "Number is too big !"))
        return false;
    return closeDebugLimit(pLimit, ']', "Miss ] here !");
}

// "<first, last>": a range of code-file lines, both included.
bool CVorLanguage::readDebugLineRange()
{
    stString* pLimit = openDebugLimit();
    if (!pLimit)
        return false;
    // A line number left out reads as 0.
    if (!getBoundedInt(pLimit->iLen, "Number is too big !"))
        return false;
    if (!passDebugLimitComma())
        return false;
    if (!getBoundedInt(pLimit->iNum, "Number is too big !"))
        return false;
    if (pLimit->iLen >= pLimit->iNum)
        return retErrInfo("Min LineNum can not >= Max LineNum !");
    return closeDebugLimit(pLimit, '>', "Miss > here !");
}

bool CVorLanguage::readDebugLimit()
{
    skipBlanks();
    while (*pCur) {
        // A pass: at most one line end, then a comment or a limit.
        if (*pCur == '\n')
            passSynLineFeed();
        if (isSynCommentMark(pCur)) {
            skipSynCommentLine();
        } else if (*pCur == '[') {
            if (!readDebugTreeLimit())
                return false;
        } else if (*pCur == '<') {
            if (!readDebugLineRange())
                return false;
        } else {
            break;
        }
    }
    return true;
}
