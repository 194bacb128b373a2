// TREE objects: statement structures drawn as columns of marks.
#include "vorl_language.h"

bool CVorLanguage::createNewTree(char cKind, unsigned iPriority)
{
    (void)cKind;
    (void)iPriority;
    return retErrInfo("Syntax error !");
}
