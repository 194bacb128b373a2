// Whether a matching step lies inside the debug limits.
#include "vorl_run.h"

#include <cstring>

// Line ranges and tree limits narrow independently: the current code line
// must lie in some range when there are ranges, and the tree and path must
// be named by some tree limit when there are tree limits.
bool CVorRun::inDebugLimit(const char* pName, unsigned iLen, unsigned iValue)
{
    bool bHasRange = false;
    bool bInRange = false;
    bool bHasTree = false;
    bool bTreeNamed = false;
    for (const stString* p = pGrammar->pDebugLimits; p; p = p->pNext) {
        if (!p->pText) {
            bHasRange = true;
            if (iLineNo >= p->iLen && iLineNo <= p->iNum)
                bInRange = true;
            continue;
        }
        bHasTree = true;
        if (p->iLen == iLen && std::memcmp(p->pText, pName, iLen) == 0 && (p->iNum == 0 || p->iNum == iValue))
            bTreeNamed = true;
    }
    if (bHasRange && !bInRange)
        return false;
    return !bHasTree || bTreeNamed;
}
