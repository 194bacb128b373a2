// The items of a translation line of a TREE object: the other name it
// refers to, its attributes and its content.
#include "vorl_language.h"

#include <cstring>

namespace {

const CVorLanguage::stAttrWord TRAN_ATTR_WORDS[] = {
    {"STRING", VORL_ATTR_STRING},
    {"EXPR", VORL_TATTR_EXPR},
    {"IF_SOME_WITH_UP", VORL_TATTR_IF_SOME_WITH_UP},
    {"IF_NOT_SOME_WITH_UP", VORL_TATTR_IF_NOT_SOME_WITH_UP},
    {"IF_SOME_WITH_DOWN", VORL_TATTR_IF_SOME_WITH_DOWN},
    {"IF_NOT_SOME_WITH_DOWN", VORL_TATTR_IF_NOT_SOME_WITH_DOWN},
    {"HIDE", VORL_TATTR_HIDE},
    {"SKIP_C_EXPR", VORL_TATTR_SKIP_C_EXPR},
};
const unsigned TRAN_ATTR_WORD_COUNT = sizeof(TRAN_ATTR_WORDS) / sizeof(TRAN_ATTR_WORDS[0]);

// The functions whose value may be written as the content of an EXPR line.
const char* const VALUE_FUNCTIONS[] = {"getkey", "gethead", "gettail", "ifnull", "if"};
const unsigned VALUE_FUNCTION_COUNT = sizeof(VALUE_FUNCTIONS) / sizeof(VALUE_FUNCTIONS[0]);

// Texts that the escape words and the matched-code parameter stand for.
// They are never written through: only the output writer reads them.
const char LINE_FEED_TEXT[] = "\n";
const char TAB_TEXT[] = "\t";
const char BLANK_TEXT[] = " ";
const char MATCHED_CODE_TEXT[] = "?";

}  // namespace

// The other name: written plainly, or inside by(...) or byv(...).
bool CVorLanguage::readTreeTranName(stTreeTranLevel* pLevel)
{
    if (startsWith(pCur, "by(")) {
        pLevel->cBy = 'b';
        pCur += 3;
        skipSpacesTabs();
    } else if (startsWith(pCur, "byv(")) {
        pLevel->cBy = 'v';
        pCur += 4;
        skipSpacesTabs();
    }
    if (!getCmpStr())
        return false;
    if (iTokenLen == 0)
        return retErrInfo("Miss content after ':' !");
    pLevel->pOtherName = pToken;
    pLevel->iOtherNameLen = iTokenLen;
    if (!pLevel->cBy)
        return true;
    skipSpacesTabs();
    if (*pCur != ')')
        return retErrInfo("Miss ')' here !");
    pCur++;
    return true;
}

bool CVorLanguage::readTreeTranAttrs(stTreeTranLevel* pLevel)
{
    skipSpacesTabs();
    if (*pCur != '@')
        return true;
    pCur++;
    skipSpacesTabs();
    for (;;) {
        if (!getCmpStr())
            return false;
        if (iTokenLen == 0)
            break;
        if (*pToken == '_') {
            if (!addAttrGroupBits(pLevel->iAttr))
                return false;
        } else {
            uint32_t iBit = findAttrWordBit(TRAN_ATTR_WORDS, TRAN_ATTR_WORD_COUNT, pToken, iTokenLen);
            if (!iBit)
                return retErrInfo("Error attribute for T_part !");
            pLevel->iAttr |= iBit;
        }
        skipSpacesTabs();
    }
    if (!isTreePathChar(*pCur))
        return retErrInfo("Error attribute after '@' !");
    return true;
}

// In a value expression, a node whose text is the content of the compile-part
// line (or its leading part) stands for the code that line matched.
bool CVorLanguage::markExprSameAsContent(stExprInfo* pHead, const stTreeCplLevel* pMatch)
{
    if (!pMatch)
        return true;
    for (stExprInfo* p = pHead; p; p = p->pPrev) {
        if (p->iLen != 0 && p->iLen <= pMatch->iContentLen && std::memcmp(p->pText, pMatch->pContent, p->iLen) == 0) {
            p->pText = const_cast<char*>(MATCHED_CODE_TEXT);
            p->iLen = 1;
        }
    }
    return true;
}

// A content equal to the compile-part line's content means "write the
// matched code"; the escape words stand for one character each.
bool CVorLanguage::setTreeTranText(stTreeTranLevel* pLevel, char* pText, uint32_t iLen,
                                   const stTreeCplLevel* pMatch)
{
    if (pMatch && pMatch->iContentLen == iLen && std::memcmp(pMatch->pContent, pText, iLen) == 0)
        return true;
    const char* pEscape = nullptr;
    if (iLen == 6 && std::memcmp(pText, "__\\n__", 6) == 0)
        pEscape = LINE_FEED_TEXT;
    else if (iLen == 6 && std::memcmp(pText, "__\\t__", 6) == 0)
        pEscape = TAB_TEXT;
    else if (iLen == 6 && std::memcmp(pText, "__\\b__", 6) == 0)
        pEscape = BLANK_TEXT;
    if (pEscape) {
        pLevel->pContent = const_cast<char*>(pEscape);
        pLevel->iContentLen = 1;
        return true;
    }
    pLevel->pContent = pText;
    pLevel->iContentLen = iLen;
    return true;
}

bool CVorLanguage::readTreeTranContent(stTreeTranLevel* pLevel, const stTreeCplLevel* pMatch)
{
    bool bExpr = (pLevel->iAttr & VORL_TATTR_EXPR) != 0;
    if (!(bExpr ? getCmpStr() : getVisibleStr()))
        return false;
    if (iTokenLen == 0)
        return retErrInfo("Error content here !");
    char* pText = pToken;
    if (pLevel->iAttr & VORL_ATTR_STRING) {
        while (*pCur && *pCur != '\r' && *pCur != '\n')
            pCur++;
    } else if (bExpr && isLeadingPartOfAny(pToken, iTokenLen, VALUE_FUNCTIONS, VALUE_FUNCTION_COUNT)) {
        pLevel->pExpr = createOneExprInfo();
        if (!pLevel->pExpr)
            return false;
        return markExprSameAsContent(pLevel->pExpr, pMatch);
    }
    return setTreeTranText(pLevel, pText, static_cast<uint32_t>(pCur - pText), pMatch);
}

// After the content: blanks, then the line end or a comment.
bool CVorLanguage::endTreeTranLine()
{
    if (endsLineHere())
        return true;
    return retErrAfterOffending("Error content here !");
}
