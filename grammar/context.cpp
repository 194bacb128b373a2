// Bringing the program's object into a usable state, handing what loading
// made over to the grammar, and releasing everything at the end, whatever
// state loading or the run ended in.
#include "vorl_language.h"

#include <utility>

#include <cstdlib>

bool CVorLanguage::initStart()
{
    pOutFile = nullptr;
    pCodeFile = nullptr;
    szCodeText = nullptr;
    pSynFile = nullptr;
    pToken = nullptr;
    iTokenLen = 0;
    // The object's own run of the grammar it loads: loading takes nodes
    // from the run's three pools too, and hands them over when it ends.
    open(grammar);
    initStrLevelPool(100, 100);
    initStrPool(100, 100);
    initLineLevelPool(100, 100);
    initLinePool(100, 100);
    initTreeCplLevelPool(100, 100);
    initTreeTranLevelPool(100, 100);
    initTreePool(100, 100);
    initPathHeadPool(100, 100);
    clearNameIndexes();
    return true;
}

// Loading is done: the grammar takes over the run's pools, in which loading
// made some of its records (the others are in its own pools from the
// start), and the run takes its nodes from pools of its own. A run then writes
// into no node of the grammar, and can give back all it took by dropping
// its pools (reset).
bool CVorLanguage::beginRuns()
{
    // The loader's scratch is of no use to a run: the other-name index and
    // the scan of translation lines of the tree read last, the loop check's
    // stack and the token and message last read.
    clearNameIndex(otherNameIndex);
    std::free(tranScan.pLastMark);
    tranScan = stTranScan();
    if (pLoopStack)
        freeStringList(pLoopStack);
    pToken = nullptr;
    iTokenLen = 0;
    szMsg = nullptr;
    std::swap(stringPool, grammar.stringPool);
    std::swap(pathPool, grammar.pathPool);
    std::swap(compileInfoPool, grammar.compileInfoPool);
    return makeRunPools();
}

bool CVorLanguage::initEnd()
{
    close();
    clearNameIndexes();
    grammar.release();
    if (pSynFile) {
        std::fclose(pSynFile);
        pSynFile = nullptr;
    }
    return true;
}

bool CVorLanguage::clearNameIndexes()
{
    clearNameIndex(grammar.strIndex);
    clearNameIndex(grammar.lineIndex);
    clearNameIndex(grammar.treeIndex);
    clearNameIndex(grammar.headIndex);
    std::free(tranScan.pLastMark);
    tranScan = stTranScan();
    return clearNameIndex(otherNameIndex);
}
