// Whether a matching step lies inside the debug limits.
#include "vorl_language.h"

bool CVorLanguage::inDebugLimit(const char* pName, unsigned iLen, unsigned iValue)
{
    (void)pName;
    (void)iLen;
    (void)iValue;
    return true;
}
