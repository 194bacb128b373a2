// Debug limits: which trees, paths and code lines the matcher reports on.
#include "vorl_language.h"

bool CVorLanguage::readDebugLimit()
{
    return true;
}
