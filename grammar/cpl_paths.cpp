// Compile paths of the trees and the checks on the whole grammar.
#include "vorl_language.h"

bool CVorLanguage::makeCplTree2Paths()
{
    return true;
}

bool CVorLanguage::checkCplTreePaths()
{
    return true;
}
