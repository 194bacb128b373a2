// LINE objects: operands, operators with priorities, prefix and postfix operators.
#include "vorl_language.h"

#include <cstring>

namespace {

// The level keywords of a LINE definition, the kind letter of each and the
// report for a keyword without content; a keyword counts only when a blank
// or a tab follows it directly.
struct LineLevelKey {
    const char* szKey;
    char        cKind;
    const char* szMissing;
};
const LineLevelKey LEVEL_KEYS[] = {
    {"__ELE__", 'E', "Miss content after '__ELE__' !"}, {"__OPR__", 'O', "Miss content after '__OPR__' !"},
    {"__BEF__", 'B', "Miss content after '__BEF__' !"}, {"__AFT__", 'A', "Miss content after '__AFT__' !"},
    {"__SUB__", 'S', "Miss content after '__SUB__' !"}, {"__SPL__", 'P', "Miss content after '__SPL__' !"},
};
// Every level keyword is seven characters long; one blank follows it.
const unsigned LEVEL_KEY_STEP = 8;

// A translation part of a __BEF__ or __AFT__ level stands at least this many
// blanks or tabs away from the operator words, so that ">>>" can still be an
// operator word of its own.
const unsigned TRAN_GAP_MIN = 9;
// Diagnostics of a priority show the eight characters before the word.
const unsigned PRIORITY_CONTEXT = 8;

// The words a level line held when it was read, from its first word to its
// line end or to a comment mark at a word's start: the operator words, the
// priority and every word of a translation part. The level keeps only its
// operator words, so the count is taken from the text while it is read.
unsigned countHeldWords(const stLineLevel* pLevel)
{
    unsigned n = 0;
    const char* p = pLevel->pWords->pText;
    for (;;) {
        while (CVorLanguage::isBlankChar(*p))
            p++;
        if (!CVorLanguage::isVisibleChar(*p) || CVorLanguage::isSynCommentMark(p))
            return n;
        n++;
        while (CVorLanguage::isVisibleChar(*p))
            p++;
    }
}

// Blanks and tabs between the end of one word and the start of the next.
unsigned gapBetween(const stString* pWord, const stString* pNext)
{
    unsigned n = 0;
    for (const char* p = pWord->pText + pWord->iLen; p < pNext->pText; p++)
        if (CVorLanguage::isSpaceTabChar(*p))
            n++;
    return n;
}

}  // namespace

// After the blank behind a level keyword: steps over further blanks to where
// the content begins, and reports a line that ends or turns into a comment
// there instead.
bool CVorLanguage::reachLineLevelContent(char cKind)
{
    skipSpacesTabs();
    if (*pCur != '\r' && *pCur != '\n' && *pCur != 0 && !isSynCommentMark(pCur))
        return true;
    const char* szMessage = "Syntax error !";
    for (const LineLevelKey& key : LEVEL_KEYS)
        if (key.cKind == cKind)
            szMessage = key.szMissing;
    return retErrInfo(szMessage);
}

char CVorLanguage::lineLevelKind()
{
    for (const LineLevelKey& key : LEVEL_KEYS) {
        size_t iLen = std::strlen(key.szKey);
        if (startsWith(pCur, key.szKey) && isSpaceTabChar(pCur[iLen]))
            return key.cKind;
    }
    return 0;
}

stLineLevel* CVorLanguage::newLineLevel()
{
    return clearedNodeOrWarn(getLineLevelNode());
}

stString* CVorLanguage::newLineTextNode(char* pText, unsigned iLen)
{
    stString* pNode = clearedNodeOrWarn(getStringNode());
    if (!pNode)
        return nullptr;
    pNode->pText = pText;
    pNode->iLen = iLen;
    return pNode;
}

bool CVorLanguage::createNewLine()
{
    stLine* pLine = clearedNodeOrWarn(getLineNode());
    if (!pLine)
        return false;
    pLine->pName = pToken;
    pLine->iNameLen = iTokenLen;
    while (*pCur) {
        if (isSynCommentMark(pCur)) {
            skipSynCommentLine();
            continue;
        }
        char cKind = lineLevelKind();
        if (cKind) {
            if (!readLineLevel(pLine, cKind))
                return false;
            continue;
        }
        // Not a level: only an empty line, which ends the definition.
        skipBlanks();
        if (*pCur && *pCur != '\n')
            return retErrInfo("Syntax error !");
        // The reading position stays on the line feed for the top level to
        // step over; the line start already names the line after it, so
        // that a diagnostic there shows no stray line feed.
        iLineNo++;
        pLineStart = *pCur ? pCur + 1 : pCur;
        break;
    }
    return finishLineObject(pLine);
}

bool CVorLanguage::readLineLevel(stLine* pLine, char cKind)
{
    switch (cKind) {
    case 'E':
        return readLineEleLevel(pLine);
    case 'S':
        return readLineSubLevel(pLine);
    case 'P':
        return readLineSplLevel(pLine);
    default:
        return readLineOprLevel(pLine, cKind);
    }
}

bool CVorLanguage::finishLineObject(stLine* pLine)
{
    sortLineLevels(pLine);
    if (!pLine->pEleList || !pLine->pOprList)
        return retErrInfoAt(iLineNo, pLine->pName, pLine->pName + pLine->iNameLen,
                            pLine->pEleList ? "This line miss __OPR__ !" : "This line miss __ELE__ !");
    pLine->pNext = grammar.pLineList;
    grammar.pLineList = pLine;
    return true;
}

bool CVorLanguage::readLineEleLevel(stLine* pLine)
{
    pCur += LEVEL_KEY_STEP;
    if (!reachLineLevelContent('E'))
        return false;
    stLineLevel* pLevel = newLineLevel();
    if (!pLevel || !getVisibleStr())
        return false;
    char* pWord = pToken;
    unsigned iLen = iTokenLen;
    if (iLen > 0 && isDigitChar(pWord[0]))
        return retErrInfoAt(iLineNo, pWord, pWord + iLen, "__ELE__ content can not start with number !");
    // The reserved words and every leading part of them (an empty word too).
    if (isKeyword(pWord, iLen))
        return retErrInfoAt(iLineNo, pWord, pWord + iLen,
                            "__ELE__ can not be __BLANK__ __\\b__ __\\t__ __\\n__  __VALUE__ __ANY__ !");
    pLevel->pWords = newLineTextNode(pWord, iLen);
    if (!pLevel->pWords)
        return false;
    pLevel->iLineNo = iLineNo;
    pLevel->pNext = pLine->pEleList;
    pLine->pEleList = pLevel;
    if (endsLineHere())
        return true;
    return readTranPartOfLineLevel(pCur, pLevel, 'E');
}

bool CVorLanguage::readLineOprLevel(stLine* pLine, char cKind)
{
    pCur += LEVEL_KEY_STEP;
    if (!reachLineLevelContent(cKind))
        return false;
    stLineLevel* pLevel = newLineLevel();
    if (!pLevel)
        return false;
    pLevel->iLineNo = iLineNo;
    if (!readLineLevelWords(pLevel))
        return false;
    char* pTranStart = nullptr;
    bool bOk = cKind == 'O' ? checkOprLevelWords(pLevel, pTranStart)
                            : checkBefAftLevelWords(pLevel, cKind, pTranStart);
    if (!bOk)
        return false;
    pLevel->iHeldWords = countHeldWords(pLevel);
    stLineLevel*& pList = cKind == 'O' ? pLine->pOprList : cKind == 'B' ? pLine->pBefList : pLine->pAftList;
    pLevel->pNext = pList;
    pList = pLevel;
    if (!pTranStart)
        return true;
    return readTranPartOfLineLevel(pTranStart, pLevel, cKind);
}

// Holds every word of the line, the priority and a translation part
// included, and consumes the line with its line end or its comment. A byte
// that neither separates words nor can begin one (a control character or
// 0x7F) is refused where it stands: it would read as an empty word forever.
bool CVorLanguage::readLineLevelWords(stLineLevel* pLevel)
{
    stString** ppTail = &pLevel->pWords;
    for (;;) {
        skipBlanks();
        if (!*pCur)
            return true;
        if (*pCur == '\n')
            return passSynLineFeed();
        if (isSynCommentMark(pCur))
            return skipSynCommentLine();
        if (!isVisible())
            return retErrInfo("Syntax error !");
        if (!getVisibleStr())
            return false;
        stString* pWord = newLineTextNode(pToken, iTokenLen);
        if (!pWord)
            return false;
        *ppTail = pWord;
        ppTail = &pWord->pNext;
    }
}

// Operator words come before the priority; the priority is the first word
// that begins with a digit; whatever follows it is the translation part.
bool CVorLanguage::checkOprLevelWords(stLineLevel* pLevel, char*& pTranStart)
{
    stString* pFirst = pLevel->pWords;
    stString* pLastOpr = nullptr;
    stString* pPrio = pFirst;
    for (; pPrio && !isDigitChar(pPrio->pText[0]); pPrio = pPrio->pNext) {
        if (isKeyword(pPrio->pText, pPrio->iLen))
            return retErrInfoAt(pLevel->iLineNo, pPrio->pText, pPrio->pText + pPrio->iLen,
                                "__OPR__ can not contain keyword !");
        pLastOpr = pPrio;
    }
    if (!pLastOpr || !pPrio)
        return retErrInfoAt(pLevel->iLineNo, pFirst->pText - PRIORITY_CONTEXT,
                            pFirst->pText + (pLastOpr ? pFirst->iLen : 1),
                            pLastOpr ? "Miss priority after '__OPR__' !" : "Miss content before priority !");
    if (pPrio->iLen > VORL_MAX_NUMBER_DIGITS)
        return retErrInfoAt(pLevel->iLineNo, pPrio->pText, pPrio->pText + pPrio->iLen,
                            "Priority of __OPR__ is too long !");
    for (unsigned i = 0; i < pPrio->iLen; i++)
        if (!isDigitChar(pPrio->pText[i]))
            return retErrInfoAt(pLevel->iLineNo, pPrio->pText, pPrio->pText + pPrio->iLen,
                                "Priority of __OPR__ must be a integer !");
    pLevel->iPriority = digitsValue(pPrio->pText, pPrio->iLen);
    pLastOpr->pNext = nullptr;
    if (pPrio->pNext)
        pTranStart = pPrio->pNext->pText;
    return freeStringList(pPrio);
}

bool CVorLanguage::checkBefAftLevelWords(stLineLevel* pLevel, char cKind, char*& pTranStart)
{
    bool bBef = cKind == 'B';
    for (stString* p = pLevel->pWords; p; p = p->pNext) {
        if (isDigitChar(p->pText[0]))
            return retErrInfoAt(pLevel->iLineNo, p->pText, p->pText + p->iLen,
                                bBef ? "__BEF__ content can not start with number !"
                                     : "__AFT__ content can not start with number !");
        if (isKeyword(p->pText, p->iLen)) {
            if (!bBef)
                return retErrInfoAt(pLevel->iLineNo, p->pText, p->pText + p->iLen,
                                    "__AFT__ can not contain keyword !");
            if (std::strncmp("__NAME__", p->pText, p->iLen) != 0)
                return retErrInfoAt(pLevel->iLineNo, p->pText, p->pText + p->iLen,
                                    "__BEF__ can contain only one keyword : __NAME__ !");
            if (p == pLevel->pWords && p->pNext)
                return retErrInfoAt(pLevel->iLineNo, p->pText, p->pText + p->iLen + p->pNext->iLen,
                                    "Error : Can not have other content after '__BEF__ __NAME__' !");
        }
        stString* pNext = p->pNext;
        if (pNext && (startsWith(pNext->pText, "<<<") || startsWith(pNext->pText, ">>>")) &&
            gapBetween(p, pNext) >= TRAN_GAP_MIN) {
            pTranStart = pNext->pText;
            p->pNext = nullptr;
            return freeStringList(pNext);
        }
    }
    return true;
}

namespace {

// Match order: a longer first word first; at equal length the level whose
// line held more words first, the priority and the words of a translation
// part counted too.
bool goesBefore(const stLineLevel* a, const stLineLevel* b)
{
    if (a->pWords->iLen != b->pWords->iLen)
        return a->pWords->iLen > b->pWords->iLen;
    return a->iHeldWords > b->iHeldWords;
}

// A stable merge sort: levels that rank the same keep their order.
stLineLevel* sortLevels(stLineLevel* pList, size_t n)
{
    if (n < 2)
        return pList;
    stLineLevel* pHalf = pList;
    for (size_t i = 1; i < n / 2; i++)
        pHalf = pHalf->pNext;
    stLineLevel* b = pHalf->pNext;
    pHalf->pNext = nullptr;
    stLineLevel* a = sortLevels(pList, n / 2);
    b = sortLevels(b, n - n / 2);
    stLineLevel* pOut = nullptr;
    stLineLevel** ppTail = &pOut;
    while (a && b) {
        stLineLevel*& pTake = goesBefore(b, a) ? b : a;
        *ppTail = pTake;
        ppTail = &pTake->pNext;
        pTake = pTake->pNext;
    }
    *ppTail = a ? a : b;
    return pOut;
}

stLineLevel* sortLevels(stLineLevel* pList)
{
    size_t n = 0;
    for (const stLineLevel* p = pList; p; p = p->pNext)
        n++;
    return sortLevels(pList, n);
}

}  // namespace

// The operator, prefix and suffix levels were read newest first; sorted
// stably once the object is read, levels that rank the same stay newest
// first. Sorting once keeps loading in n log n where inserting each level
// in its place walked the list for every level.
bool CVorLanguage::sortLineLevels(stLine* pLine)
{
    pLine->pOprList = sortLevels(pLine->pOprList);
    pLine->pBefList = sortLevels(pLine->pBefList);
    pLine->pAftList = sortLevels(pLine->pAftList);
    return true;
}

bool CVorLanguage::readLineSubLevel(stLine* pLine)
{
    pCur += LEVEL_KEY_STEP;
    if (pLine->pSub2)
        return retErrInfo("Error : Line object can have only one __SUB__ !");
    if (!reachLineLevelContent('S'))
        return false;
    if (!getVisibleStr())
        return false;
    if (iTokenLen > 0 && isDigitChar(pToken[0]))
        return retErrInfoAt(iLineNo, pToken, pToken + iTokenLen, "__SUB__ content can not start with number !");
    pLine->pSub1 = pToken;
    pLine->iSub1Len = iTokenLen;
    skipSpacesTabs();
    if (!getVisibleStr())
        return false;
    if (iTokenLen == 0 || isSynCommentMark(pToken))
        return retErrInfo("Miss second content after __SUB__ !");
    if (isDigitChar(pToken[0]))
        return retErrInfoAt(iLineNo, pToken, pToken + iTokenLen, "__SUB__ content can not start with number !");
    pLine->pSub2 = pToken;
    pLine->iSub2Len = iTokenLen;
    if (endsLineHere())
        return true;
    return retErrInfo("Too many content after __SUB__ !");
}

// A later __SPL__ line replaces an earlier one as a whole, translation
// included.
bool CVorLanguage::readLineSplLevel(stLine* pLine)
{
    pCur += LEVEL_KEY_STEP;
    if (!reachLineLevelContent('P'))
        return false;
    if (!getVisibleStr())
        return false;
    pLine->pSpl = pToken;
    pLine->iSplLen = iTokenLen;
    pLine->pSplTran = nullptr;
    pLine->iSplTranLen = 0;
    skipBlanks();
    if (*pCur == '\n')
        return passSynLineFeed();
    if (!*pCur) {
        // The line is counted, but the reading position never passes the
        // zero byte that ends the text.
        iLineNo++;
        pLineStart = pCur;
        return true;
    }
    if (startsWith(pCur, ">>>"))
        return readLineSplTran(pLine);
    // Other text after the word is read as if it began a line.
    return true;
}

// The translation of the split mark runs from right after ">>>" to the line
// feed, the end of the text or a comment mark; it must hold something other
// than blanks.
bool CVorLanguage::readLineSplTran(stLine* pLine)
{
    pCur += 3;
    pLine->pSplTran = pCur;
    skipBlanks();
    if (*pCur == '\n' || !*pCur || isSynCommentMark(pCur))
        return retErrInfo("Miss content after >>> !");
    while (*pCur && *pCur != '\n' && !isSynCommentMark(pCur))
        pCur++;
    pLine->iSplTranLen = static_cast<uint32_t>(pCur - pLine->pSplTran);
    if (*pCur == '\n')
        return passSynLineFeed();
    return true;
}
