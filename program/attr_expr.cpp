// Attribute expressions of compile lines.
#include "vorl_language.h"

bool CVorLanguage::runAttrExpr4OnePathCplInfo(stCompileInfo* pFirstStep)
{
    // Steps without an expression are skipped; the first step whose evaluation fails ends the walk
    // with false.
    for (stCompileInfo* p = pFirstStep; p; p = p->pNext)
        if (p->pExpr && !runAttrExpr(p))
            return false;
    return true;
}

bool CVorLanguage::runAttrExpr(stCompileInfo* pStep)
{
    (void)pStep;
    return true;
}
