// Matches that must wait for the end of the file before they are written
// (C and T, priorities above the lowest) are kept packed: their records
// are written into a byte string and go back to the pools, and they are
// made again, field for field, just before the match is written.
//
// A record is 128 bytes, and a match holds one for every step and every
// element of its expressions, so a file whose matches all wait would need
// some 90 times its size. Packed, consecutive records differ in a few
// fields by small amounts (code positions move on, names repeat), so each
// record keeps a mask of the fields that changed and the differences as
// variable-length numbers, and the links between records become distances
// between their places in the string. The match's head and holder stay
// records: the list and the ordering by priority read them.
//
// The records of a match form a tree through their fork and next links,
// as their release assumes too. A match whose records hold what packing
// does not expect (a previous element outside the match, comments where
// none are kept) stays unpacked: packing only saves memory, it never
// changes what is written.
#include "vorl_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// A record as words: its pointers, then its 32-bit fields with the letters.
struct stPackWords {
    uint64_t aPtr[11];
    uint32_t aU32[10];
};

// What the next record of one side is compared with: the previous record's
// words, and for each pointer the value it had before that. A field that
// takes turns between two kinds of value (a position in the code and a
// name in the grammar, or null) then costs a byte or two, not eight.
struct stPackSide {
    stPackWords last;
    uint64_t    aAlt[11];
};

namespace {

// Pointer fields and 32-bit fields of a record, in layout order.
const unsigned PACK_PTR_WORDS = 11;
const unsigned PACK_U32_WORDS = 10;
const size_t   PACK_CHUNK_SIZE = 1 << 20;
// Set in the mask of a line-side record. The two sides are each compared
// with the previous record of their own side: their names and grammar
// objects repeat within a side, not across.
const uint32_t PACK_LINE_SIDE = 1u << 23;

static_assert(sizeof(stPackWords) == sizeof(stCompileInfo) && sizeof(stCompileInfo) == PACK_PTR_WORDS * 8 + PACK_U32_WORDS * 4,
              "a record is read as its pointer words followed by its 32-bit words");
// The last 32-bit word holds the letters: a change there is written as the
// bits that changed.
const unsigned PACK_LETTERS = PACK_U32_WORDS - 1;
static_assert(offsetof(stCompileInfo, cType) == PACK_PTR_WORDS * 8 + PACK_LETTERS * 4, "the letters come last");
static_assert(offsetof(stCompileInfo, pNext) == (PACK_PTR_WORDS - 1) * 8, "the pointers come first");

// A record as its words, with the links left out: they are written apart.
stPackWords wordsOf(const stCompileInfo* p)
{
    stCompileInfo c;
    std::memcpy(static_cast<void*>(&c), p, sizeof c);
    c.pFork = c.pNext = nullptr;
    c.pComment = nullptr;
    if (c.cType == 'E')
        c.pPrevElem = nullptr;
    stPackWords w;
    std::memcpy(w.aPtr, &c, sizeof w.aPtr);
    std::memcpy(w.aU32, reinterpret_cast<const char*>(&c) + sizeof w.aPtr, sizeof w.aU32);
    return w;
}

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

unsigned char* putVarint(unsigned char* p, uint64_t v)
{
    while (v >= 0x80) {
        *p++ = static_cast<unsigned char>(v | 0x80);
        v >>= 7;
    }
    *p++ = static_cast<unsigned char>(v);
    return p;
}

// A link read back: the place of the record it leads to plus one, 0 for none.
uint64_t placeOfLink(uint64_t v, size_t iFrom)
{
    return v ? static_cast<uint64_t>(static_cast<int64_t>(iFrom) + unzigzag(v - 1)) + 1 : 0;
}

const unsigned char* getVarint(const unsigned char* p, uint64_t& v)
{
    v = 0;
    for (unsigned iShift = 0;; iShift += 7) {
        unsigned char b = *p++;
        v |= static_cast<uint64_t>(b & 0x7f) << iShift;
        if (!(b & 0x80))
            return p;
    }
}

// A pointer word that changed: the difference from its previous value or
// from the one before, whichever is nearer, with a bit that says which.
// Code 0 cannot be such a difference (the word changed); it stands before
// the eight bytes of a value too far from both to be told in 63 bits.
unsigned char* putPackPointer(unsigned char* pOut, uint64_t v, uint64_t& iLast, uint64_t& iAlt)
{
    uint64_t a = zigzag(static_cast<int64_t>(v - iLast));
    uint64_t b = zigzag(static_cast<int64_t>(v - iAlt));
    uint64_t c = std::min(a, b);
    if (c >> 63) {
        *pOut++ = 0;
        std::memcpy(pOut, &v, sizeof v);
        pOut += sizeof v;
    } else {
        pOut = putVarint(pOut, a <= b ? a << 1 : (b << 1) | 1);
    }
    iAlt = iLast;
    iLast = v;
    return pOut;
}

const unsigned char* getPackPointer(const unsigned char* p, uint64_t& iLast, uint64_t& iAlt)
{
    uint64_t c, v;
    p = getVarint(p, c);
    if (c == 0) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    } else {
        v = ((c & 1) ? iAlt : iLast) + static_cast<uint64_t>(unzigzag(c >> 1));
    }
    iAlt = iLast;
    iLast = v;
    return p;
}

uint32_t packMask(const stPackWords& w, const stPackWords& prev)
{
    uint32_t iMask = 0;
    for (unsigned k = 0; k < PACK_PTR_WORDS; k++)
        if (w.aPtr[k] != prev.aPtr[k])
            iMask |= 1u << k;
    for (unsigned k = 0; k < PACK_U32_WORDS; k++)
        if (w.aU32[k] != prev.aU32[k])
            iMask |= 1u << (PACK_PTR_WORDS + k);
    return iMask;
}

// Upper bound of the bytes one record takes packed, its comments aside.
const size_t PACK_RECORD_MAX = 3 + PACK_PTR_WORDS * 10 + PACK_U32_WORDS * 5 + 3 * 10 + 10;
// ... and of one kept comment.
const size_t PACK_COMMENT_MAX = 10 + 5 + 1;

// Grows a buffer of the packer to hold n elements.
template <class T>
bool growPackBuffer(T*& pBuf, size_t& iCap, size_t n)
{
    if (n <= iCap)
        return true;
    size_t iNew = std::max(n, iCap * 2 + 64);
    T* p = static_cast<T*>(std::realloc(static_cast<void*>(pBuf), iNew * sizeof(T)));
    if (!p)
        return false;
    pBuf = p;
    iCap = iNew;
    return true;
}

}  // namespace

// Room for one more record in the packer's lists.
bool CVorRun::growPackRecords(size_t n)
{
    return growPackBuffer(pPackRecs, iPackRecsCap, n) && growPackBuffer(pPackLinks, iPackLinksCap, 3 * n);
}

// The records hanging from the holder, in the order they are written: each
// record, then what forks from it, then its successor. Their links are
// noted as places plus one as they are met: a fork is the record that
// follows, a successor gets its place when it is taken off the stack, and a
// line element's previous element is almost always the record before it or
// the one it succeeds; other previous elements are looked up afterwards.
bool CVorRun::collectPackRecords(stCompileInfo* pFirst)
{
    const uint64_t LOOK_UP = UINT64_MAX;
    bool bLookUp = false;
    size_t iStack = 0, i = 0;
    uint64_t iFrom = 0;  // place plus one of the record p succeeds
    for (stCompileInfo* p = pFirst; p || iStack; i++) {
        if (!p) {
            p = const_cast<stCompileInfo*>(pPackStack[--iStack].pRec);
            iFrom = pPackStack[iStack].iPlace + 1;
            pPackLinks[3 * (iFrom - 1) + 1] = i + 1;
        }
        if (!growPackRecords(i + 1))
            return false;
        pPackRecs[i] = p;
        uint64_t* pLink = pPackLinks + 3 * i;
        pLink[0] = p->pFork ? i + 2 : 0;
        pLink[1] = 0;
        pLink[2] = 0;
        if (p->cType == 'E' && p->pPrevElem) {
            if (i > 0 && p->pPrevElem == pPackRecs[i - 1])
                pLink[2] = i;
            else if (iFrom && p->pPrevElem == pPackRecs[iFrom - 1])
                pLink[2] = iFrom;
            else
                pLink[2] = LOOK_UP, bLookUp = true;
        }
        if (p->pNext) {
            if (!growPackBuffer(pPackStack, iPackStackCap, iStack + 1))
                return false;
            pPackStack[iStack++] = {p->pNext, static_cast<uint32_t>(i)};
        }
        iFrom = 0;
        p = p->pFork;
    }
    iPackCount = i;
    return !bLookUp || lookUpPrevElems(LOOK_UP);
}

// The previous elements not found on the way, by address.
bool CVorRun::lookUpPrevElems(uint64_t iMark)
{
    if (!sortPackIndex())
        return false;
    for (size_t i = 0; i < iPackCount; i++)
        if (pPackLinks[3 * i + 2] == iMark && !packPlaceOf(pPackRecs[i]->pPrevElem, pPackLinks[3 * i + 2]))
            return false;
    return true;
}

// The records' addresses sorted, each with its place, for the previous
// elements to be found by address; should a record turn up twice after
// all, the match stays unpacked.
bool CVorRun::sortPackIndex()
{
    if (!growPackBuffer(pPackIndex, iPackIndexCap, iPackCount))
        return false;
    for (size_t i = 0; i < iPackCount; i++)
        pPackIndex[i] = {pPackRecs[i], static_cast<uint32_t>(i)};
    std::sort(pPackIndex, pPackIndex + iPackCount,
              [](const stPackIndex& a, const stPackIndex& b) { return a.pRec < b.pRec; });
    for (size_t i = 1; i < iPackCount; i++)
        if (pPackIndex[i].pRec == pPackIndex[i - 1].pRec)
            return false;
    return true;
}

// The place of the record p in the match plus one; false when p lies
// outside the match.
bool CVorRun::packPlaceOf(const stCompileInfo* p, uint64_t& iPlace)
{
    const stPackIndex* pBegin = pPackIndex;
    const stPackIndex* pEnd = pPackIndex + iPackCount;
    const stPackIndex* q = std::lower_bound(pBegin, pEnd, p,
                                            [](const stPackIndex& a, const stCompileInfo* b) { return a.pRec < b; });
    if (q == pEnd || q->pRec != p)
        return false;
    iPlace = q->iPlace + 1;
    return true;
}

// Links as the distance from the record's own place, so that the usual
// "next record" costs a byte.
static unsigned char* putPackLink(unsigned char* pOut, uint64_t iPlace, size_t iFrom)
{
    return putVarint(pOut, iPlace ? zigzag(static_cast<int64_t>(iPlace - 1) - static_cast<int64_t>(iFrom)) + 1 : 0);
}

// The comments a step keeps: their count, then each one's text (from the
// step's line start), length and kind.
bool CVorRun::putPackComments(unsigned char*& pOut, const stCompileInfo* p)
{
    uint64_t n = 0;
    for (const stString* c = p->pComment; c; c = c->pNext) {
        if (c->pLink || c->iNum)
            return false;
        n++;
    }
    pOut = putVarint(pOut, n);
    for (const stString* c = p->pComment; c; c = c->pNext) {
        pOut = putVarint(pOut, zigzag(c->pText - p->pLineStart));
        pOut = putVarint(pOut, c->iLen);
        *pOut++ = static_cast<unsigned char>(c->cType);
    }
    return true;
}


// One record: the mask of the words that differ from the previous record's
// of its side, those differences, the links, and a step's comments.
bool CVorRun::putPackRecord(unsigned char*& pOut, size_t i, stPackSide* aSides)
{
    const stCompileInfo* p = pPackRecs[i];
    if (p->cType != 'P' && p->pComment)
        return false;
    bool bLine = p->cType == 'E';
    stPackSide& side = aSides[bLine ? 1 : 0];
    stPackWords w = wordsOf(p);
    uint32_t iMask = packMask(w, side.last) | (bLine ? PACK_LINE_SIDE : 0);
    for (unsigned b = 0; b < 3; b++)
        *pOut++ = static_cast<unsigned char>(iMask >> (8 * b));
    for (unsigned k = 0; k < PACK_PTR_WORDS; k++)
        if (iMask & (1u << k))
            pOut = putPackPointer(pOut, w.aPtr[k], side.last.aPtr[k], side.aAlt[k]);
    for (unsigned k = 0; k < PACK_U32_WORDS; k++) {
        if (!(iMask & (1u << (PACK_PTR_WORDS + k))))
            continue;
        uint32_t d = w.aU32[k] - side.last.aU32[k];
        pOut = putVarint(pOut, k == PACK_LETTERS ? w.aU32[k] ^ side.last.aU32[k] : zigzag(static_cast<int32_t>(d)));
        side.last.aU32[k] = w.aU32[k];
    }
    const uint64_t* pLink = pPackLinks + 3 * i;
    pOut = putPackLink(pOut, pLink[0], i);
    pOut = putPackLink(pOut, pLink[1], i);
    if (bLine)
        pOut = putPackLink(pOut, pLink[2], i);
    return p->cType != 'P' || putPackComments(pOut, p);
}

// Room for the packed record i in the packer's byte buffer.
bool CVorRun::reservePackBytes(size_t iUsed, size_t i)
{
    size_t iNeed = iUsed + PACK_RECORD_MAX;
    const stCompileInfo* p = pPackRecs[i];
    if (p->cType == 'P')
        for (const stString* c = p->pComment; c; c = c->pNext)
            iNeed += PACK_COMMENT_MAX;
    return growPackBuffer(pPackBytes, iPackBytesCap, iNeed);
}

// The packed match in the packer's byte buffer; its length in iLen.
bool CVorRun::packRecords(size_t& iLen)
{
    stPackSide aSides[2] = {};
    size_t iUsed = 0;
    for (size_t i = 0; i < iPackCount; i++) {
        if (!reservePackBytes(iUsed, i))
            return false;
        unsigned char* pOut = pPackBytes + iUsed;
        if (!putPackRecord(pOut, i, aSides))
            return false;
        iUsed = static_cast<size_t>(pOut - pPackBytes);
    }
    iLen = iUsed;
    return true;
}

// A place for n packed bytes that lasts until the end of the run.
unsigned char* CVorRun::keepPackedBytes(const unsigned char* pBytes, size_t n)
{
    if (!pPackChunk || pPackChunk->iCap - pPackChunk->iUsed < n) {
        size_t iCap = std::max(n, PACK_CHUNK_SIZE);
        stPackChunk* pNew = static_cast<stPackChunk*>(std::malloc(sizeof(stPackChunk) + iCap));
        if (!pNew)
            return nullptr;
        pNew->pPrev = pPackChunk;
        pNew->iCap = iCap;
        pNew->iUsed = 0;
        pPackChunk = pNew;
    }
    unsigned char* p = reinterpret_cast<unsigned char*>(pPackChunk + 1) + pPackChunk->iUsed;
    std::memcpy(p, pBytes, n);
    pPackChunk->iUsed += n;
    return p;
}

// The match at the front of the root list waits for the end of the file:
// its records hanging from the holder are packed and released. The holder
// then has no successor and points at the packed bytes.
bool CVorRun::packWaitingMatch()
{
    stCompileInfo* r = pCompileInfoRoot->pNext->pFork;
    if (!r || !r->pNext || r->pVal || r->iValLen || r->cPacked)
        return true;
    size_t iLen = 0;
    if (!collectPackRecords(r->pNext) || !packRecords(iLen) || iLen == 0 || iLen > UINT32_MAX)
        return true;
    unsigned char* pKept = keepPackedBytes(pPackBytes, iLen);
    if (!pKept)
        return true;
    releaseCompileInfoChain(r->pNext);
    r->pNext = nullptr;
    r->pVal = reinterpret_cast<char*>(pKept);
    r->iValLen = static_cast<uint32_t>(iLen);
    r->cPacked = 1;
    return true;
}

bool CVorRun::isPackedMatch(const stCompileInfo* pHead)
{
    const stCompileInfo* r = pHead->pFork;
    return r && r->cPacked;
}

// Reads one record's words and links; its comments are made at once.
const unsigned char* CVorRun::getPackRecord(const unsigned char* p, size_t i, stPackSide* aSides)
{
    uint32_t iMask = p[0] | (p[1] << 8) | (p[2] << 16);
    p += 3;
    stPackSide& side = aSides[(iMask & PACK_LINE_SIDE) ? 1 : 0];
    stPackWords& prev = side.last;
    uint64_t v;
    for (unsigned k = 0; k < PACK_PTR_WORDS; k++)
        if (iMask & (1u << k))
            p = getPackPointer(p, prev.aPtr[k], side.aAlt[k]);
    for (unsigned k = 0; k < PACK_U32_WORDS; k++)
        if (iMask & (1u << (PACK_PTR_WORDS + k))) {
            p = getVarint(p, v);
            if (k == PACK_LETTERS)
                prev.aU32[k] ^= static_cast<uint32_t>(v);
            else
                prev.aU32[k] += static_cast<uint32_t>(unzigzag(v));
        }
    stCompileInfo* r = pPackRecs[i];
    std::memcpy(static_cast<void*>(r), prev.aPtr, sizeof prev.aPtr);
    std::memcpy(reinterpret_cast<char*>(r) + sizeof prev.aPtr, prev.aU32, sizeof prev.aU32);
    uint64_t* pLink = pPackLinks + 3 * i;
    p = getVarint(p, v);
    pLink[0] = placeOfLink(v, i);
    p = getVarint(p, v);
    pLink[1] = placeOfLink(v, i);
    pLink[2] = 0;
    if (r->cType == 'E') {
        p = getVarint(p, v);
        pLink[2] = placeOfLink(v, i);
    }
    return r->cType == 'P' ? getPackComments(p, r) : p;
}

// A step's kept comments, made from the string pool; null when one could
// not be made (those made so far hang from the record and go with it).
const unsigned char* CVorRun::getPackComments(const unsigned char* p, stCompileInfo* r)
{
    uint64_t n, v;
    p = getVarint(p, n);
    stString** ppTail = &r->pComment;
    for (uint64_t k = 0; k < n; k++) {
        stString* c = clearedNode(getStringNode());
        if (!c)
            return nullptr;
        p = getVarint(p, v);
        c->pText = r->pLineStart + unzigzag(v);
        p = getVarint(p, v);
        c->iLen = static_cast<uint32_t>(v);
        c->cType = static_cast<char>(*p++);
        *ppTail = c;
        ppTail = &c->pNext;
    }
    return p;
}

// Makes a record for each one in the packed bytes; the links are kept apart
// until all are made.
bool CVorRun::makePackRecords(const unsigned char* p, const unsigned char* pEnd)
{
    stPackSide aSides[2] = {};
    for (size_t i = 0; p < pEnd; i++) {
        stCompileInfo* r = growPackRecords(i + 1) ? getCompileInfoNode() : nullptr;
        if (!r)
            return false;
        pPackRecs[i] = r;
        iPackCount = i + 1;
        r->pComment = nullptr;
        if (!(p = getPackRecord(p, i, aSides)))
            return false;
    }
    return true;
}

// Makes the records of a packed match again and hangs them from its holder
// as they were. False after the warning when memory is short; the match
// then stays packed.
bool CVorRun::unpackMatch(stCompileInfo* pHead)
{
    stCompileInfo* r = pHead->pFork;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(r->pVal);
    iPackCount = 0;
    if (!makePackRecords(p, p + r->iValLen)) {
        // Unlinked still: each goes back alone, with the comments made for it.
        for (size_t i = 0; i < iPackCount; i++) {
            pPackRecs[i]->pFork = pPackRecs[i]->pNext = nullptr;
            releaseCompileInfoChain(pPackRecs[i]);
        }
        cAllocFailed = 1;
        return warnMallocFailed();
    }
    for (size_t i = 0; i < iPackCount; i++) {
        stCompileInfo* q = pPackRecs[i];
        const uint64_t* pLink = pPackLinks + 3 * i;
        q->pFork = pLink[0] ? pPackRecs[pLink[0] - 1] : nullptr;
        q->pNext = pLink[1] ? pPackRecs[pLink[1] - 1] : nullptr;
        if (q->cType == 'E')
            q->pPrevElem = pLink[2] ? pPackRecs[pLink[2] - 1] : nullptr;
    }
    r->pNext = pPackRecs[0];
    r->pVal = nullptr;
    r->iValLen = 0;
    r->cPacked = 0;
    return true;
}

// The packed bytes and the packer's buffers, once the output is written or
// the run has failed.
bool CVorRun::dropPackedMatches()
{
    while (pPackChunk) {
        stPackChunk* pPrev = pPackChunk->pPrev;
        std::free(pPackChunk);
        pPackChunk = pPrev;
    }
    std::free(pPackRecs);
    std::free(pPackIndex);
    std::free(pPackBytes);
    std::free(pPackLinks);
    std::free(pPackStack);
    pPackStack = nullptr;
    pPackRecs = nullptr;
    pPackIndex = nullptr;
    pPackBytes = nullptr;
    pPackLinks = nullptr;
    iPackRecsCap = iPackIndexCap = iPackBytesCap = iPackLinksCap = iPackStackCap = iPackCount = 0;
    return true;
}
