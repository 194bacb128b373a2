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
        CVorLanguage::poolLink(&pSlots[i]) = &pSlots[i + 1];
    CVorLanguage::poolLink(&pSlots[iCount - 1]) = nullptr;
    pFree = pSlots;
    return pChunk;
}

template <class T>
bool CVorLanguage::initPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit, unsigned iGrow,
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
bool CVorLanguage::addPool(stPoolChunk*& pNewest, T*& pFree, unsigned iCount)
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
T* CVorLanguage::getNode(stPoolChunk*& pNewest, T*& pFree, unsigned iGrow)
{
    if (!pFree && !addPool<T>(pNewest, pFree, iGrow))
        return nullptr;
    T* pNode = pFree;
    pFree = poolLink(pNode);
    return pNode;
}

template <class T>
bool CVorLanguage::freeNode(T*& pNode, T*& pFree)
{
    if (pNode) {
        poolLink(pNode) = pFree;
        pFree = pNode;
    }
    pNode = nullptr;
    return true;
}

template <class T>
bool CVorLanguage::freeList(T*& pFirst, T*& pFree)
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

bool CVorLanguage::dropPool(stPoolChunk* pNewest)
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
#define VORL_POOL_OPERATIONS(Name, Type, block)                                        \
    bool CVorLanguage::init##Name##Pool(unsigned iInit, unsigned iGrow)               \
    {                                                                                  \
        return initPool<Type>(block.pNewest, block.pFree, iInit, iGrow,               \
                              block.iInitCount, block.iGrowCount);                    \
    }                                                                                  \
    bool CVorLanguage::add##Name##Pool(unsigned iCount)                               \
    {                                                                                  \
        return addPool<Type>(block.pNewest, block.pFree, iCount);                     \
    }                                                                                  \
    bool CVorLanguage::drop##Name##Pool()                                             \
    {                                                                                  \
        dropPool(block.pNewest);                                                       \
        block = stNodePool<Type>();                                                    \
        return true;                                                                   \
    }                                                                                  \
    Type* CVorLanguage::get##Name##Node()                                             \
    {                                                                                  \
        return getNode<Type>(block.pNewest, block.pFree, block.iGrowCount);           \
    }                                                                                  \
    bool CVorLanguage::free##Name##Node(Type*& p) { return freeNode<Type>(p, block.pFree); } \
    bool CVorLanguage::free##Name##List(Type*& p) { return freeList<Type>(p, block.pFree); }

VORL_POOL_OPERATIONS(String, stString, stringPool)
VORL_POOL_OPERATIONS(Str, stStr, strPool)
VORL_POOL_OPERATIONS(StrLevel, stStrLevel, strLevelPool)
VORL_POOL_OPERATIONS(Line, stLine, linePool)
VORL_POOL_OPERATIONS(LineLevel, stLineLevel, lineLevelPool)
VORL_POOL_OPERATIONS(Tree, stTree, treePool)
VORL_POOL_OPERATIONS(TreeCplLevel, stTreeCplLevel, treeCplLevelPool)
VORL_POOL_OPERATIONS(TreeTranLevel, stTreeTranLevel, treeTranLevelPool)
VORL_POOL_OPERATIONS(Path, stPath, pathPool)
VORL_POOL_OPERATIONS(PathHead, stPathHead, pathHeadPool)
VORL_POOL_OPERATIONS(CompileInfo, stCompileInfo, compileInfoPool)

#undef VORL_POOL_OPERATIONS
