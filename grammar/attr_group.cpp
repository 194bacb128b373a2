// Attribute groups: a name for a set of line attributes.
#include "vorl_language.h"

bool CVorLanguage::createNewAttrGroup()
{
    return retErrInfo("Syntax error !");
}
