// Name resolution and level ordering, and the order of the linking steps.
//
// While the syntax file is read, definitions may name objects defined further
// down, so names are stored unresolved. Once the whole text is read, every
// name is resolved here, the pattern texts are folded to upper case once when
// the file is case-insensitive (the matcher then folds only the code), and
// the '+' alternatives of every tree are put into the order they are tried.
#include "vorl_language.h"

#include <cstring>

bool CVorLanguage::runLinkingSteps()
{
    if (!(completeAllDefInfo() && orderByCkwflag4TreeLevel() && makeCplTree2Paths() && checkCplTreePaths() &&
          makeTranTree2Paths() && makePathHeadListByType() && markTopStartBytes()))
        return false;
    // An index that cannot grow only makes the look-ups walk the lists.
    syncNameIndexes();
    return resolveContentObjects() && markPathFirstBytes() && markTopPassBytes() && markRowMateTrees();
}

// The matcher tries a named object at every place it may begin; finding it
// by its name each time cost more than a step that fails at once. Names are
// resolved here, after every reordering of the lines.
bool CVorLanguage::resolveContentObjects()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        for (stTreeCplLevel* pLevel = pTree->pCplLevels; pLevel; pLevel = pLevel->pNext) {
            const char* p = pLevel->pContent;
            uint32_t n = pLevel->iContentLen;
            switch (pLevel->cContentKind) {
            case VORL_KIND_TREE: pLevel->pContentObj = grammar.findTree(p, n); break;
            case VORL_KIND_LINE: pLevel->pContentObj = grammar.findLine(p, n); break;
            case VORL_KIND_STR: pLevel->pContentObj = grammar.findStr(p, n); break;
            default: pLevel->pContentObj = nullptr; break;
            }
        }
    }
    for (stLine* pLine = grammar.pLineList; pLine; pLine = pLine->pNext) {
        for (stLineLevel* pLevel = pLine->pEleList; pLevel; pLevel = pLevel->pNext)
            pLevel->pObj = grammar.findTree(pLevel->pWords->pText, pLevel->pWords->iLen);
        for (stLineLevel* pLevel = pLine->pEleStrList; pLevel; pLevel = pLevel->pNext)
            pLevel->pObj = grammar.findStr(pLevel->pWords->pText, pLevel->pWords->iLen);
    }
    return true;
}

void CVorLanguage::convert2Upper(char* p, unsigned iLen)
{
    for (unsigned i = 0; i < iLen; i++)
        if (isSmallLetterChar(p[i]))
            p[i] = static_cast<char>(p[i] - 'a' + 'A');
}

// An element that is a TREE object is matched by the tree itself, which has
// its own translation; the excerpt shows ">>>" and the first piece after it.
bool CVorLanguage::reportTreeEleTran(stLineLevel* pLevel)
{
    const char* szMessage = "Tree object __ELE__ can not have Tran_part !";
    stString* pWord = pLevel->pWords;
    stString* pPiece = pLevel->pTran;
    if (!pPiece->pText)
        return retErrInfoAt(pLevel->iLineNo, pWord->pText, pWord->pText + pWord->iLen, szMessage);
    return retErrInfoAt(pLevel->iLineNo, pPiece->pText - 3, pPiece->pText + pPiece->iLen, szMessage);
}

// Sorts the element levels of one LINE object into the lists of TREE
// elements, STR elements and plain words. Each level goes to the front of its
// new list, so each list ends up in the reverse of the order read. The
// excerpt of a report is exactly the offending word.
bool CVorLanguage::sortEleLevels4Line(stLine* pLine)
{
    stLineLevel* pLevel = pLine->pEleList;
    pLine->pEleList = nullptr;
    while (pLevel) {
        stLineLevel* pFollowing = pLevel->pNext;
        stString* pWord = pLevel->pWords;
        stLineLevel** ppList = &pLine->pEleWordList;
        if (findLineName(pWord->pText, pWord->iLen))
            return retErrInfoAt(pLevel->iLineNo, pWord->pText, pWord->pText + pWord->iLen,
                                "Error : __ELE__ can not be a expression object !");
        if (findAttrGroupName(pWord->pText, pWord->iLen))
            return retErrInfoAt(pLevel->iLineNo, pWord->pText, pWord->pText + pWord->iLen,
                                "Error : __ELE__ can not be a attribute_group object !");
        if (findTreeName(pWord->pText, pWord->iLen)) {
            if (pLevel->pTran)
                return reportTreeEleTran(pLevel);
            ppList = &pLine->pEleList;
        } else if (findStrName(pWord->pText, pWord->iLen)) {
            ppList = &pLine->pEleStrList;
        } else if (grammar.cCaseSensitive == 0) {
            convert2Upper(pWord->pText, pWord->iLen);
        }
        pLevel->pNext = *ppList;
        *ppList = pLevel;
        pLevel = pFollowing;
    }
    return true;
}

// Operator words are matched as they are written; none of them may name an
// object.
bool CVorLanguage::checkOprWords4Levels(stLineLevel* pLevels, const char* szMessage)
{
    for (stLineLevel* pLevel = pLevels; pLevel; pLevel = pLevel->pNext) {
        for (stString* pWord = pLevel->pWords; pWord; pWord = pWord->pNext) {
            if (findLineName(pWord->pText, pWord->iLen) || findTreeName(pWord->pText, pWord->iLen)
                || findStrName(pWord->pText, pWord->iLen) || findAttrGroupName(pWord->pText, pWord->iLen))
                return retErrInfoAt(pLevel->iLineNo, pWord->pText, pWord->pText + pWord->iLen, szMessage);
            if (grammar.cCaseSensitive == 0)
                convert2Upper(pWord->pText, pWord->iLen);
        }
    }
    return true;
}

// The content kind of one C_part line. The keywords are compared over the
// content's own length, as the readers compare them.
char CVorLanguage::getContentKind(stTreeCplLevel* pLevel)
{
    static const char* const KIND_WORDS[] = {"__ANY__", "__\\b__", "__\\t__", "__\\n__", "__BLANK__"};
    for (unsigned i = 0; i < 5; i++)
        if (std::strncmp(KIND_WORDS[i], pLevel->pContent, pLevel->iContentLen) == 0)
            return static_cast<char>(VORL_KIND_ANY + i);
    if (findTreeName(pLevel->pContent, pLevel->iContentLen))
        return VORL_KIND_TREE;
    if (findLineName(pLevel->pContent, pLevel->iContentLen))
        return VORL_KIND_LINE;
    if (findStrName(pLevel->pContent, pLevel->iContentLen))
        return VORL_KIND_STR;
    return VORL_KIND_WORD;
}

bool CVorLanguage::completeAllDefInfo()
{
    for (stLine* pLine = grammar.pLineList; pLine; pLine = pLine->pNext) {
        if (!sortEleLevels4Line(pLine)
            || !checkOprWords4Levels(pLine->pOprList,
                                     "__OPR__ content can not contain str, expression, path or attribute_group object !")
            || !checkOprWords4Levels(pLine->pBefList,
                                     "__BEF__ content can not contain str, expression, path or attribute_group object !")
            || !checkOprWords4Levels(pLine->pAftList,
                                     "__AFT__ content can not contain str, expression, path or attribute_group object !"))
            return false;
    }
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        for (stTreeCplLevel* pLevel = pTree->pCplLevels; pLevel; pLevel = pLevel->pNext) {
            pLevel->cContentKind = getContentKind(pLevel);
            if (pLevel->cContentKind == VORL_KIND_WORD && grammar.cCaseSensitive == 0)
                convert2Upper(pLevel->pContent, pLevel->iContentLen);
        }
    }
    return true;
}

// The order in which alternatives are tried: lower kinds first, among
// constants the longer first, and among equals the one placed later first.
bool CVorLanguage::precedesCplLevel(const stTreeCplLevel* x, const stTreeCplLevel* y)
{
    if (x->cContentKind < y->cContentKind)
        return true;
    if (x->cContentKind != y->cContentKind)
        return false;
    return x->cContentKind != VORL_KIND_WORD || x->iContentLen >= y->iContentLen;
}

// Sorts one run of '+' alternatives, starting at pFirst, in place: the
// contents and what belongs to them move, while the mark columns, the path
// character, the indentation and the function attributes stay with each
// line's position. pAfter receives the line after the run.
bool CVorLanguage::orderPlusRun(stTreeCplLevel* pFirst, stTreeCplLevel*& pAfter)
{
    stTreeCplLevel* pSorted = nullptr;
    stTreeCplLevel* pLevel = pFirst;
    do {
        stTreeCplLevel* pCopy = getTreeCplLevelNode();
        if (!pCopy) {
            warnMallocFailed();
            freeTreeCplLevelList(pSorted);
            return false;
        }
        std::memcpy(pCopy, pLevel, sizeof(*pCopy));
        stTreeCplLevel** ppAt = &pSorted;
        while (*ppAt && !precedesCplLevel(pCopy, *ppAt))
            ppAt = &(*ppAt)->pNext;
        pCopy->pNext = *ppAt;
        *ppAt = pCopy;
        pLevel = pLevel->pNext;
    } while (pLevel && pLevel->cPathChar == '+');
    pAfter = pLevel;

    uint32_t iCanSkip = pFirst->iAttr & VORL_ATTR_CAN_SKIP;
    pLevel = pFirst;
    for (stTreeCplLevel* pCopy = pSorted; pCopy; pCopy = pCopy->pNext, pLevel = pLevel->pNext) {
        pLevel->pContent = pCopy->pContent;
        pLevel->iContentLen = pCopy->iContentLen;
        pLevel->cContentKind = pCopy->cContentKind;
        pLevel->iAttr = pCopy->iAttr | iCanSkip;
        pLevel->pStr = pCopy->pStr;
        pLevel->iLineNo = pCopy->iLineNo;
        pLevel->pOtherName = pCopy->pOtherName;
        pLevel->iOtherNameLen = pCopy->iOtherNameLen;
        pLevel->iPriority = pCopy->iPriority;
    }
    freeTreeCplLevelList(pSorted);
    return true;
}

bool CVorLanguage::orderByCkwflag4TreeLevel()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        stTreeCplLevel* pLevel = pTree->pCplLevels;
        while (pLevel) {
            if (!pLevel->pNext || pLevel->pNext->cPathChar != '+') {
                pLevel = pLevel->pNext;
                continue;
            }
            if (!orderPlusRun(pLevel, pLevel))
                return false;
        }
    }
    return true;
}
