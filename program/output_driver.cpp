// The output writer. The listing and the translations are written from the
// match records once the whole code file has been matched; for now a run
// leaves the output file empty.
#include "vorl_language.h"

bool CVorLanguage::outputCompileInfo()
{
    return true;
}
