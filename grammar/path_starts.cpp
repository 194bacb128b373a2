// Where matching starts: what the grammar says about the first step of
// every path, worked out once when linking ends, since it depends on the
// grammar alone: the first-step lists of all paths and of each tree, and
// the bytes a top-level match can begin with.
#include "vorl_language.h"

#include <cstring>
#include <initializer_list>

// One first-step entry for every member of the first step of every start
// alternative, pushed on the front of the list of the member's kind.
bool CVorLanguage::makePathHeadListByType()
{
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext) {
        for (stPath* pAlt = pHead->pCplPath; pAlt; pAlt = pAlt->pAlt) {
            for (stPath* p = pAlt; p; p = p->pNext) {
                if (p != pAlt && !isPlusMember(p))
                    break;
                stString* pEntry = clearedNodeOrWarn(getStringNode());
                if (!pEntry)
                    return false;
                unsigned iKind = static_cast<unsigned char>(pathKind(p));
                if (iKind < 1 || iKind > 9)
                    iKind = VORL_KIND_WORD;
                pEntry->pText = p->pCplLevel->pContent;
                pEntry->iLen = p->pCplLevel->iContentLen;
                pEntry->pLink = pHead;
                pEntry->pNext = grammar.pPathsByType[iKind - 1];
                grammar.pPathsByType[iKind - 1] = pEntry;
            }
        }
    }
    return makePathStartsByTree();
}

bool CVorLanguage::makePathStartsByTree()
{
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext)
        for (stString*& pList : pTree->pStartsByType)
            pList = nullptr;
    for (unsigned k = 0; k < 9; k++) {
        for (const stString* p = grammar.pPathsByType[k]; p; p = p->pNext) {
            stString* pCopy = clearedNodeOrWarn(getStringNode());
            if (!pCopy)
                return false;
            *pCopy = *p;
            stTree* pTree = static_cast<stPathHead*>(p->pLink)->pTree;
            pCopy->pNext = pTree->pStartsByType[k];
            pTree->pStartsByType[k] = pCopy;
        }
    }
    // The copies were put at the front: turn each list round.
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        for (stString*& pList : pTree->pStartsByType)
            pList = reverseList(pList);
    }
    return true;
}

// Which bytes can begin a top-level match: the first bytes of the words
// that begin a path of a 'P' tree, every byte that is not a blank when such
// a path begins with anything but a word, and the blanks that the blank
// kinds of first step accept. At any other byte the lists would be walked
// in vain.
bool CVorLanguage::markTopStartBytes()
{
    std::memset(grammar.aTopStartBytes, 0, sizeof grammar.aTopStartBytes);
    auto hasTopPath = [](const stString* pList) {
        for (; pList; pList = pList->pNext)
            if (static_cast<const stPathHead*>(pList->pLink)->pTree->cKind == 'P')
                return true;
        return false;
    };
    for (const stString* p = grammar.pPathsByType[VORL_KIND_WORD - 1]; p; p = p->pNext) {
        if (static_cast<const stPathHead*>(p->pLink)->pTree->cKind != 'P')
            continue;
        if (p->iLen == 0) {
            std::memset(grammar.aTopStartBytes, 1, sizeof grammar.aTopStartBytes);
            break;
        }
        unsigned char e = static_cast<unsigned char>(p->pText[0]);
        grammar.aTopStartBytes[e] = 1;
        if (grammar.cCaseSensitive != 1 && e >= 'A' && e <= 'Z')
            grammar.aTopStartBytes[e - 'A' + 'a'] = 1;
    }
    for (char cKind : {VORL_KIND_STR, VORL_KIND_LINE, VORL_KIND_TREE})
        if (hasTopPath(grammar.pPathsByType[cKind - 1]))
            for (unsigned c = 1; c < 256; c++)
                grammar.aTopStartBytes[c] |= !isBlankTabOrLf(static_cast<char>(c));
    const char BLANKS[] = {' ', '\t', '\n'};
    const char BLANK_KINDS[] = {VORL_KIND_BLANK1, VORL_KIND_TAB, VORL_KIND_LF};
    for (unsigned i = 0; i < 3; i++)
        if (hasTopPath(grammar.pPathsByType[BLANK_KINDS[i] - 1]) ||
            hasTopPath(grammar.pPathsByType[VORL_KIND_BLANK - 1]))
            grammar.aTopStartBytes[static_cast<unsigned char>(BLANKS[i])] = 1;
    for (unsigned c = 1; c < 256; c++)
        if (isBlankChar(static_cast<char>(c)) && hasTopPath(grammar.pPathsByType[VORL_KIND_BLANK - 1]))
            grammar.aTopStartBytes[c] = 1;
    return markTopPassBytes();
}

// The bytes the top level passes over without a turn: those that begin no
// match and no comment. The zero byte ends the text.
bool CVorLanguage::markTopPassBytes()
{
    for (unsigned c = 0; c < 256; c++)
        grammar.aTopPassBytes[c] = !grammar.aTopStartBytes[c];
    grammar.aTopPassBytes[0] = 0;
    if (grammar.pLineComment && grammar.iLineCommentLen)
        grammar.aTopPassBytes[static_cast<unsigned char>(grammar.pLineComment[0])] = 0;
    if (grammar.pBlockCommentBegin && grammar.iBlockCommentBeginLen)
        grammar.aTopPassBytes[static_cast<unsigned char>(grammar.pBlockCommentBegin[0])] = 0;
    return true;
}
