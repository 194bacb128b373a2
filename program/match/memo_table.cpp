// The two memo tables of the matcher. The failure memo keeps an object that
// failed at a code position from being tried there again; the success memo
// only tells the debug output that a match is being replayed.
//
// Slots are keyed on the offset of the position in the code text, so that
// which positions share a slot does not depend on where the text was loaded.
//
// What the failure memo remembers: for a code position, the list of objects
// (candidate paths at the top level, trees, expressions) that failed to
// match starting there. What it forgets: each table has VORL_MEMO_SLOTS
// (2,021) slots, and a position may take one of four (its offset, and 300,
// 600 and 900 further on); when all four hold other positions, the last is
// taken over and its list dropped. Matching moves forward, so the positions
// that lose their entries are those about 2,000 bytes and more behind the
// newest failures; an attempt that backs up that far does its failed work
// again. Nothing is remembered while indentation is checked (modes 1 and 3),
// nor when a node for the list cannot be had: forgetting only costs time,
// never a different result. The success memo holds one object per slot and
// decides nothing.
#include "vorl_run.h"

#include <cstdlib>
#include <cstring>

namespace {

const unsigned FAIL_PROBES[] = {0, 300, 600, 900};

// An object of the grammar as the failure list keeps it: a key that is only
// ever compared, never followed.
void* failKey(const void* pObj)
{
    return const_cast<void*>(pObj);
}

}  // namespace

unsigned CVorRun::memoSlot(const char* pPos, unsigned iDistance)
{
    uint64_t k = static_cast<uint64_t>(pPos - szCodeText);
    return static_cast<unsigned>((k + iDistance) % VORL_MEMO_SLOTS);
}

bool CVorRun::noteMemoSlot(unsigned iTable, unsigned iSlot)
{
    if (iMemoDirty[iTable] < MEMO_DIRTY_MAX)
        aMemoDirty[iTable][iMemoDirty[iTable]] = static_cast<uint16_t>(iSlot);
    if (iMemoDirty[iTable] <= MEMO_DIRTY_MAX)
        iMemoDirty[iTable]++;
    return true;
}

bool CVorRun::clearMemoTables()
{
    stMemoSlot* aTables[2] = {pSuccessMemo, pFailMemo};
    for (unsigned t = 0; t < 2; t++) {
        if (!aTables[t])
            continue;
        if (iMemoDirty[t] > MEMO_DIRTY_MAX)
            std::memset(static_cast<void*>(aTables[t]), 0, VORL_MEMO_SLOTS * sizeof(stMemoSlot));
        else
            for (uint32_t i = 0; i < iMemoDirty[t]; i++)
                aTables[t][aMemoDirty[t][i]] = stMemoSlot();
        iMemoDirty[t] = 0;
    }
    return true;
}

bool CVorRun::addSuccessText4ObjPoint(char* pPos, const void* pObj)
{
    unsigned iSlot = memoSlot(pPos, 0);
    stMemoSlot& slot = pSuccessMemo[iSlot];
    if (!slot.pPos)
        noteMemoSlot(0, iSlot);
    slot.pPos = pPos;
    slot.pObj = pObj;
    return true;
}

bool CVorRun::isSuccessText4ObjPoint(const void* pObj)
{
    const stMemoSlot& slot = pSuccessMemo[memoSlot(pCur, 0)];
    return slot.pPos == pCur && slot.pObj == pObj;
}

bool CVorRun::isFailText4ObjPoint(const void* pObj)
{
    for (unsigned d : FAIL_PROBES) {
        const stMemoSlot& slot = pFailMemo[memoSlot(pCur, d)];
        if (slot.pPos != pCur)
            continue;
        for (const stString* p = slot.pFails; p; p = p->pNext)
            if (p->pLink == pObj)
                return true;
    }
    return false;
}

bool CVorRun::addFailText4ObjPoint(const void* pObj)
{
    return addFailText4ObjAt(pCur, pObj);
}

// While indentation is checked a failure depends on more than the position,
// so nothing is remembered then.
bool CVorRun::addFailText4ObjAt(char* pPos, const void* pObj)
{
    if (pGrammar->isCodeIndentMode())
        return true;
    stMemoSlot* pSlot = nullptr;
    for (unsigned d : FAIL_PROBES) {
        unsigned iSlot = memoSlot(pPos, d);
        pSlot = &pFailMemo[iSlot];
        if (pSlot->pPos && pSlot->pPos != pPos)
            continue;
        if (!pSlot->pPos)
            noteMemoSlot(1, iSlot);
        stString* pList = pSlot->pFails;
        for (stString* p = pList; p; p = p->pNext)
            if (p->pLink == pObj)
                return true;
        stString* pNode = clearedNodeOrWarn(getStringNode());
        if (!pNode)
            return true;
        pNode->pLink = failKey(pObj);
        pNode->pNext = pList;
        pSlot->pPos = pPos;
        pSlot->pFails = pNode;
        return true;
    }
    // All four slots hold other positions: the last one probed is taken over.
    freeStringList(pSlot->pFails);
    stString* pNode = clearedNodeOrWarn(getStringNode());
    pSlot->pPos = pNode ? pPos : nullptr;
    pSlot->pFails = pNode;
    if (pNode)
        pNode->pLink = failKey(pObj);
    return true;
}

bool CVorRun::makeAnyFailures()
{
    if (pGrammar->iAnyNodeCount == 0 || pAnyFails)
        return true;
    pAnyFails = static_cast<stString**>(std::calloc(pGrammar->iAnyNodeCount, sizeof(stString*)));
    return pAnyFails || warnMallocFailed();
}

bool CVorRun::releaseAnyFailures()
{
    if (!pAnyFails)
        return true;
    for (uint32_t i = 0; i < pGrammar->iAnyNodeCount; i++)
        if (pAnyFails[i])
            freeStringNode(pAnyFails[i]);
    std::free(pAnyFails);
    pAnyFails = nullptr;
    return true;
}
