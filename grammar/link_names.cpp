// Name resolution and level ordering, and the order of the linking steps.
#include "vorl_language.h"

bool CVorLanguage::runLinkingSteps()
{
    return true;
}

bool CVorLanguage::completeAllDefInfo()
{
    return true;
}

bool CVorLanguage::orderByCkwflag4TreeLevel()
{
    return true;
}
