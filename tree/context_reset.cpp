#include "context_reset.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

static_assert(std::is_standard_layout<CVorLanguage>::value, "the context is copied as bytes");

// The fields that own memory a run may grow, move or swap: they keep their
// values of the moment over the copy. Once kept, the scratch pools' nodes
// may be on the usual free lists, so cScratchKept stays as it is too (it
// only costs memory).
struct Field {
    size_t iOffset;
    size_t iSize;
};
#define VORL_OWNED(name) Field{offsetof(CVorLanguage, name), sizeof(CVorLanguage::name)}
const Field OWNED_FIELDS[] = {
    VORL_OWNED(stringPool), VORL_OWNED(strPool), VORL_OWNED(strLevelPool), VORL_OWNED(linePool),
    VORL_OWNED(lineLevelPool), VORL_OWNED(treePool), VORL_OWNED(treeCplLevelPool),
    VORL_OWNED(treeTranLevelPool), VORL_OWNED(pathPool), VORL_OWNED(pathHeadPool),
    VORL_OWNED(compileInfoPool), VORL_OWNED(scratchStringPool), VORL_OWNED(scratchPathPool),
    VORL_OWNED(scratchCompileInfoPool), VORL_OWNED(cScratchKept), VORL_OWNED(logicSck),
    VORL_OWNED(stackSck), VORL_OWNED(strIndex), VORL_OWNED(lineIndex), VORL_OWNED(treeIndex),
    VORL_OWNED(headIndex), VORL_OWNED(otherNameIndex), VORL_OWNED(tranScan), VORL_OWNED(szOutLine),
    VORL_OWNED(iOutLineCap), VORL_OWNED(pPackRecs), VORL_OWNED(pPackStack), VORL_OWNED(pPackIndex),
    VORL_OWNED(pPackBytes), VORL_OWNED(pPackLinks), VORL_OWNED(iPackRecsCap), VORL_OWNED(iPackStackCap),
    VORL_OWNED(iPackIndexCap), VORL_OWNED(iPackBytesCap), VORL_OWNED(iPackLinksCap),
};
#undef VORL_OWNED

}  // namespace

ContextReset::ContextReset(CVorLanguage& language) : language_(language)
{
    saved_.resize(sizeof(CVorLanguage));
    std::memcpy(saved_.data(), static_cast<const void*>(&language_), sizeof(CVorLanguage));
    for (stString* p : {language_.pCommentHead, language_.pOutIndent, language_.pStore,
                        language_.pStore ? language_.pStore->pNext : nullptr, language_.pIndentLevels})
        if (p)
            sentinels_.emplace_back(p, *p);
}

// The code text and its file, which every run loads anew.
void ContextReset::releaseRunResources()
{
    CVorLanguage& c = language_;
    if (c.pCodeFile)
        std::fclose(c.pCodeFile);
    c.pCodeFile = nullptr;
    std::free(c.szCodeText);
    c.szCodeText = nullptr;
    std::free(c.szCodeTail);
    c.szCodeTail = nullptr;
}

// Both memos hold places in the code text of the run; the failure memo's
// slots hold lists of nodes.
void ContextReset::releaseMemos()
{
    CVorLanguage& c = language_;
    if (c.pFailMemo) {
        for (unsigned i = 0; i < VORL_MEMO_SLOTS; i++) {
            stString* pList = static_cast<stString*>(c.pFailMemo[i].pObj);
            if (pList)
                c.freeStringList(pList);
        }
        std::memset(static_cast<void*>(c.pFailMemo), 0, VORL_MEMO_SLOTS * sizeof(stMemoSlot));
    }
    if (c.pSuccessMemo)
        std::memset(static_cast<void*>(c.pSuccessMemo), 0, VORL_MEMO_SLOTS * sizeof(stMemoSlot));
}

bool ContextReset::restore()
{
    CVorLanguage& c = language_;
    releaseRunResources();
    // The matches that were not given back as they were written (all of
    // them in run type F), which a lone run leaves to its end.
    if (c.pCompileInfoRoot)
        c.releaseCompileInfoChain(c.pCompileInfoRoot);
    releaseMemos();
    unsigned char* pBytes = reinterpret_cast<unsigned char*>(&c);
    std::vector<unsigned char> now(pBytes, pBytes + sizeof(CVorLanguage));
    std::memcpy(pBytes, saved_.data(), sizeof(CVorLanguage));
    for (const Field& f : OWNED_FIELDS)
        std::memcpy(pBytes + f.iOffset, now.data() + f.iOffset, f.iSize);
    for (auto& [pNode, bytes] : sentinels_)
        *pNode = bytes;
    return true;
}
