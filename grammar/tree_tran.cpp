// Translation parts of TREE objects: the lines after "-----" that say what is
// written for the code each compile-part line matched. This file holds the
// line loop and the mark columns; names, attributes and contents are read in
// tree_tran_items.cpp.
#include "vorl_language.h"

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

// Walks the compile part up to the line with the same other name, keeping
// for every column the last '1'/'N' seen and, for the columns of the group,
// whether the compile part leaves the column out ('0') or takes part ('*').
bool CVorLanguage::findTreeTranMatch(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark,
                                     stTreeCplLevel*& pMatch)
{
    uint32_t iColumns = pTree->iColumns;
    std::memcpy(pLastMark, pTree->pCplLevels->pLine, iColumns);
    if (pLevel->cGroupStart)
        std::memcpy(pGroup, pLevel->pLine, iColumns);
    pMatch = nullptr;
    for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext) {
        for (uint32_t j = 0; j < iColumns; j++) {
            char m = p->pLine[j];
            if (m == '1' || m == 'N')
                pLastMark[j] = m;
            if (pGroup[j] != ' ' && m == '0')
                pGroup[j] = '0';
            else if (pGroup[j] != ' ' && p->cPathChar != '+')
                pGroup[j] = '*';
        }
        if (p->pOtherName && p->iOtherNameLen == pLevel->iOtherNameLen &&
            std::memcmp(p->pOtherName, pLevel->pOtherName, pLevel->iOtherNameLen) == 0) {
            pMatch = p;
            break;
        }
    }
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
