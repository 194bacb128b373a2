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
#include "vorl_language.h"

#include <cstdlib>

namespace {

const unsigned FAIL_PROBES[] = {0, 300, 600, 900};

}  // namespace

unsigned CVorLanguage::memoSlot(const char* pPos, unsigned iDistance)
{
    uint64_t k = static_cast<uint64_t>(pPos - szCodeText);
    return static_cast<unsigned>((k + iDistance) % VORL_MEMO_SLOTS);
}

bool CVorLanguage::addSuccessText4ObjPoint(char* pPos, void* pObj)
{
    stMemoSlot& slot = pSuccessMemo[memoSlot(pPos, 0)];
    slot.pPos = pPos;
    slot.pObj = pObj;
    return true;
}

bool CVorLanguage::isSuccessText4ObjPoint(void* pObj)
{
    const stMemoSlot& slot = pSuccessMemo[memoSlot(pCur, 0)];
    return slot.pPos == pCur && slot.pObj == pObj;
}

bool CVorLanguage::isFailText4ObjPoint(void* pObj)
{
    for (unsigned d : FAIL_PROBES) {
        const stMemoSlot& slot = pFailMemo[memoSlot(pCur, d)];
        if (slot.pPos != pCur)
            continue;
        for (const stString* p = static_cast<const stString*>(slot.pObj); p; p = p->pNext)
            if (p->pLink == pObj)
                return true;
    }
    return false;
}

bool CVorLanguage::addFailText4ObjPoint(void* pObj)
{
    return addFailText4ObjAt(pCur, pObj);
}

// While indentation is checked a failure depends on more than the position,
// so nothing is remembered then.
bool CVorLanguage::addFailText4ObjAt(char* pPos, void* pObj)
{
    if (isCodeIndentMode())
        return true;
    stMemoSlot* pSlot = nullptr;
    for (unsigned d : FAIL_PROBES) {
        pSlot = &pFailMemo[memoSlot(pPos, d)];
        if (pSlot->pPos && pSlot->pPos != pPos)
            continue;
        stString* pList = static_cast<stString*>(pSlot->pObj);
        for (stString* p = pList; p; p = p->pNext)
            if (p->pLink == pObj)
                return true;
        stString* pNode = clearedNodeOrWarn(getStringNode());
        if (!pNode)
            return true;
        pNode->pLink = pObj;
        pNode->pNext = pList;
        pSlot->pPos = pPos;
        pSlot->pObj = pNode;
        return true;
    }
    // All four slots hold other positions: the last one probed is taken over.
    stString* pOld = static_cast<stString*>(pSlot->pObj);
    freeStringList(pOld);
    stString* pNode = clearedNodeOrWarn(getStringNode());
    pSlot->pPos = pNode ? pPos : nullptr;
    pSlot->pObj = pNode;
    if (pNode)
        pNode->pLink = pObj;
    return true;
}

bool CVorLanguage::makeAnyFailures()
{
    if (iAnyNodeCount == 0 || pAnyFails)
        return true;
    pAnyFails = static_cast<stString**>(std::calloc(iAnyNodeCount, sizeof(stString*)));
    return pAnyFails || warnMallocFailed();
}

bool CVorLanguage::releaseAnyFailures()
{
    if (!pAnyFails)
        return true;
    for (uint32_t i = 0; i < iAnyNodeCount; i++)
        if (pAnyFails[i])
            freeStringNode(pAnyFails[i]);
    std::free(pAnyFails);
    pAnyFails = nullptr;
    return true;
}
