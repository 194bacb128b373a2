// Attribute groups: a name for a set of line attributes.
#include "vorl_language.h"

#include <cstring>

namespace {

// Tried in this order: "NEXT_LINES" must come before "NEXT_LINE", which is
// its beginning. Compile-side and translation-side words share the bits.
const CVorLanguage::stAttrWord ATTR_WORDS[] = {
    {"STRING", VORL_ATTR_STRING},
    {"SKIP_INDENT", VORL_ATTR_SKIP_INDENT},
    {"CAN_SKIP", VORL_ATTR_CAN_SKIP},
    {"NEXT_LINES", VORL_ATTR_NEXT_LINES},
    {"NEXT_LINE", VORL_ATTR_NEXT_LINE},
    {"EXPR", VORL_TATTR_EXPR},
    {"NOT_EXPR_END", VORL_ATTR_NOT_EXPR_END},
    {"IF_SOME_WITH_UP", VORL_TATTR_IF_SOME_WITH_UP},
    {"IF_NOT_SOME_WITH_UP", VORL_TATTR_IF_NOT_SOME_WITH_UP},
    {"IF_SOME_WITH_DOWN", VORL_TATTR_IF_SOME_WITH_DOWN},
    {"IF_NOT_SOME_WITH_DOWN", VORL_TATTR_IF_NOT_SOME_WITH_DOWN},
};

}  // namespace

// The bit of the word p of iLen characters in a table of attribute words;
// 0 when the table has no such word.
uint32_t CVorLanguage::findAttrWordBit(const stAttrWord* pWords, unsigned iCount, const char* p, unsigned iLen)
{
    for (unsigned i = 0; i < iCount; i++)
        if (std::strlen(pWords[i].szWord) == iLen && std::memcmp(pWords[i].szWord, p, iLen) == 0)
            return pWords[i].iBit;
    return 0;
}

// With the name of an attribute group in the token: adds the group's bits.
bool CVorLanguage::addAttrGroupBits(uint32_t& iAttr)
{
    stString* pGroup = findAttrGroupName(pToken, iTokenLen);
    if (!pGroup)
        return retErrInfo("Unknown attribute group name !");
    iAttr |= pGroup->iNum;
    return true;
}

// At a possible attribute word: takes its bit and steps over it, its blanks
// and a line feed that ends its line. bFound tells whether a word was there.
bool CVorLanguage::readAttrGroupWord(stString* pGroup, bool& bFound)
{
    bFound = false;
    for (const stAttrWord& w : ATTR_WORDS) {
        if (!startsWith(pCur, w.szWord))
            continue;
        if (pGroup->iNum & w.iBit)
            return retErrInfo("Can not contains C_part and T_part attribute in a group !");
        pGroup->iNum |= w.iBit;
        pCur += std::strlen(w.szWord);
        skipBlanks();
        if (*pCur == '\n')
            passSynLineFeed();
        bFound = true;
        return true;
    }
    return true;
}

// After the last word: only an empty line or the end of the text may follow.
// The position rests on that empty line's line feed, already counted.
bool CVorLanguage::finishAttrGroup(stString* pGroup)
{
    skipBlanks();
    if (*pCur && *pCur != '\n')
        return retErrInfo("Syntax error !");
    // The line after the empty line starts behind its line feed, where the
    // top level goes on; at the end of the text it starts there.
    iLineNo++;
    pLineStart = *pCur ? pCur + 1 : pCur;
    pGroup->pNext = grammar.pAttrGroupList;
    grammar.pAttrGroupList = pGroup;
    return true;
}

bool CVorLanguage::createNewAttrGroup()
{
    stString* pGroup = clearedNodeOrWarn(getStringNode());
    if (!pGroup)
        return false;
    pGroup->pText = pToken;
    pGroup->iLen = iTokenLen;
    for (;;) {
        if (!*pCur) {
            pGroup->pNext = grammar.pAttrGroupList;
            grammar.pAttrGroupList = pGroup;
            return true;
        }
        if (isSynCommentMark(pCur)) {
            skipSynCommentLine();
            continue;
        }
        bool bFound = false;
        if (!readAttrGroupWord(pGroup, bFound))
            return false;
        if (bFound)
            continue;
        if (isBlankChar(*pCur) || *pCur == '\n')
            break;
        pCur++;
        return retErrInfo("Unknown attribute !");
    }
    return finishAttrGroup(pGroup);
}
