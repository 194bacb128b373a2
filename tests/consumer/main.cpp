// Loads the grammar named on the command line from $VORL_HOME/etc and
// says how many trees it defines: the grammar library used on its own.
#include "vorl_language.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    CVorLanguage* pLanguage = new CVorLanguage();
    pLanguage->initStart();
    bool bOk = pLanguage->readSynFile(argv[1]);
    unsigned iTrees = 0;
    for (const stTree* p = pLanguage->grammar.pTreeList; bOk && p; p = p->pNext)
        iTrees++;
    if (bOk)
        std::printf("trees: %u\n", iTrees);
    pLanguage->initEnd();
    delete pLanguage;
    return bOk ? 0 : 1;
}
