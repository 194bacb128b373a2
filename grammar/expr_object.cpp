// Expressions: small nested function calls written on tree lines, read into
// a chain of stExprInfo nodes (a head, then the items in text order).
#include "vorl_language.h"

#include <cstring>

namespace {

// Every function name the expression reader knows, in the order they are
// tried. Which of them may open an expression is the caller's decision.
const char* const EXPR_FUNCTION_NAMES[] = {"setkey", "getkey",  "addhead", "gethead", "addtail",
                                           "gettail", "delkey", "dellist", "ifnull",  "if",
                                           "and",     "or",     "not",     "eq",      "neq"};
const unsigned EXPR_FUNCTION_COUNT = sizeof(EXPR_FUNCTION_NAMES) / sizeof(EXPR_FUNCTION_NAMES[0]);

}  // namespace

// A word counts as one of the names when it is not empty and equals a name
// or its leading part, compared over the word's own length.
bool CVorLanguage::isLeadingPartOfAny(const char* p, unsigned n, const char* const* pNames, unsigned iCount)
{
    if (n == 0)
        return false;
    for (unsigned i = 0; i < iCount; i++)
        if (std::strlen(pNames[i]) >= n && std::memcmp(pNames[i], p, n) == 0)
            return true;
    return false;
}

// Puts the node behind the last item; the last item always leads back to
// the head, and the head's pPrev always points to the last item.
bool CVorLanguage::appendExprItem(stExprInfo* pHead, stExprInfo* pItem)
{
    stExprInfo* pLast = pHead->pPrev;
    pItem->pNext = pLast->pNext;
    pItem->pPrev = pLast;
    pLast->pNext = pItem;
    pHead->pPrev = pItem;
    return true;
}

// A further expression of the same line hangs below the first item of the
// last one attached, so that one walk along pPrev from the first head meets
// every node of the line.
bool CVorLanguage::appendExprChain(stExprInfo*& pFirst, stExprInfo* pHead, stExprInfo*& pEnd)
{
    if (!pFirst) {
        pFirst = pHead;
        return true;
    }
    stExprInfo* p = pEnd ? pEnd : pFirst;
    while (p->pPrev)
        p = p->pPrev;
    p->pPrev = pHead;
    pHead->pNext = p;
    pEnd = p;
    return true;
}

// Quoted text: everything up to the closing quote, or to the line end when
// the quote is not closed on its line. That line end is consumed in place of
// the quote and counted, so that later diagnostics keep the right line
// number; the terminator of the text is never stepped over.
bool CVorLanguage::readExprQuoted(stExprInfo* pItem)
{
    char cQuote = *pCur++;
    pItem->pText = pCur;
    while (*pCur && *pCur != cQuote && *pCur != '\n')
        pCur++;
    pItem->iLen = static_cast<uint32_t>(pCur - pItem->pText);
    if (*pCur == cQuote) {
        pCur++;
    } else if (*pCur == '\n') {
        passSynLineFeed();
    }
    return true;
}

// Reads one item where a parameter or a nested call must stand. A nested
// call raises the depth; a parameter keeps it.
bool CVorLanguage::readExprItem(stExprInfo* pHead, uint32_t& iDepth)
{
    if (!getCmpStr())
        return false;
    stExprInfo* pItem = takeExprInfoNode();
    if (!pItem)
        return false;
    if (isLeadingPartOfAny(pToken, iTokenLen, EXPR_FUNCTION_NAMES, EXPR_FUNCTION_COUNT)) {
        if (*pCur != '(')
            return retErrInfo("Miss '(' here !");
        pCur++;
        iDepth++;
        pItem->pText = pToken;
        pItem->iLen = iTokenLen;
        pItem->cType = 'F';
    } else if (iTokenLen > 0) {
        pItem->pText = pToken;
        pItem->iLen = iTokenLen;
        pItem->cType = 'P';
    } else if (*pCur == '"' || *pCur == '\'' || *pCur == '`' || *pCur == '^') {
        readExprQuoted(pItem);
        pItem->cType = 'P';
    } else {
        if (*pCur)
            pCur++;
        return retErrInfo("Syntax error !");
    }
    pItem->iDepth = iDepth;
    return appendExprItem(pHead, pItem);
}

stExprInfo* CVorLanguage::createOneExprInfo()
{
    stExprInfo* pHead = takeExprInfoNode();
    stExprInfo* pFirst = pHead ? takeExprInfoNode() : nullptr;
    if (!pFirst)
        return nullptr;
    pHead->pText = pToken;
    pHead->iDepth = iLineNo;
    pHead->pPrev = pFirst;
    pFirst->pNext = pHead;
    if (*pCur != '(') {
        retErrInfo("Miss '(' here !");
        return nullptr;
    }
    pCur++;
    pFirst->pText = pToken;
    pFirst->iLen = iTokenLen;
    pFirst->iDepth = 1;
    pFirst->cType = 'F';
    uint32_t iDepth = 1;
    for (;;) {
        if (*pCur == ')') {
            pCur++;
            if (iDepth <= 1) {
                pHead->iLen = static_cast<uint32_t>(pCur - pHead->pText);
                return pHead;
            }
            iDepth--;
            continue;
        }
        if (*pCur == ',')
            pCur++;
        while (*pCur == ' ')
            pCur++;
        if (!readExprItem(pHead, iDepth))
            return nullptr;
    }
}
