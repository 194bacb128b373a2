// Expressions: nested function calls written on tree lines.
#include "vorl_language.h"

stExprInfo* CVorLanguage::createOneExprInfo()
{
    retErrInfo("Syntax error !");
    return nullptr;
}
