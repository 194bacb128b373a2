// Choosing the start of a short path: whitespace alternatives come first,
// and a constant behind one of them never starts the path; sub-paths start
// only inside the trees that name them.
#include "match_support.h"

using PathStartTest = MatchTest;

TEST_F(PathStartTest, AlternativesAndSubPaths)
{
    const char* szBlank = "__DEF_PATH__ __W__\n1 | __\\b__\n  + X\n";
    const char* szSub = "__DEF_SUB_PATH__ __IN__\n1 | X\n\n__DEF_PATH__ __OUT__\n1 | (\n  | __IN__\n  | )\n";
    const WalkCase cases[] = {
        // A constant behind a blank alternative never starts the path.
        {szBlank, "X", "pass'X\n'"},
        {szBlank, " X", "__W__{#1=-} pass'X\n'"},
        {szSub, "X ( X )", "pass'X ' __OUT__{#1='(' #2=__IN__{#1='X'} #3=')'} pass'\n'"},
    };
    checkWalks(cases, sizeof cases / sizeof cases[0]);
}

