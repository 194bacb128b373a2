// Translation paths of the trees.
#include "vorl_language.h"

bool CVorLanguage::makeTranTree2Paths()
{
    return true;
}
