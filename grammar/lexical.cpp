// Character tests at the cursor, token readers, the keyword test, the one text comparison
// that honours the case setting, and the look-ups of defined objects.
#include "vorl_language.h"

#include <cstring>

namespace {

const char* const KEYWORDS[] = {"__\\b__", "__\\t__", "__\\n__", "__BLANK__", "__ANY__", "__VALUE__"};

// A token length never wraps: longer runs are reported by the readers.
const size_t TOKEN_LEN_MAX = 65535;

template <class T>
T* findDefInList(T* pList, const char* pName, unsigned iLen)
{
    for (T* p = pList; p; p = p->pNext)
        if (p->iNameLen == iLen && std::memcmp(p->pName, pName, iLen) == 0)
            return p;
    return nullptr;
}

// Brings a definition index up to date with its list. Lists only grow at
// the front, so the records in front of the one indexed last are added; a
// list that no longer holds that record was emptied and is indexed anew.
// Names are unique (a redefinition is refused before it is listed), so the
// order of adding does not matter. False, with the index empty, when it
// cannot grow.
template <class T>
bool syncDefIndex(stNameIndex& idx, T* pList)
{
    if (idx.pSynced == pList)
        return true;
    T* pStop = pList;
    while (pStop && pStop != idx.pSynced)
        pStop = pStop->pNext;
    if (!pStop)
        CVorRun::clearNameIndex(idx);
    for (T* p = pList; p != pStop; p = p->pNext)
        if (!CVorRun::putNameIndex(idx, p->pName, p->iNameLen, 0, p)) {
            CVorRun::clearNameIndex(idx);
            return false;
        }
    idx.pSynced = pList;
    return true;
}

}  // namespace

bool CVorLanguage::isLetter()
{
    return isLetterChar(*pCur);
}

bool CVorLanguage::isName()
{
    return isNameChar(*pCur);
}

bool CVorLanguage::isVisible()
{
    return isVisibleChar(*pCur);
}

bool CVorLanguage::startsWith(const char* p, const char* szWord)
{
    return std::strncmp(p, szWord, std::strlen(szWord)) == 0;
}

bool CVorLanguage::getCmpStr()
{
    pToken = pCur;
    while (isName())
        pCur++;
    size_t iLen = static_cast<size_t>(pCur - pToken);
    iTokenLen = static_cast<uint16_t>(iLen > TOKEN_LEN_MAX ? TOKEN_LEN_MAX : iLen);
    if (iLen > VORL_MAX_NAME_TOKEN)
        return retErrInfo("The string is too long.");
    return true;
}

bool CVorLanguage::getInt()
{
    pToken = pCur;
    while (isDigitChar(*pCur))
        pCur++;
    size_t iLen = static_cast<size_t>(pCur - pToken);
    iTokenLen = static_cast<uint16_t>(iLen > TOKEN_LEN_MAX ? TOKEN_LEN_MAX : iLen);
    return true;
}

bool CVorLanguage::getBoundedInt(uint32_t& iValue, const char* szTooLong)
{
    getInt();
    if (iTokenLen > VORL_MAX_NUMBER_DIGITS)
        return retErrInfo(szTooLong);
    iValue = digitsValue(pToken, iTokenLen);
    return true;
}

uint32_t CVorLanguage::digitsValue(const char* p, unsigned iLen)
{
    uint32_t iValue = 0;
    for (unsigned i = 0; i < iLen; i++)
        iValue = iValue * 10 + static_cast<uint32_t>(p[i] - '0');
    return iValue;
}

// The token length has 16 bits; a longer visible run is refused instead of
// being handed on with a wrapped length.
bool CVorLanguage::getVisibleStr()
{
    pToken = pCur;
    while (isVisible())
        pCur++;
    size_t iLen = static_cast<size_t>(pCur - pToken);
    if (iLen > TOKEN_LEN_MAX) {
        iTokenLen = static_cast<uint16_t>(TOKEN_LEN_MAX);
        return retErrInfo("The string is too long.");
    }
    iTokenLen = static_cast<uint16_t>(iLen);
    return true;
}

bool CVorRun::cmpStr(const char* a, const char* b, unsigned n) const
{
    if (pGrammar->cCaseSensitive == 1) {
        for (unsigned i = 0; i < n; i++) {
            if (a[i] != b[i])
                return false;
            if (a[i] == 0)
                return true;
        }
        return true;
    }
    // Only the first text is folded: the patterns are upper-cased once when
    // the grammar is linked, and code in any case must match them.
    for (unsigned i = 0; i < n; i++) {
        if (a[i] == b[i])
            continue;
        if (isSmallLetterChar(a[i]) && b[i] == a[i] - 'a' + 'A')
            continue;
        return false;
    }
    return true;
}

bool CVorLanguage::isKeyword(const char* s, unsigned n)
{
    for (const char* szKeyword : KEYWORDS)
        if (std::strncmp(szKeyword, s, n) == 0)
            return true;
    return false;
}

// Once the grammar is linked its lists do not change: the indexes are
// brought up to date then, so that a look-up while code is matched only
// reads them. False when an index cannot grow; the look-ups then walk the
// lists.
bool CVorLanguage::syncNameIndexes()
{
    bool bStr = syncDefIndex(grammar.strIndex, grammar.pStrList);
    bool bLine = syncDefIndex(grammar.lineIndex, grammar.pLineList);
    bool bTree = syncDefIndex(grammar.treeIndex, grammar.pTreeList);
    return bStr && bLine && bTree;
}

// The look-ups answer from an index once it is up to date with its list;
// when the index cannot be had (no memory) the list walk gives the same
// answer, only slower.
stStr* CVorLanguage::findStrName(const char* pName, unsigned iLen)
{
    if (syncDefIndex(grammar.strIndex, grammar.pStrList))
        return static_cast<stStr*>(findNameIndex(grammar.strIndex, pName, iLen, 0));
    return findDefInList(grammar.pStrList, pName, iLen);
}

stLine* CVorLanguage::findLineName(const char* pName, unsigned iLen)
{
    if (syncDefIndex(grammar.lineIndex, grammar.pLineList))
        return static_cast<stLine*>(findNameIndex(grammar.lineIndex, pName, iLen, 0));
    return findDefInList(grammar.pLineList, pName, iLen);
}

stTree* CVorLanguage::findTreeName(const char* pName, unsigned iLen)
{
    if (syncDefIndex(grammar.treeIndex, grammar.pTreeList))
        return static_cast<stTree*>(findNameIndex(grammar.treeIndex, pName, iLen, 0));
    return findDefInList(grammar.pTreeList, pName, iLen);
}

stString* CVorLanguage::findAttrGroupName(const char* pName, unsigned iLen)
{
    for (stString* p = grammar.pAttrGroupList; p; p = p->pNext)
        if (p->iLen == iLen && std::memcmp(p->pText, pName, iLen) == 0)
            return p;
    return nullptr;
}
