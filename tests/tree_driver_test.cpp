// The driver: nesting deeper than the stack allows ends the run cleanly,
// and hostile bytes in the code never upset it.
#include "match_support.h"

namespace {

const char NEST_GRAMMAR[] = "__DEF_PATH__ __TOP__\n1 | __N__\n\n"
                            "__DEF_SUB_PATH__ __N__\n1 | [\n  | __N__\n  | ]\n+ | X\n";

}  // namespace

using TreeDriverTest = MatchTest;

TEST_F(TreeDriverTest, ModestNestingMatches)
{
    grammar(NEST_GRAMMAR);
    code("[[X]]\n");
    match();
    EXPECT_EQ(rendered(), "__TOP__{#1=__N__{#1='[' #2=__N__{#1='[' #2=__N__{#4='X'} #3=']'} #3=']'}} pass'\n'");
}

TEST_F(TreeDriverTest, NestingDeeperThanTheStackEndsWithAMessage)
{
    grammar(NEST_GRAMMAR);
    const size_t n = 1000000;
    code(std::string(n, '[') + "X" + std::string(n, ']') + "\n", 'F');
    bool ok = true;
    std::string out = match(&ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ctx.cMatchAborted);
    const std::string sMessage = "|2| The code is nested too deeply to be matched !\n";
    ASSERT_GE(out.size(), sMessage.size());
    EXPECT_EQ(out.substr(0, 26), "\n!!! Code file ERROR !!!\n|");
    EXPECT_EQ(out.substr(out.size() - sMessage.size()), sMessage);
    // Said once, not once per level given up.
    EXPECT_EQ(out.find("!!!", 30), std::string::npos);
}

TEST_F(TreeDriverTest, HostileBytesArePassedOver)
{
    grammar("__DEF_LINE_COMMENT__ #\n__DEF_LINES_COMMENT__ /* */\n" + std::string(NEST_GRAMMAR));
    std::string s;
    for (int c = 1; c < 256; c++)
        s += static_cast<char>(c);
    s += "[X] /* open [X]";
    code(s, 'F');
    bool ok = false;
    match(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ctx.pCur, ctx.szCodeText + std::strlen(ctx.szCodeText));
}

TEST_F(TreeDriverTest, ATopLevelMatchOfNoTextIsRefused)
{
    grammar("__DEF_SUB_PATH__ __IN__\n1 | X\n\n__DEF_PATH__ __OUT__\n1 @CAN_SKIP | __IN__\n");
    code("Y X\n");
    bool ok = false;
    match(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rendered(), "pass'Y ' __OUT__{#1=__IN__{#1='X'}} pass'\n'");
}

TEST_F(TreeDriverTest, FindKeepsNoRecordsOfReportedMatches)
{
    grammar(NEST_GRAMMAR);
    code("X [X] [[X]] X\n", 'F');
    std::string out = match();
    size_t iFound = 0;
    for (size_t at = out.find("### Found code by"); at != std::string::npos; at = out.find("### Found", at + 1))
        iFound++;
    EXPECT_EQ(iFound, 4u);
    // Only the empty head of the next match is left.
    ASSERT_NE(ctx.pCompileInfoRoot, nullptr);
    EXPECT_EQ(ctx.pCompileInfoRoot->pNext, nullptr);
    EXPECT_EQ(ctx.pCompileInfoRoot->pFork->pNext, nullptr);
}

// The bytes a top-level match may begin with: the first bytes of the words
// that begin a path of a top-level tree (both cases when case does not
// count), every non-blank byte when a path begins with an object, and the
// blanks the blank kinds accept; words of sub-trees do not count.
TEST_F(TreeDriverTest, TopStartBytesFollowTheFirstSteps)
{
    struct Case {
        const char* szGrammar;
        const char* szYes;  // bytes that must be marked
        const char* szNo;   // bytes that must not
    };
    const char* STR_ID = "__DEF_STR__ __ID__\n<1,8>\n[1,8]abc\n\n";
    const std::string withStr = std::string(STR_ID) + "__DEF_PATH__ __P__\n1 | __ID__\n";
    const Case cases[] = {
        {"__DEF_PATH__ __P__\n1 | if\n\n__DEF_SUB_PATH__ __S__\n1 | q\n", "i", "Iq \n\t"},
        {"__DEF_CASE_SENSITIVE__ N\n__DEF_PATH__ __P__\n1 | if\n", "iI", "fF \n"},
        {withStr.c_str(), "abcxyz#(", " \t\n"},
        {"__DEF_PATH__ __P__\n1 | __\\n__\n  | x\n", "\n", " \tx"},
        {"__DEF_PATH__ __P__\n1 | __BLANK__\n  | x\n", " \t\n", "x"},
    };
    for (const Case& c : cases) {
        restart();
        grammar(c.szGrammar);
        code("x\n");
        ASSERT_TRUE(ctx.markTopStartBytes());
        for (const char* p = c.szYes; *p; p++)
            EXPECT_TRUE(ctx.grammar.aTopStartBytes[static_cast<unsigned char>(*p)]) << c.szGrammar << " byte " << int(*p);
        for (const char* p = c.szNo; *p; p++)
            EXPECT_FALSE(ctx.grammar.aTopStartBytes[static_cast<unsigned char>(*p)]) << c.szGrammar << " byte " << int(*p);
    }
}
