// Translation paths of the trees.
//
// Each group of a tree's T_part translates the columns its first line marks;
// the translation path of such a column is the group's lines in file order,
// without the lines marked '0' in that column.
#include "vorl_language.h"

#include <cstring>

stPathHead* CVorLanguage::findPathHead(stTree* pTree, unsigned iPathNo)
{
    if (grammar.pPathHeadList && grammar.headIndex.pSynced == grammar.pPathHeadList)
        return static_cast<stPathHead*>(findNameIndex(grammar.headIndex, pTree->pName, pTree->iNameLen, iPathNo));
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext)
        if (pHead->pTree == pTree && pHead->iPathNo == iPathNo)
            return pHead;
    return nullptr;
}

// The T_part reader accepts no other path characters and, in the columns a
// group translates, no other marks; a line written with by(...) naming no
// C_part line escapes the mark check, so a bad mark is still reported here.
// Reports at a T_part line show it from its start to just after column iCol.
bool CVorLanguage::checkTranLevel(stTreeTranLevel* pLevel, unsigned iCol)
{
    char c = pLevel->cPathChar;
    if (c != '|' && c != '/' && c != '\\' && c != '+')
        return retErrInfoAt(pLevel->iLineNo, pLevel->pLine, pLevel->pLine + iCol + 1, "Something error 7 ???");
    if (!std::strchr("1Nn*e0 ", pLevel->pLine[iCol]) || pLevel->pLine[iCol] == '\0')
        return retErrInfoAt(pLevel->iLineNo, pLevel->pLine, pLevel->pLine + iCol + 1, "Something error 6 ???");
    return true;
}

stPath* CVorLanguage::newTranPathNode(stTreeTranLevel* pLevel)
{
    stPath* pNode = clearedNodeOrWarn(getPathNode());
    if (!pNode)
        return nullptr;
    pNode->pTranLevel = pLevel;
    return pNode;
}

// The translation path of column iCol from the group that begins at pGroup.
// A column without a compile path has no match to translate: such a group is
// refused rather than silently dropped, since it cannot take effect.
bool CVorLanguage::makeTranPath4Column(stTree* pTree, stTreeTranLevel* pGroup, unsigned iCol)
{
    stPathHead* pHead = findPathHead(pTree, iCol + 1);
    if (!pHead)
        return retErrInfoAt(pGroup->iLineNo, pGroup->pLine, pGroup->pLine + iCol + 1,
                            "The transformation path has no compile path here !");
    if (pHead->pTranPath)
        return retErrInfoAt(pGroup->iLineNo, pGroup->pLine, pGroup->pLine + iCol + 1,
                            "The transformation path is redefined here !");
    if (!checkTranLevel(pGroup, iCol))
        return false;
    stPath* pLast = newTranPathNode(pGroup);
    if (!pLast)
        return false;
    pHead->pTranPath = pLast;
    for (stTreeTranLevel* pLevel = pGroup->pNext; pLevel && !pLevel->cGroupStart; pLevel = pLevel->pNext) {
        if (!checkTranLevel(pLevel, iCol))
            return false;
        if (pLevel->pLine[iCol] == '0')
            continue;
        pLast->pNext = newTranPathNode(pLevel);
        if (!pLast->pNext)
            return false;
        pLast = pLast->pNext;
    }
    return true;
}

bool CVorLanguage::makeTranTree2Paths()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        for (stTreeTranLevel* pGroup = pTree->pTranLevels; pGroup;) {
            for (unsigned iCol = 0; iCol < pTree->iColumns; iCol++)
                if (pGroup->pLine[iCol] != ' ' && !makeTranPath4Column(pTree, pGroup, iCol))
                    return false;
            do
                pGroup = pGroup->pNext;
            while (pGroup && !pGroup->cGroupStart);
        }
    }
    return true;
}

// The writer looks for the row mates of every translation line of every
// match; a tree without '+' lines and M or P marks has none.
bool CVorLanguage::markRowMateTrees()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        pTree->cRowMates = 0;
        for (const stTreeCplLevel* l = pTree->pCplLevels; l && !pTree->cRowMates; l = l->pNext) {
            bool bMP = std::memchr(l->pLine, 'M', pTree->iColumns) || std::memchr(l->pLine, 'P', pTree->iColumns);
            pTree->cRowMates = l->cPathChar == '+' || bMP;
        }
    }
    return true;
}
