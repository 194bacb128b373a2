// Writing the output while the code is still being matched. A top-level
// match whose place in the output is already known is written as soon as
// it is made and its records go back to the pools, so that memory stays
// bounded by the matches that must wait instead of growing with the file:
// in run type R every match, since R keeps code order; in C and T the
// matches of the lowest priority, which come out first and in code order.
//
// Nothing observable changes. The bytes reach the output in the same order
// and through the same buffer; what the output stage prints on standard
// output is held until matching has printed all of its reports; and a run
// that ends in a compile error still leaves an empty output file, which is
// why only an output that can be emptied again is written early.
#include "vorl_run.h"

#include <cstdlib>
#include <utility>

#include <unistd.h>

namespace {

// Nodes of each scratch pool's first chunk, kept from match to match and
// made free again after each: a statement's translation needs fewer, and
// each kept node costs a link at every rewind. A larger match grows the
// pool by chunks of SCRATCH_NODES, given back after it.
const unsigned SCRATCH_FIRST = 64;
const unsigned SCRATCH_NODES = 256;

}  // namespace

// The lowest priority of the trees that make top-level matches.
uint32_t CVorRun::firstOutPriority()
{
    bool bAny = false;
    uint32_t iLowest = 0;
    for (const stTree* t = pGrammar->pTreeList; t; t = t->pNext) {
        if (t->cKind != 'P' || (bAny && t->iPriority >= iLowest))
            continue;
        iLowest = t->iPriority;
        bAny = true;
    }
    return iLowest;
}

// Decided once before matching. The tests set VORL_GATHER_OUTPUT to write
// everything after matching instead, which must give the same bytes.
bool CVorRun::beginStreamedOutput()
{
    bool bWriter = cRunType == 'C' || cRunType == 'T' || cRunType == 'R';
    bool bCanEmpty = szOutTemp || pOutCodeFile || cEditsOnly;
    const char* szGather = std::getenv("VORL_GATHER_OUTPUT");
    cStreamOutput = bWriter && bCanEmpty && !(szGather && *szGather) ? 1 : 0;
    if (!cStreamOutput)
        return true;
    iFirstOutPriority = firstOutPriority();
    cHoldMessages = 1;
    return beginOutput();
}

// Called with the match just made at the front of the root list.
bool CVorRun::streamTopLevelMatch()
{
    if (!cStreamOutput)
        return true;
    stCompileInfo* pHead = pCompileInfoRoot->pNext;
    if (cRunType != 'R' && pHead->pFork->iPriority != iFirstOutPriority)
        return packWaitingMatch();
    // After a failed translation nothing more is written or read.
    if (cOutputStopped)
        return releaseReportedMatch();
    if (!writeAndReleaseMatch())
        cOutputStopped = 1;
    return true;
}

// Writes the match at the front of the root list with the scratch pools in
// place, then takes it off the list and gives its records back, unless the
// key and list store took one of them for later matches to read.
bool CVorRun::writeAndReleaseMatch()
{
    stCompileInfo* pHead = pCompileInfoRoot->pNext;
    if (isPackedMatch(pHead) && !unpackMatch(pHead))
        return false;
    uint32_t iWrites = iStoreWrites;
    beginScratch();
    bool bOk = writeOneMatch(pHead);
    endScratch(iStoreWrites == iWrites);
    if (iStoreWrites == iWrites)
        releaseReportedMatch();
    else
        pCompileInfoRoot->pNext = pHead->pNext;
    return bOk;
}

// Where the output stage prints: standard output, or while matching goes
// on a file that holds it until the output stage.
FILE* CVorRun::msgOut()
{
    if (!cHoldMessages)
        return pMsgSink;
    if (!pHeldMsgs)
        pHeldMsgs = std::tmpfile();
    return pHeldMsgs ? pHeldMsgs : pMsgSink;
}

bool CVorRun::releaseHeldMessages()
{
    cHoldMessages = 0;
    if (!pHeldMsgs)
        return true;
    std::fflush(pMsgSink);
    std::rewind(pHeldMsgs);
    char aBuf[4096];
    size_t n;
    while ((n = std::fread(aBuf, 1, sizeof aBuf, pHeldMsgs)) > 0)
        std::fwrite(aBuf, 1, n, pMsgSink);
    std::fclose(pHeldMsgs);
    pHeldMsgs = nullptr;
    return true;
}

// Matching failed: nothing of the output stage is printed or kept.
bool CVorRun::dropStreamedOutput()
{
    cHoldMessages = 0;
    if (pHeldMsgs)
        std::fclose(pHeldMsgs);
    pHeldMsgs = nullptr;
    if (cStreamOutput && pOutFile) {
        std::fflush(pOutFile);
        if (ftruncate(fileno(pOutFile), 0) != 0)
            cOutWriteFailed = 1;
        std::rewind(pOutFile);
    }
    return releaseOutBlocks();
}

// A labelled text among the output stage's messages, as the debug lines
// print it.
bool CVorRun::printMsgStr(const char* szLabel, const char* pText, unsigned iLen)
{
    FILE* pOut = msgOut();
    std::fprintf(pOut, "%s : ", szLabel);
    if (pText)
        std::fwrite(pText, 1, iLen, pOut);
    std::fprintf(pOut, "\n");
    return true;
}

// The nodes the writer takes while it writes one streamed match (pieces of
// expression translations, copied translation paths, records made for
// values) come from pools of their own, which are emptied once the match
// is written: nothing of them is read afterwards. Once the key and list
// store has taken a record, a later match may read what hangs from it, so
// from then on they are kept until the end of the run.
bool CVorRun::swapScratchPools()
{
    std::swap(stringPool, scratchStringPool);
    std::swap(pathPool, scratchPathPool);
    std::swap(compileInfoPool, scratchCompileInfoPool);
    return true;
}

bool CVorRun::beginScratch()
{
    swapScratchPools();
    cScratchActive = 1;
    // Each pool on its own: one whose first chunk could not be had is
    // tried again, while the others keep theirs.
    if (!stringPool.pNewest)
        initStringPool(SCRATCH_FIRST, SCRATCH_NODES);
    if (!pathPool.pNewest)
        initPathPool(SCRATCH_FIRST, SCRATCH_NODES);
    if (!compileInfoPool.pNewest)
        initCompileInfoPool(SCRATCH_FIRST, SCRATCH_NODES);
    return true;
}

bool CVorRun::endScratch(bool bDone)
{
    swapScratchPools();
    cScratchActive = 0;
    if (!bDone || cScratchKept) {
        cScratchKept = 1;
        pOrphans = nullptr;
        return true;
    }
    releaseOrphans();
    swapScratchPools();
    rewindScratchNow();
    swapScratchPools();
    // The list of expression results held nodes of the pools just emptied.
    pLineTranList = nullptr;
    return true;
}

// While a streamed match is written, the records that the reduction of its
// expressions takes out of their chains are noted (in a scratch node), so
// that they go back to the pools with the rest of the match.
bool CVorRun::noteOrphan(stCompileInfo* pRecord)
{
    if (!cScratchActive || cScratchKept)
        return true;
    stString* pNote = getStringNode();
    if (!pNote)
        return true;
    pNote->pLink = pRecord;
    pNote->pNext = pOrphans;
    pOrphans = pNote;
    return true;
}

// With the usual pools in place; the notes themselves go with the scratch.
bool CVorRun::releaseOrphans()
{
    for (stString* p = pOrphans; p; p = p->pNext) {
        stCompileInfo* pRecord = static_cast<stCompileInfo*>(p->pLink);
        pRecord->pNext = nullptr;
        releaseCompileInfoChain(pRecord);
    }
    pOrphans = nullptr;
    return true;
}

// With the scratch pools in place of the usual ones: every node is free
// again, and the first chunk of each is kept for the next match, so that
// writing a match does not allocate.
bool CVorRun::rewindScratchNow()
{
    rewindStringPool();
    rewindPathPool();
    rewindCompileInfoPool();
    return true;
}

// A node that outlives the match being written (an output block's node)
// comes from the usual pool also while the scratch pools are in place.
stString* CVorRun::getKeptStringNode()
{
    if (!cScratchActive)
        return getStringNode();
    swapScratchPools();
    stString* pNode = getStringNode();
    swapScratchPools();
    return pNode;
}

// A node that did not come from the scratch pools goes back to the usual
// pool, not to a scratch pool that is emptied after the match.
bool CVorRun::freeKeptStringNode(stString*& pNode)
{
    if (!cScratchActive)
        return freeStringNode(pNode);
    swapScratchPools();
    freeStringNode(pNode);
    return swapScratchPools();
}
