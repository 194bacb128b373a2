// LINE objects: operands, operators with priorities, prefix and postfix operators.
#include "vorl_language.h"

bool CVorLanguage::createNewLine()
{
    return retErrInfo("Syntax error !");
}
