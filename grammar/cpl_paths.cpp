// Compile paths of the trees.
//
// Every mark column of a tree becomes one compile path. While a column is
// walked, pAlt links the starts of its short paths (and the members of a
// column group, in the order they are tried) and each start's pNext chain
// holds its continuation; folding then threads pNext through the whole path.
#include "vorl_language.h"

stPath* CVorLanguage::newCplPathNode(stTreeCplLevel* pLevel)
{
    stPath* pNode = clearedNodeOrWarn(getPathNode());
    if (!pNode)
        return nullptr;
    pNode->pCplLevel = pLevel;
    // Each __ANY__ node gets a number of its own, by which a run keeps what
    // its searches for the end found: the grammar stays as it was loaded.
    if (pLevel->cContentKind == VORL_KIND_ANY)
        pNode->iAnyNo = ++grammar.iAnyNodeCount;
    return pNode;
}

stPath* CVorLanguage::lastOfNextChain(stPath* pNode)
{
    while (pNode->pNext)
        pNode = pNode->pNext;
    return pNode;
}

bool CVorLanguage::isGroupLetter(char cMark)
{
    return cMark == 'I' || cMark == 'J' || cMark == 'M' || cMark == 'P';
}

// A '+' mark: the line is one more start of the short path begun by the
// nearest '1' or 'N' line above. The group's lines get a letter in place of
// their marks, and the new start is put among the others in the order in
// which they are tried.
bool CVorLanguage::addGroupMember(stPathHead* pHead, stPath* pNode, unsigned iCol, stPath* pStart,
                                  stPath*& pGroupStart, char& cToggle1, char& cToggleN)
{
    char* pStartMark = &pStart->pCplLevel->pLine[iCol];
    char* pMark = &pNode->pCplLevel->pLine[iCol];
    if (*pStartMark == '1' || *pStartMark == 'N') {
        char& cToggle = (*pStartMark == '1') ? cToggle1 : cToggleN;
        char cFirst = (*pStartMark == '1') ? 'I' : 'M';
        cToggle = (cToggle != cFirst) ? cFirst : static_cast<char>(cFirst == 'I' ? 'J' : 'P');
        *pStartMark = *pMark = cToggle;
        pGroupStart = pStart;
    } else if (isGroupLetter(*pStartMark) && pGroupStart) {
        *pMark = *pStartMark;
    } else {
        // Like the fault below, this cannot come from lines the tree reader
        // accepted; the excerpt shows the line up to the column concerned.
        return retErrInfoAt(pNode->pCplLevel->iLineNo, pNode->pCplLevel->pLine, pMark + 1, "Something error 4 ???");
    }

    if (precedesCplLevel(pNode->pCplLevel, pGroupStart->pCplLevel)) {
        if (pHead->pCplPath == pGroupStart) {
            pHead->pCplPath = pNode;
        } else {
            stPath* pBefore = pHead->pCplPath;
            while (pBefore->pAlt != pGroupStart)
                pBefore = pBefore->pAlt;
            pBefore->pAlt = pNode;
        }
        pNode->pAlt = pGroupStart;
        pGroupStart = pNode;
        return true;
    }
    stPath* pAt = pGroupStart;
    while (pAt->pAlt && !precedesCplLevel(pNode->pCplLevel, pAt->pAlt->pCplLevel))
        pAt = pAt->pAlt;
    pNode->pAlt = pAt->pAlt;
    pAt->pAlt = pNode;
    return true;
}

// Places the node of one C_part line of column iCol into the path being
// built, by its path character and its mark. The two faults cannot come from
// lines the tree reader accepted; the excerpt shows the line up to the column.
bool CVorLanguage::placeCplLevel(stPathHead* pHead, stTreeCplLevel* pLevel, unsigned iCol,
                                 stPathCursors& cursors)
{
    stPath* pNode = newCplPathNode(pLevel);
    if (!pNode)
        return false;
    char c = pLevel->cPathChar;
    if (c == '+') {
        cursors.pChainEnd->pNext = pNode;
        cursors.pChainEnd = pNode;
        return true;
    }
    if (c != '|' && c != '/' && c != '\\')
        return retErrInfoAt(pLevel->iLineNo, pLevel->pLine, pLevel->pLine + iCol + 1, "Something error 5 ???");
    cursors.pChainEnd = lastOfNextChain(cursors.pChainEnd);
    char m = pLevel->pLine[iCol];
    if (m == '1' || m == 'N' || m == 'e' || m == 'E') {
        stPath* pLast = cursors.pStart;
        while (pLast->pAlt)
            pLast = pLast->pAlt;
        pLast->pAlt = pNode;
        cursors.pStart = cursors.pChainEnd = pNode;
        return true;
    }
    if (m == ' ') {
        cursors.pChainEnd->pNext = pNode;
        cursors.pChainEnd = pNode;
        return true;
    }
    if (m != '+')
        return retErrInfoAt(pLevel->iLineNo, pLevel->pLine, pLevel->pLine + iCol + 1, "Something error 4 ???");
    if (!addGroupMember(pHead, pNode, iCol, cursors.pStart, cursors.pGroupStart, cursors.cToggle1,
                        cursors.cToggleN))
        return false;
    cursors.pChainEnd = pNode;
    return true;
}

// Threads pNext through the whole path: the end of each start's chain (of
// every member's chain, for a column group) leads to the next start. After
// folding, pAlt only links the members of column groups.
bool CVorLanguage::foldCplPath(stPath* pFirst, unsigned iCol)
{
    stPath* x = pFirst;
    while (x && x->pAlt) {
        stPath* y = x->pAlt;
        char cMark = x->pCplLevel->pLine[iCol];
        if (isGroupLetter(cMark)) {
            while (y && y->pCplLevel->pLine[iCol] == cMark)
                y = y->pAlt;
            if (!y)
                break;
            while (x->pAlt != y) {
                lastOfNextChain(x)->pNext = y;
                x = x->pAlt;
            }
        }
        lastOfNextChain(x)->pNext = y;
        x->pAlt = nullptr;
        x = y;
    }
    return true;
}

// Builds the unfolded path of one column of one tree; pHead stays null when
// no line of the column has '1' or 'N'. The lines above the first such line
// do not belong to the path.
bool CVorLanguage::buildCplPath4Column(stTree* pTree, unsigned iCol, stPathHead*& pHead)
{
    pHead = nullptr;
    stTreeCplLevel* pLevel = pTree->pCplLevels;
    while (pLevel && pLevel->pLine[iCol] != '1' && pLevel->pLine[iCol] != 'N')
        pLevel = pLevel->pNext;
    if (!pLevel)
        return true;
    pHead = clearedNodeOrWarn(getPathHeadNode());
    if (!pHead)
        return false;
    pHead->pTree = pTree;
    pHead->iPathNo = iCol + 1;
    pHead->pNext = grammar.pPathHeadList;
    grammar.pPathHeadList = pHead;
    pHead->pCplPath = newCplPathNode(pLevel);
    if (!pHead->pCplPath)
        return false;

    stPathCursors cursors = {pHead->pCplPath, pHead->pCplPath, nullptr, ' ', ' '};
    pLevel = pLevel->pNext;
    while (pLevel) {
        if (pLevel->pLine[iCol] == '0') {
            // The '+' alternatives of a line left out of the path go with it.
            do
                pLevel = pLevel->pNext;
            while (pLevel && pLevel->cPathChar == '+');
            continue;
        }
        if (!placeCplLevel(pHead, pLevel, iCol, cursors))
            return false;
        pLevel = pLevel->pNext;
    }
    return true;
}

bool CVorLanguage::makeCplPath4Column(stTree* pTree, unsigned iCol)
{
    stPathHead* pHead = nullptr;
    if (!buildCplPath4Column(pTree, iCol, pHead))
        return false;
    return !pHead || foldCplPath(pHead->pCplPath, iCol);
}

namespace {

// Merges two sorted runs, a's records before b's among equals.
stPathHead* mergeHeads(stPathHead* a, stPathHead* b)
{
    stPathHead* pOut = nullptr;
    stPathHead** ppTail = &pOut;
    while (a && b) {
        stPathHead*& pTake = CVorLanguage::precedesCplLevel(a->pCplPath->pCplLevel, b->pCplPath->pCplLevel) ? a : b;
        *ppTail = pTake;
        ppTail = &pTake->pNext;
        pTake = pTake->pNext;
    }
    *ppTail = a ? a : b;
    return pOut;
}

// A stable merge sort without recursion or memory: bin i holds a sorted run
// of 2^i heads, all taken before the heads of the lower bins.
stPathHead* stableSortHeads(stPathHead* pList)
{
    stPathHead* bins[64] = {};
    while (pList) {
        stPathHead* pRun = pList;
        pList = pList->pNext;
        pRun->pNext = nullptr;
        unsigned i = 0;
        for (; i < 63 && bins[i]; i++) {
            pRun = mergeHeads(bins[i], pRun);
            bins[i] = nullptr;
        }
        bins[i] = bins[i] ? mergeHeads(bins[i], pRun) : pRun;
    }
    stPathHead* pOut = nullptr;
    for (stPathHead* pBin : bins)
        if (pBin)
            pOut = pOut ? mergeHeads(pBin, pOut) : pBin;
    return pOut;
}

}  // namespace

// Rebuilds the head list in the order in which paths are tried: by the first
// line of each path, equal ones keeping the order in which they were made.
// The list holds the newest head first, so that order is the stable order of
// the reversed list.
bool CVorLanguage::sortPathHeads()
{
    grammar.pPathHeadList = stableSortHeads(reverseList(grammar.pPathHeadList));
    return indexPathHeads();
}

// Chains each tree's heads in list order and indexes them by tree name and
// column. Without memory for the index the look-ups walk the list instead.
bool CVorLanguage::indexPathHeads()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext)
        pTree->pFirstHead = nullptr;
    grammar.pPathHeadList = reverseList(grammar.pPathHeadList);
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext) {
        pHead->pNextOfTree = pHead->pTree->pFirstHead;
        pHead->pTree->pFirstHead = pHead;
    }
    grammar.pPathHeadList = reverseList(grammar.pPathHeadList);

    clearNameIndex(grammar.headIndex);
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext)
        if (!putNameIndex(grammar.headIndex, pHead->pTree->pName, pHead->pTree->iNameLen, pHead->iPathNo, pHead)) {
            clearNameIndex(grammar.headIndex);
            return true;
        }
    grammar.headIndex.pSynced = grammar.pPathHeadList;
    return true;
}

bool CVorLanguage::makeCplTree2Paths()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext)
        for (unsigned iCol = 0; iCol < pTree->iColumns; iCol++)
            if (!makeCplPath4Column(pTree, iCol))
                return false;
    return sortPathHeads();
}
