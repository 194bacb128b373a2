// Walking the nodes of a short path: repetitions and separators, optional
// steps, NEXT_LINE(S) and the path characters.
#include "match_support.h"

namespace {

const char LIST_TREE[] = "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n\n"
                         "__DEF_PATH__ __LIST__\n1 | LIST\nN | __ID__\ne | ,\n1 | ;\n";

}  // namespace

using PathWalkTest = MatchTest;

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
    checkWalks(cases, sizeof cases / sizeof cases[0]);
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
    checkWalks(cases, sizeof cases / sizeof cases[0]);
}


// The first step record of a walk takes the comments met before it; when
// the walk fails, they are pending again for the next try, not lost.
TEST_F(PathWalkTest, AFailedWalkLeavesTheCommentsBeforeItPending)
{
    grammar("__DEF_LINES_COMMENT__ /* */\n__DEF_PATH__ __P__\n1 | x\n  | y\n");
    code("/*c*/ x z\n");
    ctx.passKgf_Comment();
    ASSERT_NE(ctx.pCommentHead->pNext, nullptr);
    stCompileInfo* pEntry = ctx.pCurCompileInfo;
    bool bRepeat = false;
    unsigned iSkipped = 0;
    EXPECT_FALSE(ctx.go2NodesOfOneShortPath(ctx.grammar.pPathHeadList->pCplPath, 0, &bRepeat, 1, &iSkipped));
    EXPECT_EQ(ctx.pCurCompileInfo, pEntry);
    EXPECT_EQ(pEntry->pNext, nullptr);
    ASSERT_NE(ctx.pCommentHead->pNext, nullptr);
    EXPECT_EQ(text(ctx.pCommentHead->pNext->pText, ctx.pCommentHead->pNext->iLen), "c");
    EXPECT_EQ(ctx.pCommentHead->pNext->pNext, nullptr);
}
