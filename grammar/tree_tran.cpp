// Translation parts of TREE objects: the lines after "-----" that say what is
// written for the code each compile-part line matched. This file holds the
// line loop and the mark columns; names, attributes and contents are read in
// tree_tran_items.cpp.
#include "vorl_language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

stTreeTranLevel* CVorLanguage::takeTreeTranLevel(stTree* pTree, stTreeTranLevel*& pLast, char cGroupStart)
{
    stTreeTranLevel* pLevel = clearedNodeOrWarn(getTreeTranLevelNode());
    if (!pLevel)
        return nullptr;
    pLevel->cGroupStart = cGroupStart;
    pLevel->pLine = pCur;
    pLevel->iLineNo = iLineNo;
    if (pLast)
        pLast->pNext = pLevel;
    else
        pTree->pTranLevels = pLevel;
    pLast = pLevel;
    return pLevel;
}

// The first line of a group says which columns the group translates, so its
// marks are checked before anything else; the cursor stays at the line start
// unless a mark is refused.
bool CVorLanguage::checkTreeTranGroupMarks(stTree* pTree, bool bSeparator)
{
    bool bAnyMark = false;
    for (uint32_t j = 0; j < pTree->iColumns; j++) {
        char m = pCur[j];
        bool bAllowed = m == ' ' || m == '1' || m == 'N' || (bSeparator && (m == 'n' || m == '*'));
        if (!bAllowed) {
            pCur += m ? j + 1 : j;
            return retErrInfo(bSeparator ? "Must be '1' or 'N' or 'n' or '*' here !" : "Must be '1' or 'N' here !");
        }
        bAnyMark = bAnyMark || m != ' ';
    }
    if (!bAnyMark) {
        pCur += pTree->iColumns;
        return retErrInfo("Miss '1' or 'N' here !");
    }
    return true;
}

// A "-----" line inside the translation part starts a new group on the line
// that follows it.
bool CVorLanguage::readTreeTranSeparator(stTree* pTree, stTreeTranLevel*& pLast)
{
    passSynLineEnd();
    char* pEnd = nullptr;
    if (isTreeEmptyLineAhead(pEnd))
        return retErrInfo("Miss content after ----- !");
    if (!checkTreeTranGroupMarks(pTree, true))
        return false;
    return takeTreeTranLevel(pTree, pLast, 1) != nullptr;
}

// The C_part line of the tree with that other name, from the other-name
// index brought up to the tree's last line; null when there is none.
stTreeCplLevel* CVorLanguage::findCplLevelByOtherName(stTree* pTree, const char* pName, unsigned iLen)
{
    if (!pName || !isOtherNameTaken(pTree, nullptr, pName, iLen))
        return nullptr;
    if (void* pFound = findNameIndex(otherNameIndex, pName, iLen, 0))
        return static_cast<stTreeCplLevel*>(pFound);
    // The index could not grow: the list answers.
    for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
        if (p->pOtherName && isSameName(p->pOtherName, p->iOtherNameLen, pName, iLen))
            return p;
    return nullptr;
}

// Moves the scan of the compile part on over one line: for every column the
// last '1'/'N' seen, and the last line that leaves the column out ('0') or
// takes part in it (any path character but '+').
bool CVorLanguage::advanceTranScan(const stTreeCplLevel* p, uint32_t iColumns)
{
    for (uint32_t j = 0; j < iColumns; j++) {
        char m = p->pLine[j];
        if (m == '1' || m == 'N')
            tranScan.pLastMark[j] = m;
        if (m == '0')
            tranScan.pEvent[j] = '0';
        else if (p->cPathChar != '+')
            tranScan.pEvent[j] = '*';
    }
    tranScan.pNext = p->pNext;
    return true;
}

// Starts the scan at the tree's first line; false after the warning when
// its two column arrays cannot be had.
bool CVorLanguage::restartTranScan(stTree* pTree)
{
    uint32_t iColumns = pTree->iColumns;
    if (tranScan.iCap < iColumns) {
        std::free(tranScan.pLastMark);
        tranScan.pLastMark = static_cast<char*>(std::malloc(static_cast<size_t>(iColumns) * 2));
        if (!tranScan.pLastMark) {
            tranScan = stTranScan();
            warnMallocFailed();
            return false;
        }
        tranScan.iCap = iColumns;
    }
    tranScan.pEvent = tranScan.pLastMark + tranScan.iCap;
    std::memcpy(tranScan.pLastMark, pTree->pCplLevels->pLine, iColumns);
    std::memset(tranScan.pEvent, 0, iColumns);
    tranScan.pTree = pTree;
    tranScan.pNext = pTree->pCplLevels;
    return true;
}

// The compile part walked up to the line with the same other name (all of
// it when there is none), keeping for every column the last '1'/'N' seen
// and, for the columns of the group, whether the compile part leaves the
// column out ('0') or takes part ('*'). The walk goes on from where the last
// line's walk stopped when its line comes later, which is the usual order of
// a translation part, so that a long tree is walked about once.
bool CVorLanguage::findTreeTranMatch(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark,
                                     stTreeCplLevel*& pMatch)
{
    uint32_t iColumns = pTree->iColumns;
    if (pLevel->cGroupStart)
        std::memcpy(pGroup, pLevel->pLine, iColumns);
    pMatch = findCplLevelByOtherName(pTree, pLevel->pOtherName, pLevel->iOtherNameLen);
    // A scan already past the line it must stop at starts again.
    bool bRestart = tranScan.pTree != pTree;
    if (!bRestart && pMatch)
        bRestart = !tranScan.pNext || tranScan.pNext->iLineNo > pMatch->iLineNo;
    if (bRestart && !restartTranScan(pTree))
        return false;
    const stTreeCplLevel* pStop = pMatch ? pMatch->pNext : nullptr;
    while (tranScan.pNext != pStop)
        advanceTranScan(tranScan.pNext, iColumns);
    std::memcpy(pLastMark, tranScan.pLastMark, iColumns);
    for (uint32_t j = 0; j < iColumns; j++)
        if (pGroup[j] != ' ' && tranScan.pEvent[j])
            pGroup[j] = tranScan.pEvent[j];
    if (pMatch)
        return checkTreeTranMarks(pTree, pLevel, pGroup, pLastMark);
    if (pLevel->cBy == 'b')
        return true;
    return retErrInfo("This other name is not defined !");
}

bool CVorLanguage::checkTreeTranMarks(stTree* pTree, stTreeTranLevel* pLevel, const char* pGroup,
                                      const char* pLastMark)
{
    for (uint32_t j = 0; j < pTree->iColumns; j++) {
        if (pGroup[j] == ' ')
            continue;
        char m = pLevel->pLine[j];
        const char* szMessage = nullptr;
        if (pGroup[j] == '0' && m != '0')
            szMessage = "Must be '0' vs '0' with the some other name in T_part and C_part !";
        else if (m != ' ' && m != 'e' && m == '1' && pLastMark[j] != '1' && pLastMark[j] != 'N')
            szMessage = "Must be '1' vs '1'/'N' with the some other name in T_part and C_part !";
        else if (m != ' ' && m != 'e' && m != '1' && m != 'N' && m != '0' && m != '*' && m != 'n')
            szMessage = "Error content here ! 123";
        if (szMessage) {
            pCur = pLevel->pLine + j + 1;
            return retErrInfo(szMessage);
        }
    }
    return true;
}

// Everything of one translation line after the record was taken.
bool CVorLanguage::readTreeTranLine(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark)
{
    // A line shorter than the mark columns is not stepped past its end.
    for (uint32_t j = 0; j < pTree->iColumns && *pCur && *pCur != '\n'; j++)
        pCur++;
    skipSpacesTabs();
    if (*pCur != ':')
        return retErrInfo("Miss ':' here !");
    pCur++;
    skipSpacesTabs();
    if (!readTreeTranName(pLevel))
        return false;
    stTreeCplLevel* pMatch = nullptr;
    if (!findTreeTranMatch(pTree, pLevel, pGroup, pLastMark, pMatch) || !readTreeTranAttrs(pLevel))
        return false;
    char c = *pCur;
    if (c != '|' && c != '/' && c != '\\')
        return retErrInfo("Miss '|', '/' or '\\'  here!");
    pLevel->cPathChar = c;
    pCur++;
    pLevel->pAfterPathChar = pCur;
    while (isSpaceTabChar(*pCur)) {
        pCur++;
        pLevel->iIndent++;
    }
    if (!readTreeTranContent(pLevel, pMatch))
        return false;
    return endTreeTranLine();
}

bool CVorLanguage::readTranPartOfTree(stTree* pTree)
{
    char* pEnd = nullptr;
    if (isTreeEmptyLineAhead(pEnd))
        return retErrInfo("Miss content after ----- !");
    std::string group(pTree->iColumns, ' ');
    std::string lastMark(pTree->iColumns, ' ');
    stTreeTranLevel* pLast = nullptr;
    while (*pCur) {
        if (isSynCommentMark(pCur)) {
            skipSynCommentLine();
            continue;
        }
        stTreeTranLevel* pLevel = nullptr;
        if (!pTree->pTranLevels) {
            if (!checkTreeTranGroupMarks(pTree, false))
                return false;
            pLevel = takeTreeTranLevel(pTree, pLast, 1);
        } else if (startsWith(pCur, "-----")) {
            if (!readTreeTranSeparator(pTree, pLast))
                return false;
            pLevel = pLast;
        } else if (isTreeEmptyLineAhead(pEnd)) {
            // The empty line is left to the caller, which steps onto its
            // line end next.
            pCur = pEnd - 1;
            return true;
        } else {
            pLevel = takeTreeTranLevel(pTree, pLast, 0);
        }
        if (!pLevel || !readTreeTranLine(pTree, pLevel, &group[0], &lastMark[0]))
            return false;
    }
    return true;
}
