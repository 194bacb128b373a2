// Matching one node by kind: __ANY__ records its text as pieces, its
// markers and its line ends apart.
#include "match_support.h"

using NodeMatchTest = MatchTest;

TEST_F(NodeMatchTest, AnyTextAndItsMarkers)
{
    const char* szGrammar = "__DEF_PATH__ __CALL__\n1 | CALL\n  | __ANY__\n  + ,\n  | ;\n";
    const WalkCase cases[] = {
        {szGrammar, "CALL x, y;", "__CALL__{#1='CALL' #2=' x' #3=',' #2=' y' #4=';'} pass'\n'"},
        {szGrammar, "CALL ,;", "__CALL__{#1='CALL' #2=' ' #3=',' #4=';'} pass'\n'"},
        // A line end is a piece of its own, of length 0.
        {szGrammar, "CALL a\nb;", "__CALL__{#1='CALL' #2=' a' #2='' #2='b' #4=';'} pass'\n'"},
    };
    checkWalks(cases, sizeof cases / sizeof cases[0]);
}

