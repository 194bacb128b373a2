// A hash index from a name (and a number) to a record, for look-ups that
// would otherwise walk a whole list once for every name of a large grammar.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t hashKey(const char* pName, uint32_t iLen, uint32_t iNum)
{
    uint32_t h = 2166136261u ^ iNum;
    for (uint32_t i = 0; i < iLen; i++)
        h = (h ^ static_cast<unsigned char>(pName[i])) * 16777619u;
    return h ^ (h >> 15);
}

bool isKey(const stNameSlot& slot, const char* pName, uint32_t iLen, uint32_t iNum)
{
    return slot.iLen == iLen && slot.iNum == iNum && std::memcmp(slot.pName, pName, iLen) == 0;
}

// The slot of the key, or the free slot where it would go.
stNameSlot* probe(stNameSlot* pSlots, uint32_t iCap, const char* pName, uint32_t iLen, uint32_t iNum)
{
    uint32_t i = hashKey(pName, iLen, iNum) & (iCap - 1);
    while (pSlots[i].pName && !isKey(pSlots[i], pName, iLen, iNum))
        i = (i + 1) & (iCap - 1);
    return &pSlots[i];
}

// Doubles the table (or makes its first one); the index is unchanged when
// that cannot be had.
bool growIndex(stNameIndex& idx)
{
    uint32_t iCap = idx.iCap ? idx.iCap * 2 : 64;
    if (iCap == 0)
        return false;
    stNameSlot* pSlots = static_cast<stNameSlot*>(std::calloc(iCap, sizeof(stNameSlot)));
    if (!pSlots)
        return false;
    for (uint32_t i = 0; i < idx.iCap; i++) {
        const stNameSlot& old = idx.pSlots[i];
        if (old.pName)
            *probe(pSlots, iCap, old.pName, old.iLen, old.iNum) = old;
    }
    std::free(idx.pSlots);
    idx.pSlots = pSlots;
    idx.iCap = iCap;
    return true;
}

}  // namespace

bool CVorRun::putNameIndex(stNameIndex& idx, const char* pName, uint32_t iLen, uint32_t iNum, void* pObj)
{
    // Kept at most half full, so that probes stay short.
    if ((idx.iCount + 1) * 2 > idx.iCap && !growIndex(idx))
        return false;
    stNameSlot* pSlot = probe(idx.pSlots, idx.iCap, pName, iLen, iNum);
    if (pSlot->pName)
        return true;
    *pSlot = stNameSlot{pName, iLen, iNum, pObj};
    idx.iCount++;
    return true;
}

void* CVorRun::findNameIndex(const stNameIndex& idx, const char* pName, uint32_t iLen, uint32_t iNum)
{
    if (!idx.iCap)
        return nullptr;
    stNameSlot* pSlot = probe(idx.pSlots, idx.iCap, pName, iLen, iNum);
    return pSlot->pName ? pSlot->pObj : nullptr;
}

bool CVorRun::clearNameIndex(stNameIndex& idx)
{
    std::free(idx.pSlots);
    idx = stNameIndex();
    return true;
}
