// The output writer's driver and its buffer. The listing of run type C is
// written row by row as it is made; the translations of run types T and R
// are gathered in one block that is written out whenever it fills.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

const uint32_t OUT_BLOCK_SIZE = 16384;

}  // namespace

// A string node carrying a new block of iSize bytes, chained behind the
// current block when there is one; null after the warning when memory is
// short.
stString* CVorRun::newOutBlock(uint32_t iSize, uint32_t iFree)
{
    stString* pNode = clearedNodeOrWarn(getKeptStringNode());
    char* pBlock = pNode ? static_cast<char*>(std::malloc(iSize)) : nullptr;
    if (!pBlock) {
        if (pNode) {
            warnMallocFailed();
            freeStringNode(pNode);
        }
        return nullptr;
    }
    pNode->pText = pBlock;
    pNode->iLen = iFree;
    if (pOutBuf)
        pOutBuf->pNext = pNode;
    else
        pOutFirst = pNode;
    pOutBuf = pNode;
    pOutPos = pBlock;
    *pOutPos = 0;
    return pNode;
}

// Where a listing row of at most iEstimate bytes is formatted: a row that
// would not fit a block gets one of its own. Every row goes to the file as
// soon as it is made, so a block that is full, or that held a large row,
// is used again from its start (each is at least a usual block's size).
char* CVorRun::reserveListingRow(uint32_t iEstimate)
{
    if (iEstimate >= OUT_BLOCK_SIZE) {
        if (!newOutBlock(iEstimate + 8, 0))
            return nullptr;
    } else if (iEstimate >= pOutBuf->iLen) {
        pOutPos = pOutBuf->pText;
        pOutBuf->iLen = OUT_BLOCK_SIZE;
    }
    return pOutPos;
}

// The row formatted at pOutPos, up to pEnd, goes to the file at once.
bool CVorRun::finishListingRow(char* pEnd, uint32_t iEstimate)
{
    *pEnd = 0;
    writeOutFile(pOutPos, static_cast<size_t>(pEnd - pOutPos));
    if (pOutBuf->iLen) {
        pOutBuf->iLen -= iEstimate;
        pOutPos = pEnd;
    }
    return true;
}

// A failed write is noted and reported when the output file is closed.
bool CVorRun::flushOutBuf()
{
    return writeOutFile(pOutBuf->pText, static_cast<size_t>(pOutPos - pOutBuf->pText));
}

// Makes room for n more bytes of translation, writing out what the block
// holds when they would not fit; a piece larger than a block gets a block
// of its own size and some.
bool CVorRun::doWithMem4WriteTranResult(uint32_t iLen)
{
    if (static_cast<uint64_t>(iLen) + 4 >= pOutBuf->iLen) {
        flushOutBuf();
        if (iLen >= OUT_BLOCK_SIZE) {
            char* pBlock = static_cast<char*>(std::realloc(pOutBuf->pText, static_cast<size_t>(iLen) + 1024));
            if (!pBlock) {
                warnMallocFailed();
                return false;
            }
            pOutBuf->pText = pBlock;
            pOutBuf->iLen = iLen + 1024;
        } else {
            pOutBuf->iLen = OUT_BLOCK_SIZE;
        }
        pOutPos = pOutBuf->pText;
        *pOutPos = 0;
    }
    pOutBuf->iLen -= iLen;
    return true;
}

// Text of the output; while an edit is made, text of that edit. A run
// that only reports its edits writes no output.
bool CVorRun::writePassCode(const char* pText, uint32_t iLen)
{
    if (cEditCapture)
        return appendEditBytes(pText, iLen);
    if (cEditsOnly)
        return true;
    if (!doWithMem4WriteTranResult(iLen))
        return false;
    std::memcpy(pOutPos, pText, iLen);
    pOutPos += iLen;
    *pOutPos = 0;
    return true;
}

// The root heads after the empty first one come out oldest first: by
// ascending priority, and in code order among equals.
bool CVorRun::reverseRootHeads()
{
    pCompileInfoRoot->pNext = reverseList(pCompileInfoRoot->pNext);
    return true;
}

// The listing rows of one top-level match: a row for the object it begins
// with, the rows of its steps, and the group end row.
bool CVorRun::writeListingOf(stCompileInfo* pHead)
{
    stCompileInfo* r = pHead->pFork;
    if (!r || !r->pNext)
        return true;
    stCompileInfo* q = r->pNext;
    uint32_t iGroup = iGroupNo + 1;
    uint32_t iFirstRow = iRowNo + 1;
    if (stCompileInfo* s = q->pFork) {
        // A match that begins with an object shows that object first.
        const stCompileInfo* pData = s->pNext ? s->pNext : s;
        stRowStart row = rowStart(++iRowNo, pData, iGroup);
        row.pName = r->pObjName;
        row.iNameLen = r->iObjNameLen;
        writeResultList4Tree(row, q->iPathNo, q->pOtherName, q->iOtherNameLen, s->pObjName, s->iObjNameLen);
    }
    go2CompileInfoTree4Cpl(r);
    writeLastResult4Tree(++iRowNo, iGroup, r->pObjName, r->iObjNameLen, iFirstRow);
    return true;
}

// The translation of one top-level match; in run type R the edits it
// makes over the file. Comments met inside its expressions that no line
// feed has taken yet end it.
bool CVorRun::writeTranslationOf(stCompileInfo* pHead)
{
    stCompileInfo* r = pHead->pFork;
    if (!r || !r->pNext)
        return true;
    if (cRunType == 'R')
        return writeEditsOf(r);
    return go2CompileInfoTree4Tran(r) && writeEolComments(nullptr);
}

bool CVorRun::writeOneMatch(stCompileInfo* pHead)
{
    if (cRunType == 'C')
        return writeListingOf(pHead);
    return writeTranslationOf(pHead);
}

// Everything the buffer holds has been written by now.
bool CVorRun::releaseOutBlocks()
{
    for (stString* p = pOutFirst; p;) {
        stString* pNext = p->pNext;
        std::free(p->pText);
        freeStringNode(p);
        p = pNext;
    }
    pOutFirst = pOutBuf = nullptr;
    pOutPos = nullptr;
    std::free(szOutLine);
    szOutLine = nullptr;
    iOutLineLen = iOutLineCap = 0;
    return releaseEditBuf();
}

// The output buffer, made before matching when matches are written as they
// are made, else when the output stage begins.
bool CVorRun::beginOutput()
{
    return pOutBuf || newOutBlock(OUT_BLOCK_SIZE, OUT_BLOCK_SIZE);
}

// Every match not written yet, in output order; run type R keeps the code
// around the matches, so that the whole file comes out with only the
// matches replaced. A failed translation stops the output: what the buffer
// holds then is not written.
bool CVorRun::outputCompileInfo()
{
    releaseHeldMessages();
    if (!beginOutput())
        return false;
    reverseRootHeads();
    bool bOk = !cOutputStopped;
    if (cStreamOutput) {
        // The matches that waited go out one by one like the others.
        while (bOk && pCompileInfoRoot->pNext)
            bOk = writeAndReleaseMatch();
    } else {
        for (stCompileInfo* pHead = pCompileInfoRoot->pNext; bOk && pHead; pHead = pHead->pNext)
            bOk = writeOneMatch(pHead);
    }
    if (bOk && cRunType == 'R')
        writeReplaceRest();
    if (bOk && (cRunType == 'T' || cRunType == 'R'))
        flushOutBuf();
    releaseOutBlocks();
    return bOk;
}
