// The loaded grammar's own operations: the look-ups every run makes, which
// only read it, and its release.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

template <class T>
const T* findDefInList(const T* pList, const char* pName, unsigned iLen)
{
    for (const T* p = pList; p; p = p->pNext)
        if (p->iNameLen == iLen && std::memcmp(p->pName, pName, iLen) == 0)
            return p;
    return nullptr;
}

// An index answers once loading brought it up to date with its list; else
// (loading could not grow it) the list walk gives the same answer.
template <class T>
const T* findDef(const stNameIndex& idx, const T* pList, const char* pName, unsigned iLen)
{
    if (idx.pSynced == pList)
        return static_cast<const T*>(CVorRun::findNameIndex(idx, pName, iLen, 0));
    return findDefInList(pList, pName, iLen);
}

}  // namespace

const stStr* CVorGrammar::findStr(const char* pName, unsigned iLen) const
{
    return findDef(strIndex, pStrList, pName, iLen);
}

const stLine* CVorGrammar::findLine(const char* pName, unsigned iLen) const
{
    return findDef(lineIndex, pLineList, pName, iLen);
}

const stTree* CVorGrammar::findTree(const char* pName, unsigned iLen) const
{
    return findDef(treeIndex, pTreeList, pName, iLen);
}

bool CVorGrammar::release()
{
    CVorRun::clearNameIndex(strIndex);
    CVorRun::clearNameIndex(lineIndex);
    CVorRun::clearNameIndex(treeIndex);
    CVorRun::clearNameIndex(headIndex);
    CVorRun::dropPool(stringPool.pNewest);
    CVorRun::dropPool(strPool.pNewest);
    CVorRun::dropPool(strLevelPool.pNewest);
    CVorRun::dropPool(linePool.pNewest);
    CVorRun::dropPool(lineLevelPool.pNewest);
    CVorRun::dropPool(treePool.pNewest);
    CVorRun::dropPool(treeCplLevelPool.pNewest);
    CVorRun::dropPool(treeTranLevelPool.pNewest);
    CVorRun::dropPool(pathPool.pNewest);
    CVorRun::dropPool(pathHeadPool.pNewest);
    CVorRun::dropPool(compileInfoPool.pNewest);
    std::free(szSynText);
    // Every record pointed into the pools and the text; none may be followed now.
    static_cast<stGrammarFields&>(*this) = stGrammarFields();
    return true;
}
