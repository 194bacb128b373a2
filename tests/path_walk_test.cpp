// Walking paths: repetitions and separators, __ANY__ pieces, optional
// steps, NEXT_LINE(S), path characters, '+' alternatives and indentation.
// Each case is a grammar, a code text and the match records it gives.
#include "match_support.h"

namespace {

const char LIST_TREE[] = "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n\n"
                         "__DEF_PATH__ __LIST__\n1 | LIST\nN | __ID__\ne | ,\n1 | ;\n";

const char BLOCK_TREE[] = "__DEF_INDENT__ COMPILER\n"
                          "__DEF_PATH__ __BLK__\n1 |BEGIN\nN |  __STMT__\n1 |END\n\n"
                          "__DEF_SUB_PATH__ __STMT__\n1 |X\n";

struct WalkCase {
    const char* szGrammar;
    const char* szCode;
    const char* szWant;
};

}  // namespace

class PathWalkTest : public MatchTest {
protected:
    void check(const WalkCase* pCases, size_t n)
    {
        for (size_t i = 0; i < n; i++) {
            restart();
            grammar(pCases[i].szGrammar);
            code(pCases[i].szCode);
            match();
            EXPECT_EQ(rendered(), pCases[i].szWant) << pCases[i].szCode;
        }
    }
};

TEST_F(PathWalkTest, RepetitionsAndSeparators)
{
    const WalkCase cases[] = {
        {LIST_TREE, "LIST a , b , c ;",
         "__LIST__{#1='LIST' #2='a' #3=',' #2*2='b' #3*2=',' #2*3='c' #4=';'} pass'\n'"},
        {LIST_TREE, "LIST a ;", "__LIST__{#1='LIST' #2='a' #4=';'} pass'\n'"},
        // The repetition ends where the separator is missing. The line
        // feed after a match is pass code.
        {LIST_TREE, "LIST a b ;", "pass'LIST a b ;\n'"},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PathWalkTest, AnyTextAndItsMarkers)
{
    const char* szGrammar = "__DEF_PATH__ __CALL__\n1 | CALL\n  | __ANY__\n  + ,\n  | ;\n";
    const WalkCase cases[] = {
        {szGrammar, "CALL x, y;", "__CALL__{#1='CALL' #2=' x' #3=',' #2=' y' #4=';'} pass'\n'"},
        {szGrammar, "CALL ,;", "__CALL__{#1='CALL' #2=' ' #3=',' #4=';'} pass'\n'"},
        // A line end is a piece of its own, of length 0.
        {szGrammar, "CALL a\nb;", "__CALL__{#1='CALL' #2=' a' #2='' #2='b' #4=';'} pass'\n'"},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PathWalkTest, OptionalStepsAndLineRules)
{
    const char* szSkip = "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n\n"
                         "__DEF_PATH__ __DECL__\n1 | VAR\n  @CAN_SKIP | CONST\n  | __ID__\n  | ;\n";
    const char* szNext = "__DEF_PATH__ __BLOCK__\n1 | BEGIN\n  @NEXT_LINE | END\n";
    const char* szLines = "__DEF_PATH__ __BLOCK__\n1 | BEGIN\n  @NEXT_LINES | END\n";
    const char* szSlash = "__DEF_LINES_COMMENT__ /* */\n__DEF_PATH__ __P__\n1 | A\n  / B\n";
    const char* szBack = "__DEF_PATH__ __P__\n1 | A\n  \\ B\n";
    const WalkCase cases[] = {
        {szSkip, "VAR x ;", "__DECL__{#1='VAR' #2=- #3='x' #4=';'} pass'\n'"},
        {szSkip, "VAR CONST x ;", "__DECL__{#1='VAR' #2='CONST' #3='x' #4=';'} pass'\n'"},
        {szNext, "BEGIN\nEND", "__BLOCK__{#1='BEGIN' #2='END'} pass'\n'"},
        {szNext, "BEGIN END\n", "pass'BEGIN END\n'"},
        {szNext, "BEGIN\n\nEND", "pass'BEGIN\n\nEND\n'"},
        {szLines, "BEGIN\n\nEND", "__BLOCK__{#1='BEGIN' #2='END'} pass'\n'"},
        {szLines, "BEGIN END", "pass'BEGIN END\n'"},
        {szSlash, "A /*c*/ B", "__P__{#1='A' #2='B'} pass'\n'"},
        {szSlash, "A\nB", "pass'A\nB\n'"},
        {szBack, "AB", "__P__{#1='A' #2='B'} pass'\n'"},
        {szBack, "A B", "pass'A B\n'"},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PathWalkTest, AlternativesAndSubPaths)
{
    const char* szBlank = "__DEF_PATH__ __W__\n1 | __\\b__\n  + X\n";
    const char* szSub = "__DEF_SUB_PATH__ __IN__\n1 | X\n\n__DEF_PATH__ __OUT__\n1 | (\n  | __IN__\n  | )\n";
    const WalkCase cases[] = {
        // A constant behind a blank alternative never starts the path.
        {szBlank, "X", "pass'X\n'"},
        {szBlank, " X", "__W__{#1=-} pass'X\n'"},
        {szSub, "X ( X )", "pass'X ' __OUT__{#1='(' #2=__IN__{#1='X'} #3=')'} pass'\n'"},
    };
    check(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PathWalkTest, IndentationInCompilerMode)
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
    check(cases, sizeof cases / sizeof cases[0]);
}
