// Translation parts of TREE objects.
#include "vorl_language.h"

bool CVorLanguage::readTranPartOfTree(stTree* pTree)
{
    (void)pTree;
    return retErrInfo("Syntax error !");
}
