// Expressions: the element chain a LINE step records, the parentheses, the
// messages of the line matcher, STR matching and word boundaries.
#include "match_support.h"

// Fixture whose grammar holds one expression, __E__, inside a SET … ; path. Its elements are
// __ID__ runs and ZERO. Its infix operators are + - * and the two-word "is not". It also has
// prefix -, suffix ++ and the split word \. The words "is" and "not" are excluded from __ID__.
class LineMatchTest : public MatchTest {
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        grammar("__DEF_FUZZY__ N\n"
                "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n[NO] is not\n\n"
                "__DEF_EXPR__ __E__\n__ELE__ __ID__\n__ELE__ ZERO\n__OPR__ + 10\n__OPR__ - 10\n"
                "__OPR__ * 20\n__OPR__ is not 5\n__BEF__ - \n__AFT__ ++\n__SPL__ \\\n\n"
                "__DEF_PATH__ __SET__\n1 | SET\n  | __E__\n  | ;\n");
    }
    // The rendered match of one SET statement, or what was printed when it
    // did not match.
    std::string set(const std::string& sExpr)
    {
        // Each call starts over before loading its code, so the state and messages of one case do
        // not reach the next.
        restart();
        code("SET " + sExpr + " ;\n");
        bool ok = false;
        std::string out = match(&ok);
        // On a failed match the printed messages are returned instead, which is what the Messages
        // test compares.
        return ok ? rendered() : out;
    }
};

// In the renderings, O<> marks an infix operator, B<> a prefix and A<> a suffix. The two-word
// operator shows only its first word, and a split word followed by a line feed leaves no trace in
// the chain.
TEST_F(LineMatchTest, ElementChains)
{
    struct Case {
        const char* szExpr;
        const char* szWant;
    } cases[] = {
        {"a + b", "__SET__{#1='SET' #2=[a O<+> b] #3=';'}"},
        {"(a) + b", "__SET__{#1='SET' #2=[( a O<+> b] #3=';'}"},
        {"(a + b) * c", "__SET__{#1='SET' #2=[( a O<+> b ) O<*> c] #3=';'}"},
        {"x + (a) * c", "__SET__{#1='SET' #2=[x O<+> a O<*> c] #3=';'}"},
        {"- - a", "__SET__{#1='SET' #2=[B<-> B<-> a] #3=';'}"},
        {"a ++ - b", "__SET__{#1='SET' #2=[a A<++> O<-> b] #3=';'}"},
        {"a is not ZERO", "__SET__{#1='SET' #2=[a O<is> ZERO] #3=';'}"},
        {"a + \\\nb", "__SET__{#1='SET' #2=[a O<+> b] #3=';'}"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(set(k.szExpr), k.szWant) << k.szExpr;
}

TEST_F(LineMatchTest, ParenthesesAroundOneElementLeaveTheBackwardChain)
{
    set("x + (a) * c");
    // This pointer walk goes from the root of the compiled path to the LINE step recorded for the
    // expression.
    const stCompileInfo* pLine = ctx.pCompileInfoRoot->pNext->pFork->pNext->pNext->pFork;
    std::string back;
    const stCompileInfo* pLast = pLine;
    while (pLast->pNext)
        pLast = pLast->pNext;
    // Walking back by pPrevElem from the last node gives S O S O S for "x + (a) * c", so the pair
    // around a adds no node.
    for (const stCompileInfo* p = pLast->pPrevElem; p; p = p->pPrevElem)
        back += p->cKind;
    EXPECT_EQ(back, "SOSOS");
}

// iParenPairs on an S node counts the pairs that wrapped that element alone. For example, "x +
// ((a)) * c" gives S0 O S2 O S0, and a pair holding more than one element stays as its own nodes.
TEST_F(LineMatchTest, ParenthesesAroundOneElementAreCountedOnIt)
{
    struct Case {
        const char* szExpr;
        const char* szWant;
    } cases[] = {
        {"x + ((a)) * c", "S0 O S2 O S0"},
        {"(((a))) + b", "( S3 O S0"},
        {"((a + b))", "( ( S0 O S0 ) )"},
        {"- (a)", "B S1"},
    };
    for (const Case& k : cases) {
        set(k.szExpr);
        const stCompileInfo* pLine = ctx.pCompileInfoRoot->pNext->pFork->pNext->pNext->pFork;
        std::string got;
        // The forward walk stops at the end of the list or at the first node whose cKind is zero.
        for (const stCompileInfo* p = pLine->pNext; p && p->cKind; p = p->pNext) {
            got += got.empty() ? "" : " ";
            got += p->cKind;
            if (p->cKind == 'S')
                got += std::to_string(p->iParenPairs);
        }
        EXPECT_EQ(got, k.szWant) << k.szExpr;
    }
}

TEST_F(LineMatchTest, Messages)
{
    auto err = [](const char* szExcerpt, const char* szMessage, const char* szHead = "ERROR") {
        return std::string("\n!!! Code file ") + szHead + " !!!\n|1| Line 1 : \"" + szExcerpt + "\"<<<\n|2| " +
               szMessage + "\n";
    };
    struct Case {
        const char* szExpr;
        std::string sWant;
    } cases[] = {
        {"()", err("SET (", "Miss content before ')' !")},
        {"a(b)", err("SET a(", "Can not be '(' after __ELE__")},
        {"a +", err("SET a + ", "Miss __ELE__ here !")},
        {"(a + b", err("SET (a + b ", "Miss ')' for '(' here !")},
        {"", err("SET  ", "Miss content for the expr object !", "WARNING")},
        {"(a +)", err("SET (a +) ", "Miss content after __OPR__")},
    };
    for (const Case& k : cases) {
        std::string got = set(k.szExpr);
        // Only the leading part is compared, since the matcher may print more after the message.
        EXPECT_EQ(got.substr(0, k.sWant.size()), k.sWant) << k.szExpr;
    }
}

// In "is isx IS", "is" at offset 0 is an excluded word and gives 0, and "isx" at 3 gives 3.
// Clearing cCaseSensitive still gives 0 at offset 0.
TEST_F(LineMatchTest, StrLengthHonoursExcludedWordsAndTheCaseSetting)
{
    code("is isx IS\n");
    stStr* pId = ctx.findStrName("__ID__", 6);
    ASSERT_NE(pId, nullptr);
    EXPECT_EQ(ctx.getStrObjLen(pId, ctx.szCodeText), 0u);
    EXPECT_EQ(ctx.getStrObjLen(pId, ctx.szCodeText + 3), 3u);
    EXPECT_EQ(ctx.getStrObjLen(pId, ctx.szCodeText + 7), 0u);  // no upper case in the runs
    ctx.grammar.cCaseSensitive = 0;
    EXPECT_EQ(ctx.getStrObjLen(pId, ctx.szCodeText), 0u);
}

TEST_F(LineMatchTest, WordBoundaries)
{
    code("ab_1$ \xc3\xa9x+y\n");
    const char* p = ctx.szCodeText;
    EXPECT_TRUE(ctx.isCanSplitHere4LineCpl(p));       // start of the text
    EXPECT_FALSE(ctx.isCanSplitHere4LineCpl(p + 3));  // _ and 1
    EXPECT_FALSE(ctx.isCanSplitHere4LineCpl(p + 4));  // 1 and $
    EXPECT_TRUE(ctx.isCanSplitHere4LineCpl(p + 6));   // blank before a byte above 0x7F
    EXPECT_FALSE(ctx.isCanSplitHere4LineCpl(p + 8));  // 0xA9 and x
    EXPECT_TRUE(ctx.isCanSplitHere4LineCpl(p + 9));   // x and +
}

// Two million parentheses around one element must parse without deep recursion. The result renders
// like "(a) + b".
TEST_F(LineMatchTest, AMillionNestedParenthesesNeedNoRecursion)
{
    const size_t n = 1000000;
    std::string got = set(std::string(n, '(') + "a" + std::string(n, ')') + " + b");
    EXPECT_EQ(got, "__SET__{#1='SET' #2=[( a O<+> b] #3=';'}");
}
