// The items of a compile-part line of a TREE object after its marks: other
// name, priority, attributes, path character, indentation and content.
#include "vorl_language.h"

#include <cstring>

namespace {

const CVorLanguage::stAttrWord CPL_ATTR_WORDS[] = {
    {"STRING", VORL_ATTR_STRING},         {"SKIP_INDENT", VORL_ATTR_SKIP_INDENT},
    {"CAN_SKIP", VORL_ATTR_CAN_SKIP},     {"NEXT_LINE", VORL_ATTR_NEXT_LINE},
    {"NEXT_LINES", VORL_ATTR_NEXT_LINES}, {"NOT_EXPR_END", VORL_ATTR_NOT_EXPR_END},
};
const unsigned CPL_ATTR_WORD_COUNT = sizeof(CPL_ATTR_WORDS) / sizeof(CPL_ATTR_WORDS[0]);

// The functions that may be written as attributes of a compile-part line.
const char* const CPL_ATTR_FUNCTIONS[] = {"setkey", "addhead", "addtail", "delkey", "dellist", "if"};
const unsigned CPL_ATTR_FUNCTION_COUNT = sizeof(CPL_ATTR_FUNCTIONS) / sizeof(CPL_ATTR_FUNCTIONS[0]);

}  // namespace

// After ':'. Without a name the line keeps its ordinal as identity.
bool CVorLanguage::readTreeOtherName(stTree* pTree, stTreeCplLevel* pLevel)
{
    pCur++;
    skipSpacesTabs();
    if (!getCmpStr())
        return false;
    if (iTokenLen == 0) {
        if (*pCur == '^' || *pCur == '@' || isTreePathChar(*pCur))
            return true;
        return retErrAfterOffending("Error other name after ':' !");
    }
    if (isDigitChar(*pToken))
        return retErrInfo("The other name can not start with number.");
    if (isOtherNameTaken(pTree, pLevel, pToken, iTokenLen))
        return retErrInfo("The other name can not be duplicate");
    pLevel->pOtherName = pToken;
    pLevel->iOtherNameLen = iTokenLen;
    return skipSpacesTabs();
}

// Whether a line of the tree before pLevel has that other name. The lines
// are read in order, so the index of the tree being read only needs the
// lines added since the last question; a list walk answers when the index
// cannot grow.
bool CVorLanguage::isOtherNameTaken(stTree* pTree, stTreeCplLevel* pLevel, const char* pName, unsigned iLen)
{
    stNameIndex& idx = otherNameIndex;
    if (idx.pOwner != pTree) {
        clearNameIndex(idx);
        idx.pOwner = pTree;
    }
    const stTreeCplLevel* pLast = static_cast<const stTreeCplLevel*>(idx.pSynced);
    for (stTreeCplLevel* p = pLast ? pLast->pNext : pTree->pCplLevels; p && p != pLevel; p = p->pNext) {
        if (p->pOtherName && !putNameIndex(idx, p->pOtherName, p->iOtherNameLen, 0, p)) {
            clearNameIndex(idx);
            for (p = pTree->pCplLevels; p && p != pLevel; p = p->pNext)
                if (p->pOtherName && isSameName(p->pOtherName, p->iOtherNameLen, pName, iLen))
                    return true;
            return false;
        }
        idx.pSynced = p;
    }
    return findNameIndex(idx, pName, iLen, 0) != nullptr;
}

// After '^'. The digits may be left out before '@' or the path character.
bool CVorLanguage::readTreePriority(stTreeCplLevel* pLevel)
{
    pCur++;
    skipSpacesTabs();
    uint32_t iValue = 0;
    if (!getBoundedInt(iValue, "The Priority is too long !"))
        return false;
    if (iTokenLen > 0) {
        pLevel->iPriority = iValue;
        return skipSpacesTabs();
    }
    if (*pCur == '@' || isTreePathChar(*pCur))
        return true;
    return retErrAfterOffending("Error priority after '^' !");
}

// '%' and the name of an earlier STR object; one per line.
bool CVorLanguage::readTreeStrAttr(stTreeCplLevel* pLevel)
{
    if (pLevel->iAttr & VORL_ATTR_HAS_STR)
        return retErrInfo("The number of '%' attribute can not more than one !");
    pCur++;
    if (!getCmpStr())
        return false;
    if (iTokenLen == 0)
        return retErrInfo("Miss STR object name after '%' !");
    stStr* pStr = findStrName(pToken, iTokenLen);
    if (!pStr)
        return retErrInfo("Unknown STR object name !");
    pLevel->pStr = pStr;
    pLevel->iAttr |= VORL_ATTR_HAS_STR;
    return true;
}

// One item after '@'; the name token has just been read, or is empty at '%'.
bool CVorLanguage::readTreeCplAttrItem(stTreeCplLevel* pLevel, stExprInfo*& pChainEnd)
{
    if (iTokenLen == 0)
        return readTreeStrAttr(pLevel);
    if (*pToken == '_')
        return addAttrGroupBits(pLevel->iAttr);
    uint32_t iBit = findAttrWordBit(CPL_ATTR_WORDS, CPL_ATTR_WORD_COUNT, pToken, iTokenLen);
    if (iBit) {
        pLevel->iAttr |= iBit;
        return true;
    }
    if (isLeadingPartOfAny(pToken, iTokenLen, CPL_ATTR_FUNCTIONS, CPL_ATTR_FUNCTION_COUNT)) {
        stExprInfo* pHead = createOneExprInfo();
        if (!pHead)
            return false;
        return appendExprChain(pLevel->pExprList, pHead, pChainEnd);
    }
    return retErrInfo("Error attribute for C_part !");
}

bool CVorLanguage::readTreeCplAttrs(stTreeCplLevel* pLevel)
{
    pCur++;
    skipSpacesTabs();
    stExprInfo* pChainEnd = nullptr;
    for (;;) {
        if (!getCmpStr())
            return false;
        if (iTokenLen == 0 && *pCur != '%')
            break;
        if (!readTreeCplAttrItem(pLevel, pChainEnd))
            return false;
        skipSpacesTabs();
    }
    if (!isTreePathChar(*pCur))
        return retErrInfo("Error attribute after '@' !");
    return true;
}

// The path character, and the blanks after it: counted as indentation in
// the modes that check the code's indentation, skipped otherwise.
bool CVorLanguage::readTreePathChar(stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero, bool bEnd)
{
    char c = *pCur;
    if (!isTreePathChar(c))
        return retErrAfterOffending("Miss '|', '/', '\\' or '+' !");
    if (c != '+' && bZero)
        return retErrAfterOffending("Miss first '1','N' before '|', '/' or '\\' !");
    if (c != '+' && bEnd)
        return retErrAfterOffending("Miss '1','N' after 'e' or 'E' !");
    pLevel->cPathChar = c;
    if (c == '+' && (pLevel->iAttr & VORL_ATTR_CAN_SKIP))
        return retErrAfterOffending("Can not has attribute: CAN_SKIP before '+' !");
    pCur++;
    if (!grammar.isCodeIndentMode())
        return skipSpacesTabs();
    while (*pCur == ' ') {
        pCur++;
        pLevel->iIndent++;
    }
    if (*pCur == '\t')
        return retErrInfo("Tabs can not used here when '__DEF_INDENT__ INDENT_COMPILER or INDENT_COMPILER_TRANSLATOR'");
    if (c == '+' && pPrev && pLevel->iIndent != pPrev->iIndent)
        return retErrInfo("The indent of '+' must be the some with '| / \\'");
    return true;
}

// The content word (with STRING the rest of the line), then the line end.
// Anything else left on the line is read as the next line.
bool CVorLanguage::readTreeCplContent(stTree* pTree, stTreeCplLevel* pLevel)
{
    if (!getVisibleStr())
        return false;
    if (iTokenLen == 0)
        return retErrInfo("Miss content after '|', '/', '\\' or '+' !");
    pLevel->pContent = pToken;
    if (pLevel->iAttr & VORL_ATTR_STRING)
        while (*pCur && *pCur != '\r' && *pCur != '\n')
            pCur++;
    pLevel->iContentLen = static_cast<uint32_t>(pCur - pLevel->pContent);
    skipBlanks();
    bool bLineEnd = false;
    if (*pCur == '\n') {
        passSynLineFeed();
        bLineEnd = true;
    }
    if (pLevel->cPathChar != '+')
        return true;
    for (uint32_t j = 0; j < pTree->iColumns; j++) {
        if (pLevel->pLine[j] != ' ')
            return retErrInfoAt(bLineEnd ? iLineNo - 1 : iLineNo, pLevel->pLine, pLevel->pLine + j + 1,
                                "Error : Path info must be ' ' before '+' !");
    }
    return true;
}

// Everything of one path line after its marks.
bool CVorLanguage::readTreeCplLine(stTree* pTree, stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero,
                                   bool bEnd)
{
    skipSpacesTabs();
    if (*pCur == ':' && !readTreeOtherName(pTree, pLevel))
        return false;
    if (*pCur == '^' && !readTreePriority(pLevel))
        return false;
    if (*pCur == '@' && !readTreeCplAttrs(pLevel))
        return false;
    if (!readTreePathChar(pLevel, pPrev, bZero, bEnd))
        return false;
    return readTreeCplContent(pTree, pLevel);
}
