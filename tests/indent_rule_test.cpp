// The indentation rule in COMPILER mode: a block's lines must keep the
// indentation of the level they stand for.
#include "match_support.h"

namespace {

const char BLOCK_TREE[] = "__DEF_INDENT__ COMPILER\n"
                          "__DEF_PATH__ __BLK__\n1 |BEGIN\nN |  __STMT__\n1 |END\n\n"
                          "__DEF_SUB_PATH__ __STMT__\n1 |X\n";

}  // namespace

using IndentRuleTest = MatchTest;

TEST_F(IndentRuleTest, IndentationInCompilerMode)
{
    const WalkCase cases[] = {
        {BLOCK_TREE, "BEGIN\n  X\n  X\nEND\n",
         "__BLK__{#1='BEGIN' #2=__STMT__{#1='X'} #2*2=__STMT__{#1='X'} #3='END'} pass'\n'"},
        // A deeper line needs a greater level than the one in force.
        {BLOCK_TREE, "BEGIN\n  X\n    X\nEND\n", "pass'BEGIN\n  X\n    X\nEND\n'"},
        // Blanks mixed differently never match.
        {BLOCK_TREE, "BEGIN\n  X\n\tX\nEND\n", "pass'BEGIN\n  X\n\tX\nEND\n'"},
        {BLOCK_TREE, "BEGIN\nX\nEND\n", "pass'BEGIN\nX\nEND\n'"},
    };
    checkWalks(cases, sizeof cases / sizeof cases[0]);
}
