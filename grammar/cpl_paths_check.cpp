// Checks that only the whole grammar allows: trees that reach themselves
// without consuming code, and badly ended __ANY__ elements. Also the dump of
// one path, kept for debugging grammars.
#include "vorl_language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool CVorLanguage::releaseLoopStack()
{
    freeStringList(pLoopStack);
    pLoopStack = nullptr;
    return true;
}

bool CVorLanguage::checkCplTreePaths()
{
    releaseLoopStack();
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext)
        pTree->cLoopMark = 0;
    // A tree found sound stays so for the later trees: no loop is reachable
    // from it, so no walk through it could end in a loop report.
    for (stTree* pTree = grammar.pTreeList; pTree; pTree = pTree->pNext) {
        bool bOk = checkCplTreeInfLoop(pTree);
        releaseLoopStack();
        if (!bOk)
            return false;
    }
    for (stPathHead* pHead = grammar.pPathHeadList; pHead; pHead = pHead->pNext)
        if (!checkEndOfLine_Any(pHead, pHead->pCplPath, pHead->iPathNo - 1))
            return false;
    return true;
}

bool CVorLanguage::isSameName(const char* pA, unsigned iALen, const char* pB, unsigned iBLen)
{
    return iALen == iBLen && std::memcmp(pA, pB, iALen) == 0;
}

// Prints the way that leads back to pName: the name, then the stack from its
// top down to the entry equal to the name, then that entry.
bool CVorLanguage::printInfLoop(const char* pName, unsigned iLen, stString* pEqual)
{
    size_t iRoom = iLen + 104;
    for (stString* p = pLoopStack; p; p = p->pNext)
        iRoom += p->iLen + 4;
    char* szText = static_cast<char*>(std::calloc(iRoom, 1));
    if (!szText) {
        warnMallocFailed();
        return false;
    }
    int iUsed = std::snprintf(szText, iRoom, "Error : Exists infinite loop for tree name : [ %.*s->",
                              static_cast<int>(iLen), pName);
    for (stString* p = pLoopStack; p != pEqual; p = p->pNext)
        iUsed += std::snprintf(szText + iUsed, iRoom - iUsed, "%.*s->", static_cast<int>(p->iLen), p->pText);
    std::snprintf(szText + iUsed, iRoom - iUsed, "%.*s ]\n", static_cast<int>(pEqual->iLen), pEqual->pText);
    std::fputs(szText, pMsgSink);
    std::free(szText);
    return false;
}

// Puts a tree's name on the way; false after the report when it is on the
// way already (the walk came round to it) or when no node can be had.
bool CVorLanguage::enterLoopTree(stTree* pTree)
{
    if (pTree->cLoopMark == 1) {
        stString* pEqual = pLoopStack;
        while (!isSameName(pEqual->pText, pEqual->iLen, pTree->pName, pTree->iNameLen))
            pEqual = pEqual->pNext;
        return printInfLoop(pTree->pName, pTree->iNameLen, pEqual);
    }
    stString* pEntry = clearedNodeOrWarn(getStringNode());
    if (!pEntry)
        return false;
    pEntry->pText = pTree->pName;
    pEntry->iLen = pTree->iNameLen;
    pEntry->pNext = pLoopStack;
    pLoopStack = pEntry;
    return true;
}

bool CVorLanguage::pushLoopFrame(stLoopWalk& walk, stTree* pTree)
{
    if (walk.iDepth == walk.iCap) {
        size_t iCap = walk.iCap ? walk.iCap * 2 : 64;
        stLoopFrame* pFrames = static_cast<stLoopFrame*>(std::realloc(walk.pFrames, iCap * sizeof(stLoopFrame)));
        if (!pFrames) {
            warnMallocFailed();
            return false;
        }
        walk.pFrames = pFrames;
        walk.iCap = iCap;
    }
    pTree->cLoopMark = 1;
    stPathHead* pHead = pTree->pFirstHead;
    walk.pFrames[walk.iDepth++] = stLoopFrame{pTree, pHead, pHead ? pHead->pCplPath : nullptr};
    return true;
}

// The next first element of the frame's tree that names a tree, in the order
// of the head list and then of each column group; null when none is left.
stTree* CVorLanguage::nextLoopChild(stLoopFrame& frame)
{
    while (frame.pHead) {
        while (frame.pNode) {
            stTreeCplLevel* pLevel = frame.pNode->pCplLevel;
            frame.pNode = frame.pNode->pAlt;
            if (pLevel->cContentKind == VORL_KIND_TREE) {
                stTree* pChild = findTreeName(pLevel->pContent, pLevel->iContentLen);
                if (pChild)
                    return pChild;
            }
        }
        frame.pHead = frame.pHead->pNextOfTree;
        frame.pNode = frame.pHead ? frame.pHead->pCplPath : nullptr;
    }
    return nullptr;
}

// A walk from pRoot along the trees that paths begin with: only the first
// element of each path (and the other members of its column group) is
// followed, since a tree used after anything else has consumed code before it
// recurses. The walk keeps its own stack of frames, so that a long chain of
// trees cannot exhaust the machine stack. Each tree's name stays on the way
// while its paths are followed; a tree found sound before is entered and left
// at once.
bool CVorLanguage::checkCplTreeInfLoop(stTree* pRoot)
{
    if (pRoot->cLoopMark == 2)
        return enterLoopTree(pRoot);
    stLoopWalk walk = {nullptr, 0, 0};
    bool bOk = enterLoopTree(pRoot) && pushLoopFrame(walk, pRoot);
    while (bOk && walk.iDepth > 0) {
        stLoopFrame& frame = walk.pFrames[walk.iDepth - 1];
        stTree* pChild = nextLoopChild(frame);
        if (!pChild) {
            frame.pTree->cLoopMark = 2;
            if (--walk.iDepth > 0)
                popLoopStack();
            continue;
        }
        bOk = enterLoopTree(pChild);
        if (bOk && pChild->cLoopMark == 2)
            popLoopStack();
        else if (bOk)
            bOk = pushLoopFrame(walk, pChild);
    }
    std::free(walk.pFrames);
    return bOk;
}

bool CVorLanguage::popLoopStack()
{
    stString* pTop = pLoopStack;
    pLoopStack = pTop->pNext;
    return freeStringNode(pTop);
}

// The frame of the __ANY__ reports: the line of the __ANY__ element, the path
// and the tree; szMessage ends with the word "At".
bool CVorLanguage::printAnyError(stPathHead* pHead, stTreeCplLevel* pLevel, const char* szMessage)
{
    std::fprintf(pMsgSink, "!!! Syntax file ERROR !!!\n|1| Line %u\n|2| %s the path[%u] of tree '%.*s'\n",
                pLevel->iLineNo, szMessage, pHead->iPathNo, static_cast<int>(pHead->pTree->iNameLen),
                pHead->pTree->pName);
    return false;
}

// Skips the '+' alternatives that follow pNode; returns the last of them (or
// pNode itself when none follows).
stPath* CVorLanguage::lastPlusMember(stPath* pNode)
{
    while (pNode->pNext && pNode->pNext->pCplLevel->cPathChar == '+')
        pNode = pNode->pNext;
    return pNode;
}

// __ANY__ matches up to what follows it, so what follows must exist and be
// something the matcher can look for: a constant or one of the fixed words.
bool CVorLanguage::checkAnyEnds(stPathHead* pHead, stPath* pAny, unsigned iColumn)
{
    stTreeCplLevel* pAnyLevel = pAny->pCplLevel;
    pAnyLevel->cPathChar = '/';
    stPath* z = pAny;
    while (z->pNext && z->pNext->pCplLevel->cPathChar == '+') {
        z = z->pNext;
        if (z->pCplLevel->cContentKind != VORL_KIND_WORD)
            return printAnyError(pHead, pAnyLevel, "The '+' object with __ANY__ must be a constant : At");
    }
    if (z->pNext) {
        char cMark = z->pNext->pCplLevel->pLine[iColumn];
        if (cMark == 'e' || cMark == 'E')
            z = lastPlusMember(z->pNext);
    }
    if (!z->pNext)
        return printAnyError(pHead, pAnyLevel, "Miss the end for the __ANY__ object : At");
    for (stPath* pEnd = z->pNext; pEnd; pEnd = pEnd->pAlt) {
        for (stPath* pMember = pEnd;; pMember = pMember->pNext) {
            char cKind = pMember->pCplLevel->cContentKind;
            if (cKind == VORL_KIND_TREE || cKind == VORL_KIND_LINE)
                return printAnyError(pHead, pAnyLevel,
                                     "The end for the __ANY__ object can not be tree or line : At");
            if (cKind == VORL_KIND_STR)
                return printAnyError(pHead, pAnyLevel, "The end for the __ANY__ object can not be STR object: At");
            if (!pMember->pNext || pMember->pNext->pCplLevel->cPathChar != '+')
                break;
        }
    }
    return true;
}

// The nodes of one path are walked depth first, the node itself, then all
// that follows it, then the other members of its column group, with a stack
// of their own: a path of hundreds of thousands of steps must not use the
// program's stack. Every member of a column group leads to the same next
// node, so a node is reached once for every combination of members before
// it; what the check finds below a node does not depend on the way taken to
// it, so a node met again is passed over, and the first fault found stays
// the same. Paths have no cycles, so a node is done once it has been met.
bool CVorLanguage::checkEndOfLine_Any(stPathHead* pHead, stPath* pNode, unsigned iColumn)
{
    stNodeWalk walk = {};
    bool bOk = pushWalkNode(walk, pNode);
    stPath* p = nullptr;
    while (bOk && (p = popWalkNode(walk)) != nullptr) {
        if (!markWalkNode(walk, p, bOk))
            continue;
        if (p->pCplLevel->cContentKind == VORL_KIND_ANY && !checkAnyEnds(pHead, p, iColumn))
            bOk = false;
        else if ((p->pAlt && !pushWalkNode(walk, p->pAlt)) || (p->pNext && !pushWalkNode(walk, p->pNext)))
            bOk = false;
    }
    std::free(walk.pStack);
    std::free(walk.pSeen);
    return bOk;
}

bool CVorLanguage::pushWalkNode(stNodeWalk& walk, stPath* pNode)
{
    if (walk.iDepth == walk.iStackCap) {
        size_t iCap = walk.iStackCap ? walk.iStackCap * 2 : 64;
        stPath** pStack = static_cast<stPath**>(std::realloc(walk.pStack, iCap * sizeof *pStack));
        if (!pStack) {
            warnMallocFailed();
            return false;
        }
        walk.pStack = pStack;
        walk.iStackCap = iCap;
    }
    walk.pStack[walk.iDepth++] = pNode;
    return true;
}

stPath* CVorLanguage::popWalkNode(stNodeWalk& walk)
{
    return walk.iDepth ? walk.pStack[--walk.iDepth] : nullptr;
}

namespace {

size_t nodeSlot(const stPath* p, size_t iCap)
{
    return (reinterpret_cast<uintptr_t>(p) / sizeof(stPath) * 2654435761u) & (iCap - 1);
}

}  // namespace

// Adds the node to the set of nodes met; false when it was there already.
// The set is kept at most half full and doubles when it would be fuller.
bool CVorLanguage::markWalkNode(stNodeWalk& walk, stPath* pNode, bool& bOk)
{
    if ((walk.iSeen + 1) * 2 > walk.iSeenCap) {
        size_t iCap = walk.iSeenCap ? walk.iSeenCap * 2 : 256;
        stPath** pSeen = static_cast<stPath**>(std::calloc(iCap, sizeof *pSeen));
        if (!pSeen) {
            warnMallocFailed();
            bOk = false;
            return false;
        }
        for (size_t i = 0; i < walk.iSeenCap; i++) {
            if (!walk.pSeen[i])
                continue;
            size_t j = nodeSlot(walk.pSeen[i], iCap);
            while (pSeen[j])
                j = (j + 1) & (iCap - 1);
            pSeen[j] = walk.pSeen[i];
        }
        std::free(walk.pSeen);
        walk.pSeen = pSeen;
        walk.iSeenCap = iCap;
    }
    size_t j = nodeSlot(pNode, walk.iSeenCap);
    while (walk.pSeen[j]) {
        if (walk.pSeen[j] == pNode)
            return false;
        j = (j + 1) & (walk.iSeenCap - 1);
    }
    walk.pSeen[j] = pNode;
    walk.iSeen++;
    return true;
}

bool CVorLanguage::printOnePath(stPath* pNode, unsigned iColumn)
{
    stTreeCplLevel* pLevel = pNode->pCplLevel;
    std::fprintf(pMsgSink, "%c : %c %d %d %d", pLevel->pLine[iColumn], pLevel->cPathChar, pLevel->cContentKind,
                static_cast<int>(pLevel->iIndent), static_cast<int>(pLevel->iAttr));
    printStrForDebug("", pLevel->pContent, pLevel->iContentLen);
    if (pNode->pNext)
        printOnePath(pNode->pNext, iColumn);
    if (pNode->pAlt) {
        std::fprintf(pMsgSink, "---------------\n");
        printOnePath(pNode->pAlt, iColumn);
    }
    return true;
}
