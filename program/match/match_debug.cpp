// Debug output of the matcher, switched on in the syntax file and narrowed
// by its debug limits. A match replayed at a place where it succeeded before
// is not shown again.
#include "vorl_run.h"

namespace {

const unsigned CODE_SHOWN_MAX = 41;

}  // namespace

bool CVorRun::walkDebugOn(unsigned iCol)
{
    return pGrammar->cDebug && iReplayDepth == 0 &&
           inDebugLimit(pCurCompileInfo->pObjName, pCurCompileInfo->iObjNameLen, iCol + 1);
}

bool CVorRun::printWalkNode(const stPath* pNode, unsigned iCol)
{
    const stTreeCplLevel* pLevel = pNode->pCplLevel;
    std::fprintf(pMsgSink, "PATH : %.*s\n", static_cast<int>(pCurCompileInfo->iObjNameLen), pCurCompileInfo->pObjName);
    std::fprintf(pMsgSink, "ID   : %u\nX    : %u\n", iRowNo, iCol + 1);
    if (pLevel->pOtherName)
        std::fprintf(pMsgSink, "Y    : %.*s\n", static_cast<int>(pLevel->iOtherNameLen), pLevel->pOtherName);
    else
        std::fprintf(pMsgSink, "Y    : %u\n", pLevel->iOtherNameLen);
    std::fprintf(pMsgSink, "V    : %.*s\n", static_cast<int>(pLevel->iContentLen), pLevel->pContent);
    unsigned n = 0;
    while (n < CODE_SHOWN_MAX && pCur[n] && pCur[n] != '\n')
        n++;
    std::fprintf(pMsgSink, "CODE : %.*s\n", static_cast<int>(n), pCur);
    std::fprintf(pMsgSink, "LINE : %u\n\n", iLineNo);
    return true;
}
