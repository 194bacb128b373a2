// STR objects: named lexical items as rows of character runs.
#include "vorl_language.h"

bool CVorLanguage::createNewStr()
{
    return retErrInfo("Syntax error !");
}
