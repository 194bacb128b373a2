// Value expressions of translation lines.
#include "vorl_language.h"

// Ignores both arguments; every call leaves result 'S' with no text or record, and returns true.
bool CVorLanguage::runValueExpr(stExprInfo* pExpr, stCompileInfo* pStep)
{
    (void)pExpr;
    (void)pStep;
    cExprResult = 'S';
    pExprText = nullptr;
    iExprTextLen = 0;
    pExprRecord = nullptr;
    return true;
}
