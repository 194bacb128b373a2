// Translation parts of LINE levels, cut into plain pieces and operand markers.
#include "vorl_language.h"

bool CVorLanguage::readTranPartOfLineLevel(char* pText, stLineLevel* pLevel, char cKind)
{
    (void)pText;
    (void)pLevel;
    (void)cKind;
    return retErrInfo("Syntax error !");
}
