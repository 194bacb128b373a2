// The top level of the syntax file: settings, comments and object headers,
// then the linking steps that turn the definitions into a grammar.
#include "vorl_language.h"

// At "__//__" or "__/*__": skips the comment. A line comment stops before its
// line feed, which the caller counts. A block comment runs to "__*/__" and the
// rest of that line, line feed included, so reading resumes at the start of
// the next line; without "__*/__" it runs to the end of the text.
bool CVorLanguage::skipSynComment()
{
    if (startsWith(pCur, "__//__")) {
        while (*pCur && *pCur != '\n')
            pCur++;
        return true;
    }
    pCur += 6;
    while (*pCur && !startsWith(pCur, "__*/__")) {
        if (*pCur == '\n') {
            iLineNo++;
            pLineStart = pCur + 1;
        }
        pCur++;
    }
    if (!*pCur)
        return true;
    while (*pCur && *pCur != '\n')
        pCur++;
    if (*pCur == '\n') {
        pCur++;
        iLineNo++;
        pLineStart = pCur;
    }
    return true;
}

bool CVorLanguage::makeSynTree()
{
    while (*pCur) {
        if (isBlankChar(*pCur)) {
            pCur++;
        } else if (*pCur == '\n') {
            pCur++;
            iLineNo++;
            pLineStart = pCur;
        } else if (startsWith(pCur, "__//__") || startsWith(pCur, "__/*__")) {
            skipSynComment();
        } else {
            return retErrInfo("Syntax error !");
        }
    }
    return runLinkingSteps();
}
