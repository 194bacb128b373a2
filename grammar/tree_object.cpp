// TREE objects: statement structures drawn as columns of marks. This file
// holds the line loop of the compile part and the mark columns; the items
// after the marks are read in tree_cpl_items.cpp.
#include "vorl_language.h"

#include <cstring>
#include <string>

bool CVorLanguage::isTreePathChar(char c)
{
    return c == '|' || c == '/' || c == '\\' || c == '+';
}

// True when only blanks, tabs and carriage returns stand before the next line
// feed or the end of the text; pEnd is then that line feed or terminator.
bool CVorLanguage::isTreeEmptyLineAhead(char*& pEnd)
{
    char* p = pCur;
    while (isBlankChar(*p))
        p++;
    pEnd = p;
    return *p == '\n' || *p == 0;
}

stTreeCplLevel* CVorLanguage::takeTreeCplLevel(stTree* pTree, stTreeCplLevel* pLast, unsigned iPathLines)
{
    stTreeCplLevel* pLevel = clearedNodeOrWarn(getTreeCplLevelNode());
    if (!pLevel)
        return nullptr;
    // The marks are read from here; normally the line start, but text left
    // behind a content is read as a line of its own from where it begins.
    pLevel->pLine = pCur;
    pLevel->iLineNo = iLineNo;
    pLevel->iOtherNameLen = iPathLines;
    if (pLast)
        pLast->pNext = pLevel;
    else
        pTree->pCplLevels = pLevel;
    return pLevel;
}

// The run of marks that opens the first path line fixes the number of
// columns of the tree.
bool CVorLanguage::readTreeFirstMarks(stTree* pTree, unsigned iPathLines)
{
    if (*pCur != '0' && *pCur != '1' && *pCur != 'N')
        return retErrInfo(pTree->cKind == 'P' ? "Miss content after __DEF_PATH__ !"
                                               : "Miss content after __DEF_SUB_PATH__ !");
    if (!takeTreeCplLevel(pTree, nullptr, iPathLines))
        return false;
    while (*pCur == '0' || *pCur == '1' || *pCur == 'N') {
        pCur++;
        pTree->iColumns++;
    }
    if (!isSpaceTabChar(*pCur))
        return retErrInfo("Error content in this line !");
    return true;
}

// The marks of a later path line, checked against the running mark of each
// column. A blank under a '0' or under an 'e'/'E' raises a flag that only a
// line with path character '+' may carry.
bool CVorLanguage::readTreeLaterMarks(stTree* pTree, char* pRow, bool& bZero, bool& bEnd)
{
    for (uint32_t j = 0; j < pTree->iColumns; j++) {
        char m = *pCur;
        if (!m)
            return retErrInfo("Error content in this line !");
        pCur++;
        if (m == '1' || m == 'N') {
            pRow[j] = m;
        } else if (m == 'e' || m == 'E') {
            if (pRow[j] != 'N')
                return retErrInfo("Miss 'N' before 'e' or 'E' !");
            pRow[j] = m;
        } else if (m == '+') {
            if (pRow[j] == '0' || pRow[j] == 'e' || pRow[j] == 'E')
                return retErrInfo("Can not be 'e', 'E' or '0' before '+' !");
        } else if (m == ' ') {
            if (pRow[j] == '0')
                bZero = true;
            if (pRow[j] == 'e' || pRow[j] == 'E')
                bEnd = true;
        } else if (m != '0') {
            return retErrInfo("Error content in this line !");
        }
    }
    return true;
}

// Links the finished tree; the list runs newest first.
bool CVorLanguage::endTreeCplPart(stTree* pTree)
{
    pTree->pNext = grammar.pTreeList;
    grammar.pTreeList = pTree;
    return true;
}

// The "-----" line ends the compile part; the translation part starts on the
// line after it, and the tree is complete when that part was read.
bool CVorLanguage::readTreeTranAfterCpl(stTree* pTree)
{
    passSynLineEnd();
    if (!readTranPartOfTree(pTree))
        return false;
    return endTreeCplPart(pTree);
}

bool CVorLanguage::createNewTree(char cKind, unsigned iPriority)
{
    stTree* pTree = clearedNodeOrWarn(getTreeNode());
    if (!pTree)
        return false;
    pTree->cKind = cKind;
    pTree->pName = pToken;
    pTree->iNameLen = iTokenLen;
    pTree->iPriority = iPriority;
    std::string row;  // the running mark of every column
    stTreeCplLevel* pLast = nullptr;
    unsigned iPathLines = 0;
    while (*pCur) {
        if (isSynCommentMark(pCur)) {
            skipSynCommentLine();
            continue;
        }
        iPathLines++;
        if (!pLast) {
            if (!readTreeFirstMarks(pTree, iPathLines))
                return false;
            pLast = pTree->pCplLevels;
            row.assign(pLast->pLine, pTree->iColumns);
            if (!readTreeCplLine(pTree, pLast, nullptr, false, false))
                return false;
            continue;
        }
        if (startsWith(pCur, "-----"))
            return readTreeTranAfterCpl(pTree);
        char* pEnd = nullptr;
        if (isTreeEmptyLineAhead(pEnd)) {
            // The empty line is left to the top level, which steps onto its
            // line end next.
            pCur = pEnd - 1;
            break;
        }
        bool bZero = false;  // a blank under a '0'
        bool bEnd = false;   // a blank under an 'e' or 'E'
        stTreeCplLevel* pPrev = pLast;
        pLast = takeTreeCplLevel(pTree, pLast, iPathLines);
        if (!pLast || !readTreeLaterMarks(pTree, &row[0], bZero, bEnd))
            return false;
        if (!readTreeCplLine(pTree, pLast, pPrev, bZero, bEnd))
            return false;
    }
    return endTreeCplPart(pTree);
}
