// Fixed-size node pools: constant-time take and give-back from a free list,
// growth by whole chunks, release of all chunks at once at the end of a run.
#include "vorl_language.h"

#include <cstdlib>

namespace {

// Node slots start right after the chunk header; the header is two pointers,
// so every record type that holds pointers stays aligned.
template <class T>
T* chunkSlots(stPoolChunk* pChunk)
{
    return reinterpret_cast<T*>(pChunk + 1);
}

}  // namespace

// Chains the nodes of a fresh chunk in address order and makes the first one
// the free-list head; the list was empty, so nothing is lost.
template <class T>
static stPoolChunk* newPoolChunk(stPoolChunk* pPrev, unsigned iCount, T*& pFree)
{
    if (iCount == 0)
        return nullptr;
    stPoolChunk* pChunk = static_cast<stPoolChunk*>(
        std::malloc(sizeof(stPoolChunk) + sizeof(T) * static_cast<size_t>(iCount)));
    if (!pChunk)
        return nullptr;
    pChunk->pPrev = pPrev;
    pChunk->pNext = nullptr;
    T* pSlots = chunkSlots<T>(pChunk);
    for (unsigned i = 0; i + 1 < iCount; i++)
        CVorRun::poolLink(&pSlots[i]) = &pSlots[i + 1];
    CVorRun::poolLink(&pSlots[iCount - 1]) = nullptr;
    pFree = pSlots;
    return pChunk;
}

template <class T>
bool CVorRun::initPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit, unsigned iGrow,
                            uint32_t& iInitField, uint32_t& iGrowField)
{
    iInitField = iInit;
    iGrowField = iGrow;
    pNewest = nullptr;
    pFree = nullptr;
    stPoolChunk* pChunk = newPoolChunk<T>(nullptr, iInit, pFree);
    if (!pChunk)
        return false;
    pNewest = pChunk;
    return true;
}

template <class T>
bool CVorRun::addPool(stPoolChunk*& pNewest, T*& pFree, unsigned iCount)
{
    stPoolChunk* pChunk = newPoolChunk<T>(pNewest, iCount, pFree);
    if (!pChunk)
        return false;
    if (pNewest)
        pNewest->pNext = pChunk;
    pNewest = pChunk;
    return true;
}

template <class T>
T* CVorRun::getNode(stPoolChunk*& pNewest, T*& pFree, unsigned iGrow)
{
    if (!pFree && !addPool<T>(pNewest, pFree, iGrow))
        return nullptr;
    T* pNode = pFree;
    pFree = poolLink(pNode);
    return pNode;
}

template <class T>
bool CVorRun::freeNode(T*& pNode, T*& pFree)
{
    if (pNode) {
        poolLink(pNode) = pFree;
        pFree = pNode;
    }
    pNode = nullptr;
    return true;
}

template <class T>
bool CVorRun::freeList(T*& pFirst, T*& pFree)
{
    if (pFirst) {
        T* pLast = pFirst;
        while (poolLink(pLast))
            pLast = poolLink(pLast);
        poolLink(pLast) = pFree;
        pFree = pFirst;
    }
    pFirst = nullptr;
    return true;
}

template <class T>
bool CVorRun::rewindPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit)
{
    if (!pNewest)
        return false;
    while (pNewest->pPrev) {
        stPoolChunk* pPrev = pNewest->pPrev;
        std::free(pNewest);
        pNewest = pPrev;
    }
    pNewest->pNext = nullptr;
    T* pSlots = chunkSlots<T>(pNewest);
    for (unsigned i = 0; i + 1 < iInit; i++)
        poolLink(&pSlots[i]) = &pSlots[i + 1];
    poolLink(&pSlots[iInit - 1]) = nullptr;
    pFree = pSlots;
    return true;
}

bool CVorRun::dropPool(stPoolChunk* pNewest)
{
    while (pNewest) {
        stPoolChunk* pPrev = pNewest->pPrev;
        std::free(pNewest);
        pNewest = pPrev;
    }
    return true;
}

// The six operations of one pooled type, each a thin call of the generic one
// with that type's pool block.
#define VORL_POOL_OPERATIONS(Class, Name, Type, block)                                        \
    bool Class::init##Name##Pool(unsigned iInit, unsigned iGrow)               \
    {                                                                                  \
        return initPool<Type>(block.pNewest, block.pFree, iInit, iGrow,               \
                              block.iInitCount, block.iGrowCount);                    \
    }                                                                                  \
    bool Class::add##Name##Pool(unsigned iCount)                               \
    {                                                                                  \
        return addPool<Type>(block.pNewest, block.pFree, iCount);                     \
    }                                                                                  \
    bool Class::drop##Name##Pool()                                             \
    {                                                                                  \
        dropPool(block.pNewest);                                                       \
        block = stNodePool<Type>();                                                    \
        return true;                                                                   \
    }                                                                                  \
    Type* Class::get##Name##Node()                                             \
    {                                                                                  \
        return getNode<Type>(block.pNewest, block.pFree, block.iGrowCount);           \
    }                                                                                  \
    bool Class::rewind##Name##Pool()                                                 \
    {                                                                                  \
        return rewindPool<Type>(block.pNewest, block.pFree, block.iInitCount);         \
    }                                                                                  \
    bool Class::free##Name##Node(Type*& p) { return freeNode<Type>(p, block.pFree); } \
    bool Class::free##Name##List(Type*& p) { return freeList<Type>(p, block.pFree); }

// The run's three pools, which the loader uses too before it hands them over.
VORL_POOL_OPERATIONS(CVorRun, String, stString, stringPool)
VORL_POOL_OPERATIONS(CVorRun, Path, stPath, pathPool)
VORL_POOL_OPERATIONS(CVorRun, CompileInfo, stCompileInfo, compileInfoPool)
// The definition records' pools: the grammar's, filled by the loader.
VORL_POOL_OPERATIONS(CVorLanguage, Str, stStr, grammar.strPool)
VORL_POOL_OPERATIONS(CVorLanguage, StrLevel, stStrLevel, grammar.strLevelPool)
VORL_POOL_OPERATIONS(CVorLanguage, Line, stLine, grammar.linePool)
VORL_POOL_OPERATIONS(CVorLanguage, LineLevel, stLineLevel, grammar.lineLevelPool)
VORL_POOL_OPERATIONS(CVorLanguage, Tree, stTree, grammar.treePool)
VORL_POOL_OPERATIONS(CVorLanguage, TreeCplLevel, stTreeCplLevel, grammar.treeCplLevelPool)
VORL_POOL_OPERATIONS(CVorLanguage, TreeTranLevel, stTreeTranLevel, grammar.treeTranLevelPool)
VORL_POOL_OPERATIONS(CVorLanguage, PathHead, stPathHead, grammar.pathHeadPool)

#undef VORL_POOL_OPERATIONS
