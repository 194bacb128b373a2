// Two chunked scratch stacks. A popped-out chunk is kept as a spare so that a
// stack that swings around a chunk border does not allocate on every push.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

// Slots begin right after the chunk header, so slot i of a chunk is at sckSlots<T>(pChunk) + i.
template <class T>
T* sckSlots(stSckChunk* pChunk)
{
    return reinterpret_cast<T*>(pChunk + 1);
}

template <class T>
stSckChunk* newSckChunk(stSckChunk* pPrev, unsigned iChunkSize)
{
    // One block holds the header and iChunkSize slots of T; the caller links pPrev->pNext itself,
    // because a new chunk is first only a spare.
    stSckChunk* pChunk = static_cast<stSckChunk*>(
        std::malloc(sizeof(stSckChunk) + sizeof(T) * static_cast<size_t>(iChunkSize)));
    if (!pChunk)
        return nullptr;
    pChunk->pPrev = pPrev;
    pChunk->pNext = nullptr;
    return pChunk;
}

}  // namespace

template <class T>
bool CVorRun::initSck(stSck<T>& sck, unsigned iChunkSize)
{
    // The block is reset first, so a zero size or a failed allocation leaves an empty stack with
    // no chunk.
    sck = stSck<T>();
    if (iChunkSize == 0)
        return false;
    stSckChunk* pChunk = newSckChunk<T>(nullptr, iChunkSize);
    if (!pChunk)
        return false;
    sck.pCurChunk = pChunk;
    sck.pTop = nullptr;
    sck.iChunkSize = iChunkSize;
    sck.iFreeSlots = iChunkSize;
    return true;
}

// Only adds a spare behind the current chunk and does not move onto it; pushSck moves there once
// the current chunk is full.
template <class T>
bool CVorRun::addSck(stSck<T>& sck, unsigned iChunkSize)
{
    // Every chunk of a stack must have the same size, since the slot arithmetic of goBackSck and
    // countUsedSck assumes it.
    if (!sck.pCurChunk || iChunkSize != sck.iChunkSize)
        return false;
    stSckChunk* pChunk = newSckChunk<T>(sck.pCurChunk, iChunkSize);
    if (!pChunk)
        return false;
    // An older spare would be lost behind the new chunk; give it back first.
    if (sck.pCurChunk->pNext)
        std::free(sck.pCurChunk->pNext);
    sck.pCurChunk->pNext = pChunk;
    return true;
}

template <class T>
bool CVorRun::pushSck(stSck<T>& sck)
{
    if (!sck.pCurChunk)
        return false;
    if (sck.iFreeSlots == 0) {
        if (!sck.pCurChunk->pNext && !addSck<T>(sck, sck.iChunkSize))
            return false;
        sck.pCurChunk = sck.pCurChunk->pNext;
        sck.iFreeSlots = sck.iChunkSize;
    }
    // The used count gives the next slot; with chunk size 4 and 4 free slots it is slot 0, and
    // iFreeSlots drops to 3.
    uint32_t iUsed = sck.iChunkSize - sck.iFreeSlots;
    sck.pTop = sckSlots<T>(sck.pCurChunk) + iUsed;
    // A pushed record always starts zeroed, whatever an earlier push left in that slot.
    std::memset(static_cast<void*>(sck.pTop), 0, sizeof(T));
    sck.iFreeSlots--;
    return true;
}

template <class T>
bool CVorRun::popSck(stSck<T>& sck)
{
    // Only the bottom chunk can be current with every slot free, because popping the last record
    // of a higher chunk moves back to the full chunk before it.
    if (!sck.pCurChunk || sck.iFreeSlots >= sck.iChunkSize)
        return true;  // nothing to pop
    sck.iFreeSlots++;
    if (sck.iFreeSlots < sck.iChunkSize) {
        sck.pTop--;
        return true;
    }
    // The emptied chunk stays linked as the previous chunk's pNext and becomes its spare; any
    // spare beyond it is freed so that at most one is kept.
    if (sck.pCurChunk->pNext) {
        std::free(sck.pCurChunk->pNext);
        sck.pCurChunk->pNext = nullptr;
    }
    if (sck.pCurChunk->pPrev) {
        sck.pCurChunk = sck.pCurChunk->pPrev;
        sck.pTop = sckSlots<T>(sck.pCurChunk) + (sck.iChunkSize - 1);
        sck.iFreeSlots = 0;
    } else {
        // On the bottom chunk, an empty stack keeps its chunk with pTop null and every slot free.
        sck.pTop = nullptr;
    }
    return true;
}

template <class T>
T* CVorRun::goBackSck(stSck<T>& sck, unsigned n)
{
    // n counts down from the top, 0 being the top itself; with chunk size 4, two chunks and 3 free
    // slots in the current one, 5 are used, and n = 2 gives d = 1, one step back, slot 2.
    if (n >= countUsedSck(sck.pCurChunk, sck.iChunkSize, sck.iFreeSlots))
        return nullptr;
    uint32_t iInChunk = sck.iChunkSize - sck.iFreeSlots;
    if (n < iInChunk)
        return sckSlots<T>(sck.pCurChunk) + (iInChunk - 1 - n);
    unsigned d = n - iInChunk;
    stSckChunk* pChunk = sck.pCurChunk;
    for (unsigned i = 0; i < d / sck.iChunkSize + 1; i++)
        pChunk = pChunk->pPrev;
    return sckSlots<T>(pChunk) + (sck.iChunkSize - 1 - d % sck.iChunkSize);
}

unsigned CVorRun::countUsedSck(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots)
{
    if (!pCurChunk)
        return 0;
    // Every chunk below the current one is full, so the used count is the chunk count times the
    // size minus the free slots; a spare in pNext is not counted.
    unsigned iChunks = 1;
    for (stSckChunk* p = pCurChunk->pPrev; p; p = p->pPrev)
        iChunks++;
    return iChunks * iChunkSize - iFreeSlots;
}

bool CVorRun::isSckUsed(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots)
{
    if (!pCurChunk)
        return false;
    // Answers without walking the chunk chain, as countUsedSck does.
    return iFreeSlots != iChunkSize || pCurChunk->pPrev != nullptr;
}

bool CVorRun::dropSck(stSckChunk* pCurChunk)
{
    if (!pCurChunk)
        return true;
    // The spare hangs only off the current chunk, so it is freed before walking back through
    // pPrev.
    if (pCurChunk->pNext)
        std::free(pCurChunk->pNext);
    while (pCurChunk) {
        stSckChunk* pPrev = pCurChunk->pPrev;
        std::free(pCurChunk);
        pCurChunk = pPrev;
    }
    return true;
}

// The operations of one stack: the generic ones with that stack's block.
#define VORL_SCK_OPERATIONS(Name, Type, block)                                                 \
    bool CVorRun::init##Name##Sck(unsigned iChunkSize) { return initSck<Type>(block, iChunkSize); } \
    bool CVorRun::add##Name##Sck(unsigned iChunkSize) { return addSck<Type>(block, iChunkSize); }   \
    bool CVorRun::push##Name##Sck() { return pushSck<Type>(block); }                    \
    bool CVorRun::pop##Name##Sck() { return popSck<Type>(block); }                      \
    Type* CVorRun::goBack##Name##Sck(unsigned n) { return goBackSck<Type>(block, n); }  \
    unsigned CVorRun::countUsed##Name##Sck()                                             \
    {                                                                                          \
        return countUsedSck(block.pCurChunk, block.iChunkSize, block.iFreeSlots);             \
    }                                                                                          \
    bool CVorRun::is##Name##SckUsed()                                                    \
    {                                                                                          \
        return isSckUsed(block.pCurChunk, block.iChunkSize, block.iFreeSlots);                \
    }                                                                                          \
    bool CVorRun::drop##Name##Sck()                                                      \
    {                                                                                          \
        dropSck(block.pCurChunk);                                                              \
        block = stSck<Type>();                                                                 \
        return true;                                                                           \
    }

// Each line defines the operations of one of the run's two stacks on its own block.
VORL_SCK_OPERATIONS(Logic, stLogic, logicSck)
VORL_SCK_OPERATIONS(Stack, stStack, stackSck)

#undef VORL_SCK_OPERATIONS
