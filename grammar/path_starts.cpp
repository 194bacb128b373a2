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
    return true;
}

// The bytes the top level passes over without a turn: those that begin no
// match and no comment. The zero byte ends the text. A byte that is not a
// blank is passed over when no top-level path may begin with it; with the
// debug output on, only where no path is tried at all, since every path
// tried is shown.
bool CVorLanguage::markTopPassBytes()
{
    uint32_t aTop[8] = {};
    for (const stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext)
        if (pHead->pTree->cKind == 'P')
            for (unsigned i = 0; i < 8; i++)
                aTop[i] |= pHead->aFirstBytes[i];
    for (unsigned c = 0; c < 256; c++) {
        bool bPathMayBegin = grammar.cDebug || isBlankTabOrLf(static_cast<char>(c)) || hasFirstByte(aTop, c);
        grammar.aTopPassBytes[c] = !grammar.aTopStartBytes[c] || !bPathMayBegin;
    }
    grammar.aTopPassBytes[0] = 0;
    if (grammar.pLineComment && grammar.iLineCommentLen)
        grammar.aTopPassBytes[static_cast<unsigned char>(grammar.pLineComment[0])] = 0;
    if (grammar.pBlockCommentBegin && grammar.iBlockCommentBeginLen)
        grammar.aTopPassBytes[static_cast<unsigned char>(grammar.pBlockCommentBegin[0])] = 0;
    return true;
}

namespace {

void addByte(uint32_t* aBits, unsigned char c)
{
    aBits[c >> 5] |= 1u << (c & 31);
}

// The bytes a STR object's match may begin with: those of its runs up to
// and with the first run that must appear.
void addStrFirstBytes(const stStr* pStr, uint32_t* aBits)
{
    for (const stStrLevel* pLevel = pStr->pLevels; pLevel; pLevel = pLevel->pNext) {
        if (pLevel->iMax) {
            for (unsigned c = 1; c < 128; c++)
                if (pLevel->cChars[c] == 1)
                    addByte(aBits, static_cast<unsigned char>(c));
            if (pLevel->bNonAscii)
                for (unsigned c = 128; c < 256; c++)
                    addByte(aBits, static_cast<unsigned char>(c));
        }
        if (pLevel->iMin)
            return;
    }
}

}  // namespace

// Each path's first bytes, so that the matcher tries a path only where its
// first step may match: a try that fails at once still costs marks and
// records. Where a first step may begin with any byte (an optional step,
// __ANY__, an expression, whose failures are reported, a separator, or
// sub-trees nested too deep or in a loop) the path may begin anywhere.
bool CVorLanguage::markPathFirstBytes()
{
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext) {
        std::memset(pHead->aFirstBytes, 0, sizeof pHead->aFirstBytes);
        if (!addPathFirstBytes(pHead->pCplPath, pHead->iPathNo - 1, pHead->aFirstBytes, 0))
            std::memset(pHead->aFirstBytes, 0xff, sizeof pHead->aFirstBytes);
    }
    return true;
}

bool CVorLanguage::addTreeFirstBytes(const stTree* pTree, uint32_t* aBits, unsigned iDepth)
{
    if (!pTree)
        return false;
    for (const stPathHead* pHead = pTree->pFirstHead; pHead; pHead = pHead->pNextOfTree)
        if (!addPathFirstBytes(pHead->pCplPath, pHead->iPathNo - 1, aBits, iDepth + 1))
            return false;
    return true;
}

// Adds the first bytes of the path that starts at pStart; false when it may
// begin with any byte. A whitespace step adds every blank, tab and line end.
bool CVorLanguage::addPathFirstBytes(const stPath* pStart, unsigned iCol, uint32_t* aBits, unsigned iDepth)
{
    if (iDepth > 16)
        return false;
    for (const stPath* a = pStart; a; a = a->pAlt) {
        for (const stPath* m = a; m && (m == a || isPlusMember(m)); m = m->pNext) {
            const stTreeCplLevel* pLevel = m->pCplLevel;
            if (hasAttr(m, VORL_ATTR_CAN_SKIP) || isSeparatorMark(pathMark(m, iCol)))
                return false;
            switch (pLevel->cContentKind) {
            case VORL_KIND_BLANK1:
            case VORL_KIND_TAB:
            case VORL_KIND_LF:
            case VORL_KIND_BLANK:
                for (unsigned c = 1; c < 256; c++)
                    if (isBlankTabOrLf(static_cast<char>(c)))
                        addByte(aBits, static_cast<unsigned char>(c));
                break;
            case VORL_KIND_WORD: {
                if (pLevel->iContentLen == 0)
                    return false;
                unsigned char c = static_cast<unsigned char>(pLevel->pContent[0]);
                addByte(aBits, c);
                if (grammar.cCaseSensitive != 1 && c >= 'A' && c <= 'Z')
                    addByte(aBits, static_cast<unsigned char>(c - 'A' + 'a'));
                break;
            }
            case VORL_KIND_STR:
                if (!pLevel->pContentObj)
                    return false;
                addStrFirstBytes(static_cast<const stStr*>(pLevel->pContentObj), aBits);
                break;
            case VORL_KIND_TREE:
                if (!addTreeFirstBytes(static_cast<const stTree*>(pLevel->pContentObj), aBits, iDepth))
                    return false;
                break;
            default: return false;
            }
        }
    }
    return true;
}
