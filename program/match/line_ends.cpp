// The line ends of the code file as it was. The matcher sees every line end
// as one line feed; run type R must give back the file's own bytes, so the
// line feeds that were something else in the file are noted before the text
// is normalised, and the writer looks them up.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

const uint32_t MARK_OFFSET_BITS = 0x3FFFFFFFu;

uint32_t markOffset(uint32_t iMark)
{
    return iMark & MARK_OFFSET_BITS;
}

// The bytes a line feed of kind iKind was in the file.
const char* lineEndText(uint32_t iKind, uint32_t& iLen)
{
    switch (iKind) {
    case VORL_LINE_END_CRLF: iLen = 2; return "\r\n";
    case VORL_LINE_END_CR: iLen = 1; return "\r";
    case VORL_LINE_END_NONE: iLen = 0; return "";
    default: iLen = 1; return "\n";
    }
}

}  // namespace

bool CVorRun::noteLineEnd(uint32_t iOffset, uint32_t iKind)
{
    if (iLineEndMarkCount == iLineEndMarkCap) {
        uint32_t iCap = iLineEndMarkCap ? iLineEndMarkCap * 2 : 256;
        void* p = std::realloc(pLineEndMarks, static_cast<size_t>(iCap) * sizeof(uint32_t));
        if (!p)
            return warnMallocFailed();
        pLineEndMarks = static_cast<uint32_t*>(p);
        iLineEndMarkCap = iCap;
    }
    pLineEndMarks[iLineEndMarkCount++] = iOffset | (iKind << 30);
    return true;
}

// A carriage return and the line feed after it become one line feed of the
// text, so every such pair moves the later offsets of the text one back.
bool CVorRun::markFileLineEnds(uint32_t iSize, bool& bLfAdded)
{
    const char* pText = szCodeText;
    const char* pZero = static_cast<const char*>(std::memchr(pText, 0, iSize));
    const char* pEnd = pZero ? pZero : pText + iSize;
    uint32_t iDropped = 0;
    for (const char* p = pText; p < pEnd;) {
        const char* pCr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(pEnd - p)));
        if (!pCr)
            break;
        uint32_t iOffset = static_cast<uint32_t>(pCr - pText) - iDropped;
        bool bPair = pCr + 1 < pEnd && pCr[1] == '\n';
        if (!noteLineEnd(iOffset, bPair ? VORL_LINE_END_CRLF : VORL_LINE_END_CR))
            return false;
        iDropped += bPair ? 1 : 0;
        p = pCr + (bPair ? 2 : 1);
    }
    bLfAdded = pEnd == pText || (pEnd[-1] != '\n' && pEnd[-1] != '\r');
    iGivenTextEnd = static_cast<size_t>(pEnd - pText);
    return true;
}

size_t CVorRun::givenTextOffset(const char* p)
{
    uint32_t iOffset = static_cast<uint32_t>(p - szCodeText);
    if (iOffsetMark > 0 && markOffset(pLineEndMarks[iOffsetMark - 1]) >= iOffset) {
        iOffsetMark = 0;
        iOffsetShift = 0;
    }
    for (; iOffsetMark < iLineEndMarkCount && markOffset(pLineEndMarks[iOffsetMark]) < iOffset; iOffsetMark++)
        if ((pLineEndMarks[iOffsetMark] >> 30) == VORL_LINE_END_CRLF)
            iOffsetShift++;
    // The line feed the text got at its end was not in the text given, nor
    // is what follows a zero byte in it.
    size_t iGiven = iOffset + iOffsetShift;
    return iGiven < iGivenTextEnd ? iGiven : iGivenTextEnd;
}

uint32_t CVorRun::firstLineEndMarkFrom(uint32_t iOffset) const
{
    uint32_t iLow = 0;
    uint32_t iHigh = iLineEndMarkCount;
    while (iLow < iHigh) {
        uint32_t iMid = iLow + (iHigh - iLow) / 2;
        if (markOffset(pLineEndMarks[iMid]) < iOffset)
            iLow = iMid + 1;
        else
            iHigh = iMid;
    }
    return iLow;
}

const char* CVorRun::fileLineEndAt(uint32_t iOffset, uint32_t& iLen) const
{
    uint32_t i = firstLineEndMarkFrom(iOffset);
    uint32_t iKind = 0;
    if (i < iLineEndMarkCount && markOffset(pLineEndMarks[i]) == iOffset)
        iKind = pLineEndMarks[i] >> 30;
    return lineEndText(iKind, iLen);
}

bool CVorRun::releaseLineEndMarks()
{
    std::free(pLineEndMarks);
    pLineEndMarks = nullptr;
    iLineEndMarkCount = iLineEndMarkCap = 0;
    pMatchLineEnd = "\n";
    iMatchLineEndLen = 1;
    pMatchLineEndFor = nullptr;
    return true;
}

// Code text is written with the file's own line ends; any other text (a
// translation's words) with the line end of the match it replaces.
bool CVorRun::writeKeepingLineEnds(const char* pText, uint32_t iLen)
{
    bool bCode = pText >= szCodeText && pText < szCodeText + iCodeFileSize + 4;
    const char* pEnd = pText + iLen;
    const char* pFrom = pText;
    if (bCode) {
        uint32_t iOffset = static_cast<uint32_t>(pText - szCodeText);
        for (uint32_t i = firstLineEndMarkFrom(iOffset); i < iLineEndMarkCount; i++) {
            const char* pAt = szCodeText + markOffset(pLineEndMarks[i]);
            if (pAt >= pEnd)
                break;
            uint32_t iEndLen = 0;
            const char* pFileEnd = lineEndText(pLineEndMarks[i] >> 30, iEndLen);
            if (!writePassCode(pFrom, static_cast<uint32_t>(pAt - pFrom)) || !writePassCode(pFileEnd, iEndLen))
                return false;
            pFrom = pAt + 1;
        }
        return writePassCode(pFrom, static_cast<uint32_t>(pEnd - pFrom));
    }
    for (const char* p = pFrom; p < pEnd; p++) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
        if (!p)
            break;
        if (!writePassCode(pFrom, static_cast<uint32_t>(p - pFrom)) ||
            !writePassCode(pMatchLineEnd, iMatchLineEndLen))
            return false;
        pFrom = p + 1;
    }
    return writePassCode(pFrom, static_cast<uint32_t>(pEnd - pFrom));
}

// The line end that ends the first line of a match; where that line has
// none in the file (the last line, without a line feed), the one before.
bool CVorRun::noteMatchLineEnd(const char* pLineStart)
{
    // Matches come in code order, often several on one line, and a line may
    // be the whole file: each line is looked at once.
    if (pLineStart == pMatchLineEndFor)
        return true;
    pMatchLineEndFor = pLineStart;
    pMatchLineEnd = "\n";
    iMatchLineEndLen = 1;
    if (iLineEndMarkCount == 0)
        return true;
    // The text ends with a line feed, and only zero bytes follow it.
    const char* pBufferEnd = szCodeText + iCodeFileSize + 4;
    const char* pLf = static_cast<const char*>(std::memchr(pLineStart, '\n', static_cast<size_t>(pBufferEnd - pLineStart)));
    uint32_t iLen = 1;
    const char* pEnd = pLf ? fileLineEndAt(static_cast<uint32_t>(pLf - szCodeText), iLen) : "";
    if (iLen == 0) {
        const char* pBefore = pLineStart > szCodeText ? pLineStart - 1 : nullptr;
        pEnd = pBefore ? fileLineEndAt(static_cast<uint32_t>(pBefore - szCodeText), iLen) : "\n";
        if (!pBefore)
            iLen = 1;
    }
    if (iLen == 0)
        return true;
    pMatchLineEnd = pEnd;
    iMatchLineEndLen = iLen;
    return true;
}
