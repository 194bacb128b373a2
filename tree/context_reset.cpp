#include "context_reset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unordered_set>

namespace {

static_assert(std::is_standard_layout<CVorLanguage>::value, "the context is copied as bytes");

// The fields that own memory a run may grow, move or swap: they keep their
// values of the moment over the copy.
struct OwnedFields {
    explicit OwnedFields(const CVorLanguage& c)
        : stringPool(c.stringPool), strPool(c.strPool), strLevelPool(c.strLevelPool), linePool(c.linePool),
          lineLevelPool(c.lineLevelPool), treePool(c.treePool), treeCplLevelPool(c.treeCplLevelPool),
          treeTranLevelPool(c.treeTranLevelPool), pathPool(c.pathPool), pathHeadPool(c.pathHeadPool),
          compileInfoPool(c.compileInfoPool), scratchStringPool(c.scratchStringPool),
          scratchPathPool(c.scratchPathPool), scratchCompileInfoPool(c.scratchCompileInfoPool),
          cScratchKept(c.cScratchKept),
          logicSck(c.logicSck), stackSck(c.stackSck), strIndex(c.strIndex), lineIndex(c.lineIndex),
          treeIndex(c.treeIndex), headIndex(c.headIndex), otherNameIndex(c.otherNameIndex),
          tranScan(c.tranScan), szOutLine(c.szOutLine), iOutLineCap(c.iOutLineCap), pPackRecs(c.pPackRecs),
          pPackStack(c.pPackStack), pPackIndex(c.pPackIndex), pPackBytes(c.pPackBytes),
          pPackLinks(c.pPackLinks), iPackRecsCap(c.iPackRecsCap), iPackStackCap(c.iPackStackCap),
          iPackIndexCap(c.iPackIndexCap), iPackBytesCap(c.iPackBytesCap), iPackLinksCap(c.iPackLinksCap)
    {
    }
    void putBack(CVorLanguage& c) const
    {
        c.stringPool = stringPool;
        c.strPool = strPool;
        c.strLevelPool = strLevelPool;
        c.linePool = linePool;
        c.lineLevelPool = lineLevelPool;
        c.treePool = treePool;
        c.treeCplLevelPool = treeCplLevelPool;
        c.treeTranLevelPool = treeTranLevelPool;
        c.pathPool = pathPool;
        c.pathHeadPool = pathHeadPool;
        c.compileInfoPool = compileInfoPool;
        c.scratchStringPool = scratchStringPool;
        c.scratchPathPool = scratchPathPool;
        c.scratchCompileInfoPool = scratchCompileInfoPool;
        c.cScratchKept = cScratchKept;
        c.logicSck = logicSck;
        c.stackSck = stackSck;
        c.strIndex = strIndex;
        c.lineIndex = lineIndex;
        c.treeIndex = treeIndex;
        c.headIndex = headIndex;
        c.otherNameIndex = otherNameIndex;
        c.tranScan = tranScan;
        c.szOutLine = szOutLine;
        c.iOutLineCap = iOutLineCap;
        c.pPackRecs = pPackRecs;
        c.pPackStack = pPackStack;
        c.pPackIndex = pPackIndex;
        c.pPackBytes = pPackBytes;
        c.pPackLinks = pPackLinks;
        c.iPackRecsCap = iPackRecsCap;
        c.iPackStackCap = iPackStackCap;
        c.iPackIndexCap = iPackIndexCap;
        c.iPackBytesCap = iPackBytesCap;
        c.iPackLinksCap = iPackLinksCap;
    }

    stNodePool<stString> stringPool;
    stNodePool<stStr> strPool;
    stNodePool<stStrLevel> strLevelPool;
    stNodePool<stLine> linePool;
    stNodePool<stLineLevel> lineLevelPool;
    stNodePool<stTree> treePool;
    stNodePool<stTreeCplLevel> treeCplLevelPool;
    stNodePool<stTreeTranLevel> treeTranLevelPool;
    stNodePool<stPath> pathPool;
    stNodePool<stPathHead> pathHeadPool;
    stNodePool<stCompileInfo> compileInfoPool;
    stNodePool<stString> scratchStringPool;
    stNodePool<stPath> scratchPathPool;
    stNodePool<stCompileInfo> scratchCompileInfoPool;
    // Once kept, the scratch pools' nodes may be on the usual free lists:
    // they stay kept, which only costs memory.
    char cScratchKept;
    stSck<stLogic> logicSck;
    stSck<stStack> stackSck;
    stNameIndex strIndex, lineIndex, treeIndex, headIndex, otherNameIndex;
    CVorLanguage::stTranScan tranScan;
    char* szOutLine;
    uint32_t iOutLineCap;
    stCompileInfo** pPackRecs;
    stPackIndex* pPackStack;
    stPackIndex* pPackIndex;
    unsigned char* pPackBytes;
    uint64_t* pPackLinks;
    size_t iPackRecsCap, iPackStackCap, iPackIndexCap, iPackBytesCap, iPackLinksCap;
};

// Every node of every compile path, each once (alternatives share tails).
std::vector<stPath*> compilePathNodes(const CVorLanguage& c)
{
    std::vector<stPath*> nodes;
    std::unordered_set<stPath*> seen;
    std::vector<stPath*> todo;
    for (const stPathHead* pHead = c.pPathHeadList; pHead; pHead = pHead->pNext)
        todo.push_back(pHead->pCplPath);
    while (!todo.empty()) {
        stPath* p = todo.back();
        todo.pop_back();
        if (!p || !seen.insert(p).second)
            continue;
        nodes.push_back(p);
        todo.push_back(p->pNext);
        todo.push_back(p->pAlt);
    }
    return nodes;
}

}  // namespace

ContextReset::ContextReset(CVorLanguage& language) : language_(language), paths_(compilePathNodes(language))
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

// The lists of first steps each run makes before matching.
void ContextReset::releaseStartLists()
{
    CVorLanguage& c = language_;
    for (stString*& pList : c.pPathsByType)
        if (pList)
            c.freeStringList(pList);
    for (stTree* pTree = c.pTreeList; pTree; pTree = pTree->pNext)
        for (stString*& pList : pTree->pStartsByType)
            if (pList)
                c.freeStringList(pList);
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

void ContextReset::forgetAnyFailures()
{
    for (stPath* p : paths_)
        if (p->pAnyFail)
            language_.freeStringNode(p->pAnyFail);
}

bool ContextReset::restore()
{
    CVorLanguage& c = language_;
    releaseRunResources();
    releaseStartLists();
    // The matches that were not given back as they were written (all of
    // them in run type F), which a lone run leaves to its end.
    if (c.pCompileInfoRoot)
        c.releaseCompileInfoChain(c.pCompileInfoRoot);
    releaseMemos();
    forgetAnyFailures();
    OwnedFields owned(c);
    std::memcpy(static_cast<void*>(&c), saved_.data(), sizeof(CVorLanguage));
    owned.putBack(c);
    for (auto& [pNode, bytes] : sentinels_)
        *pNode = bytes;
    return true;
}
