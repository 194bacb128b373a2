// Translation parts of LINE levels, cut into plain pieces and operand markers.
#include "vorl_language.h"

#include <cstring>

namespace {

// Diagnostics of a translation part show the eight characters before the
// place of the fault.
const unsigned TRAN_CONTEXT = 8;

// Slots of the names searched in a translation text, in the order they are
// tried: left operand, right operand, element word.
const unsigned NAME_LEFT = 0;
const unsigned NAME_RIGHT = 1;
const unsigned NAME_ELEMENT = 2;
const char MARKS[] = {'L', 'R', 'E'};

char* skipSpaceTab(char* p)
{
    while (CVorLanguage::isSpaceTabChar(*p))
        p++;
    return p;
}

// Compares byte by byte, so that a name is never read past the zero bytes
// that end the text: no name holds a zero byte, so the first one stops it.
bool nameAt(const char* p, const char* pName, unsigned iLen)
{
    if (!pName || iLen == 0)
        return false;
    for (unsigned i = 0; i < iLen; i++)
        if (p[i] != pName[i])
            return false;
    return true;
}

}  // namespace

bool CVorLanguage::isLineTranTextEnd(const char* p)
{
    return *p == '\r' || *p == '\n' || *p == 0 || isSynCommentMark(p);
}

// Faults are reported on the line of the level, named explicitly because for
// operator levels that line has already been consumed.
bool CVorLanguage::readTranPartOfLineLevel(char* pText, stLineLevel* pLevel, char cKind)
{
    const char* pNames[3] = {"__LEFT__", "__RIGHT__", nullptr};
    unsigned iLens[3] = {8, 9, 0};
    if (cKind == 'E' && pLevel->pWords) {
        pNames[NAME_ELEMENT] = pLevel->pWords->pText;
        iLens[NAME_ELEMENT] = pLevel->pWords->iLen;
    }
    char* p = pText;
    if (startsWith(p, "<<<")) {
        if (!readLineTranNames(p, pLevel, pNames, iLens))
            return false;
    } else if (!startsWith(p, ">>>")) {
        return retErrInfoAt(pLevel->iLineNo, pText - TRAN_CONTEXT, pText + 1,
                            "Miss '<<<' or '>>>' for the tran part !");
    }
    p += 3;
    pLevel->pTran = newLineTextNode(p, 0);
    if (!pLevel->pTran)
        return false;
    p = skipSpaceTab(p);
    if (isLineTranTextEnd(p))
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Miss content after '>>>' !");
    return scanLineTranText(p, pLevel, cKind, pNames, iLens);
}

// Reads "<<< left , right" up to the ">>>" that must follow; p is left on
// that ">>>".
bool CVorLanguage::readLineTranNames(char*& p, stLineLevel* pLevel, const char** pNames, unsigned* iLens)
{
    p = skipSpaceTab(p + 3);
    char* pLeft = p;
    while (isLetterChar(*p))
        p++;
    if (p == pLeft)
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Miss left param after '<<<' !");
    unsigned iLeftLen = static_cast<unsigned>(p - pLeft);
    p = skipSpaceTab(p);
    if (*p != ',')
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Miss ',' here !");
    p = skipSpaceTab(p + 1);
    char* pRight = p;
    while (isLetterChar(*p))
        p++;
    if (p == pRight)
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Miss right param after ',' !");
    unsigned iRightLen = static_cast<unsigned>(p - pRight);
    if (iLeftLen == iRightLen && std::memcmp(pLeft, pRight, iLeftLen) == 0)
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Left and Right param can not be the some !");
    p = skipSpaceTab(p);
    if (!startsWith(p, ">>>"))
        return retErrInfoAt(pLevel->iLineNo, p - TRAN_CONTEXT, p, "Miss '>>>' here !");
    pNames[NAME_LEFT] = pLeft;
    iLens[NAME_LEFT] = iLeftLen;
    pNames[NAME_RIGHT] = pRight;
    iLens[NAME_RIGHT] = iRightLen;
    return true;
}

char CVorLanguage::matchLineTranMarker(const char* p, const char** pNames, const unsigned* iLens, unsigned& iLen)
{
    for (unsigned i = NAME_LEFT; i <= NAME_ELEMENT; i++) {
        if (nameAt(p, pNames[i], iLens[i])) {
            iLen = iLens[i];
            return MARKS[i];
        }
    }
    return 0;
}

bool CVorLanguage::checkLineTranMarker(char cMark, char cKind, char* pName, unsigned iLen, stLineLevel* pLevel)
{
    char* pEnd = pName + iLen;
    if (cMark == 'L' && cKind == 'B')
        return retErrInfoAt(pLevel->iLineNo, pName - TRAN_CONTEXT, pEnd,
                            "Tran_part of '__BEF__' can not have left param !");
    if (cMark == 'R' && cKind == 'A')
        return retErrInfoAt(pLevel->iLineNo, pName - TRAN_CONTEXT, pEnd,
                            "Tran_part of '__AFT__' can not have right param !");
    if (cKind == 'E' && cMark == 'L')
        return retErrInfoAt(pLevel->iLineNo, pName - TRAN_CONTEXT - iLen, pEnd,
                            "Tran_part of '__ELE__' can not have left param !");
    if (cKind == 'E' && cMark == 'R')
        return retErrInfoAt(pLevel->iLineNo, pName - TRAN_CONTEXT - iLen, pEnd,
                            "Tran_part of '__ELE__' can not have right param !");
    return true;
}

// Cuts the text into plain pieces and markers. The current piece is always
// the last node of the chain; a plain piece of length 0 is reused for the
// next marker or dropped at the end, so no plain piece is ever empty.
bool CVorLanguage::scanLineTranText(char* p, stLineLevel* pLevel, char cKind, const char** pNames,
                                    const unsigned* iLens)
{
    stString* pPiece = pLevel->pTran;
    stString* pPrev = nullptr;
    while (!isLineTranTextEnd(p)) {
        unsigned iNameLen = 0;
        char cMark = matchLineTranMarker(p, pNames, iLens, iNameLen);
        if (!cMark) {
            p++;
            continue;
        }
        pPiece->iLen = static_cast<uint32_t>(p - pPiece->pText);
        if (pPiece->iLen > 0) {
            pPrev = pPiece;
            pPiece = pPiece->pNext = newLineTextNode(nullptr, 0);
            if (!pPiece)
                return false;
        }
        pPiece->pText = nullptr;
        pPiece->cType = cMark;
        if (!checkLineTranMarker(cMark, cKind, p, iNameLen, pLevel))
            return false;
        p += iNameLen;
        pPrev = pPiece;
        pPiece = pPiece->pNext = newLineTextNode(p, 0);
        if (!pPiece)
            return false;
    }
    pPiece->iLen = static_cast<uint32_t>(p - pPiece->pText);
    if (pPiece->iLen == 0 && pPrev) {
        pPrev->pNext = nullptr;
        freeStringNode(pPiece);
    }
    if (cKind == 'E')
        return endLineTranOfEle(p);
    return true;
}

// An element's translation part is read while its line is: the reading
// position moves past the line end it stopped at, or rests on a comment mark
// for the caller. A carriage return takes the line feed after it along, but
// never a byte that is not one, nor the zero byte that ends the text.
bool CVorLanguage::endLineTranOfEle(char* p)
{
    if (*p == '\r')
        p++;
    pCur = p;
    if (*p == '\n')
        return passSynLineFeed();
    return true;
}
