// Translation parts of TREE objects: groups, the marks checked against the
// compile part, contents, expressions and every diagnostic.
#include "tree_support.h"

#include <cstring>
#include <string>

namespace {

// A compile part of lines 2 to 4 used by most cases; the translation part
// starts on line 6.
const char BLOCK[] = "1 :head | BEGIN\nN :stmt @CAN_SKIP | __x__\n1 :tail | END\n-----\n";

class TranTest : public TreeReadTest {
protected:
    void defineGroup()
    {
        sDefs = "__GRP__";
        stString* pGroup = ctx.getStringNode();
        std::memset(pGroup, 0, sizeof(*pGroup));
        pGroup->pText = &sDefs[0];
        pGroup->iLen = 7;
        pGroup->iNum = VORL_TATTR_HIDE | VORL_TATTR_IF_SOME_WITH_UP;
        ctx.grammar.pAttrGroupList = pGroup;
    }

    stTreeTranLevel* tran(unsigned n)
    {
        stTreeTranLevel* p = ctx.grammar.pTreeList->pTranLevels;
        while (p && n--)
            p = p->pNext;
        return p;
    }

    static std::string content(const stTreeTranLevel* p)
    {
        return p->pContent ? str(p->pContent, p->iContentLen) : std::string("<null>");
    }
};

TEST_F(TranTest, ReadsGroupsAndContents)
{
    std::string sOut;
    ASSERT_TRUE(readTree(std::string(BLOCK) +
                             "1 :head |  {\n"
                             "N :stmt / __x__ __//__ the statement itself\n"
                             "__//__ a comment line\n"
                             "1 :tail \\\t} __/*__ closing\n__*/__ brace\n"
                             "-----\n"
                             "1 :head | __\\n__\n"
                             "  :head | __\\t__\n"
                             "  :head | __\\b__\n"
                             "  :head @STRING |  a b  \r\n"
                             "  :by(free ) | x\n"
                             "  :byv(head) | y\n"
                             " \t\n",
                         sOut))
        << sOut;
    EXPECT_EQ(sOut, "");
    const char* contents[] = {"{", "<null>", "}", "\n", "\t", " ", "a b  ", "x", "y"};
    const char groupStarts[] = {1, 0, 0, 1, 0, 0, 0, 0, 0};
    const unsigned lines[] = {6, 7, 9, 12, 13, 14, 15, 16, 17};
    for (unsigned i = 0; i < 9; i++) {
        stTreeTranLevel* p = tran(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(content(p), contents[i]) << i;
        EXPECT_EQ(p->cGroupStart, groupStarts[i]) << i;
        EXPECT_EQ(p->iLineNo, lines[i]) << i;
        EXPECT_EQ(p->pLine[-1], '\n') << i;
        EXPECT_EQ(p->pExpr, nullptr) << i;
    }
    EXPECT_EQ(tran(9), nullptr);
    EXPECT_EQ(str(tran(0)->pOtherName, tran(0)->iOtherNameLen), "head");
    EXPECT_EQ(tran(0)->iIndent, 2u);
    EXPECT_EQ(*tran(0)->pAfterPathChar, ' ');
    EXPECT_EQ(tran(1)->cPathChar, '/');
    EXPECT_EQ(tran(2)->cPathChar, '\\');
    EXPECT_EQ(tran(2)->iIndent, 1u);
    EXPECT_EQ(tran(6)->iAttr, VORL_ATTR_STRING);
    EXPECT_EQ(tran(7)->cBy, 'b');
    EXPECT_EQ(str(tran(7)->pOtherName, tran(7)->iOtherNameLen), "free");
    EXPECT_EQ(tran(8)->cBy, 'v');
    // The empty line is left to the top level.
    EXPECT_EQ(*ctx.pCur, '\t');
    EXPECT_EQ(ctx.pCur[1], '\n');
    EXPECT_EQ(ctx.iLineNo, 18u);
    EXPECT_EQ(ctx.grammar.pTreeList->pCplLevels->pNext->pNext->pNext, nullptr);
}

TEST_F(TranTest, AttributesAreRecorded)
{
    defineGroup();
    std::string sOut;
    ASSERT_TRUE(readTree(std::string(BLOCK) +
                             "1 :head @IF_NOT_SOME_WITH_UP IF_SOME_WITH_DOWN\tIF_NOT_SOME_WITH_DOWN SKIP_C_EXPR __GRP__ | {\n"
                             "1 :tail @EXPR | abc",
                         sOut))
        << sOut;
    EXPECT_EQ(tran(0)->iAttr, VORL_TATTR_IF_NOT_SOME_WITH_UP | VORL_TATTR_IF_SOME_WITH_DOWN |
                                  VORL_TATTR_IF_NOT_SOME_WITH_DOWN | VORL_TATTR_SKIP_C_EXPR | VORL_TATTR_HIDE |
                                  VORL_TATTR_IF_SOME_WITH_UP);
    // EXPR with a content that is no value function stays plain content.
    EXPECT_EQ(tran(1)->pExpr, nullptr);
    EXPECT_EQ(content(tran(1)), "abc");
    EXPECT_EQ(*ctx.pCur, '\0');
}

// In a value expression the compile-part content, or a leading part of it,
// stands for the matched code and becomes "?".
TEST_F(TranTest, ExpressionTakesQuestionMarkForMatchedCode)
{
    std::string sOut;
    ASSERT_TRUE(readTree(std::string(BLOCK) +
                             "1 :head | {\n"
                             "N :stmt @EXPR | ifnull(getkey(__x__), '__x', \"__y\", k)\n"
                             "1 :tail @EXPR | getkey(__x__)\n",
                         sOut))
        << sOut;
    stExprInfo* pHead = tran(1)->pExpr;
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(tran(1)->pContent, nullptr);
    std::string sWalk;
    for (stExprInfo* p = pHead->pPrev; p; p = p->pPrev)
        sWalk = str(p->pText, p->iLen) + " " + sWalk;
    EXPECT_EQ(sWalk, "ifnull getkey ? ? __y k ");
    EXPECT_EQ(pHead->iLen, 38u);
    EXPECT_EQ(pHead->iDepth, 7u);
    // The tail line's content is END: nothing there stands for it.
    stExprInfo* pTail = tran(2)->pExpr;
    ASSERT_NE(pTail, nullptr);
    EXPECT_EQ(str(pTail->pPrev->pText, pTail->pPrev->iLen), "__x__");
}

// Only the content or a leading part of it stands for the matched code: a
// longer text is kept even where the syntax text goes on like it.
TEST_F(TranTest, LongerTextIsNotTheMatchedCode)
{
    std::string sOut;
    ASSERT_TRUE(readTree("1 :a | ab \n-----\n1 :a @EXPR | getkey('ab ', 'a', ab)\n", sOut)) << sOut;
    stExprInfo* pHead = tran(0)->pExpr;
    ASSERT_NE(pHead, nullptr);
    std::string sWalk;
    for (stExprInfo* p = pHead->pPrev; p; p = p->pPrev)
        sWalk = "[" + str(p->pText, p->iLen) + "]" + sWalk;
    EXPECT_EQ(sWalk, "[getkey][ab ][?][?]");
}

TEST_F(TranTest, Diagnostics)
{
    defineGroup();
    // The translation part starts on line 6.
    const TreeCase cases[] = {
        {"\n", 6, "", "Miss content after ----- !"},
        {" \r\n", 6, "", "Miss content after ----- !"},
        {"", 6, "", "Miss content after ----- !"},
        {"__//__ c\n\n", 7, "\n", "Must be '1' or 'N' here !"},
        {"x :head | {\n", 6, "x", "Must be '1' or 'N' here !"},
        {"n :head | {\n", 6, "n", "Must be '1' or 'N' here !"},
        {"  :head | {\n", 6, " ", "Miss '1' or 'N' here !"},
        {"1 :head | {\n-----\n\n", 8, "", "Miss content after ----- !"},
        {"1 :head | {\n-----\nx :tail | }\n", 8, "x", "Must be '1' or 'N' or 'n' or '*' here !"},
        {"1 :head | {\n----- more\n :tail | }\n", 8, " ", "Miss '1' or 'N' here !"},
        {"1 head | {\n", 6, "1 ", "Miss ':' here !"},
        {"1 :head | {\n\n", 0, nullptr, nullptr},
        {"1 :head | {\n1\n", 7, "1", "Miss ':' here !"},
        {"1 : | {\n", 6, "1 : ", "Miss content after ':' !"},
        {"1 :by( ) | {\n", 6, "1 :by( ", "Miss content after ':' !"},
        {"1 :by(head x | {\n", 6, "1 :by(head ", "Miss ')' here !"},
        {"1 :zz | {\n", 6, "1 :zz", "This other name is not defined !"},
        {"1 :byv(zz) | {\n", 6, "1 :byv(zz)", "This other name is not defined !"},
        {"1 :head | {\n2 :tail | }\n", 7, "2", "Error content here ! 123"},
        {"1 :head @__NO__ | {\n", 6, "1 :head @__NO__", "Unknown attribute group name !"},
        {"1 :head @CAN_SKIP | {\n", 6, "1 :head @CAN_SKIP", "Error attribute for T_part !"},
        {"1 :head @HIDE = {\n", 6, "1 :head @HIDE ", "Error attribute after '@' !"},
        {"1 :head @HIDE + {\n", 6, "1 :head @HIDE ", "Miss '|', '/' or '\\'  here!"},
        {"1 :head + {\n", 6, "1 :head ", "Miss '|', '/' or '\\'  here!"},
        {"1 :head |\n", 6, "1 :head |", "Error content here !"},
        {"1 :head @EXPR | 'x'\n", 6, "1 :head @EXPR | ", "Error content here !"},
        {"1 :head | { }\n", 6, "1 :head | { }", "Error content here !"},
        {"1 :head @EXPR | x-y\n", 6, "1 :head @EXPR | x-", "Error content here !"},
        {"1 :head @EXPR | getkey (x)\n", 6, "1 :head @EXPR | getkey", "Miss '(' here !"},
    };
    for (const TreeCase& c : cases) {
        std::string sOut;
        ctx.grammar.pTreeList = nullptr;
        bool ok = readTree(std::string(BLOCK) + c.szText, sOut);
        if (!c.szMessage) {
            EXPECT_TRUE(ok) << c.szText << sOut;
            continue;
        }
        EXPECT_FALSE(ok) << c.szText;
        EXPECT_EQ(sOut, synErr(c.iLine, c.szExcerpt, c.szMessage)) << c.szText;
        EXPECT_EQ(ctx.grammar.pTreeList, nullptr) << c.szText;
    }
}

// Marks of a translation line against the compile part of a two-column tree.
TEST_F(TranTest, MarksAreCheckedAgainstTheCompilePart)
{
    const std::string sCpl = "10 :a | A\n01 :b | B\n N :c | C\n-----\n";
    const TreeCase cases[] = {
        {"1  :a | x\n01 :b | y\n", 0, nullptr, nullptr},
        {"11 :a | x\n", 6, "11", "Must be '0' vs '0' with the some other name in T_part and C_part !"},
        {"1  :a | x\n0  :b | y\n", 0, nullptr, nullptr},
        // A line naming an earlier C_part line than the line before it is
        // checked against the compile part up to that earlier line only.
        {"1  :c | y\n0  :b | x\n1  :a | x\n", 0, nullptr, nullptr},
        {"1  :c | y\n1  :b | x\n", 7, "1", "Must be '0' vs '0' with the some other name in T_part and C_part !"},
        {"1  :a | x\n1  :b | y\n", 7, "1", "Must be '0' vs '0' with the some other name in T_part and C_part !"},
        {"1N :a | x\n", 6, "1N", "Must be '0' vs '0' with the some other name in T_part and C_part !"},
        {" 1 :c | x\n e :c | y\n n :c | y\n * :c | y\n", 0, nullptr, nullptr},
        {" 1 :c | x\n E :c | y\n", 7, " E", "Error content here ! 123"},
        {"1  :a | x\n-----\n * :b | y\n", 0, nullptr, nullptr},
        {"1  :a | x\nx :a | y\n", 7, "x", "Error content here ! 123"},
        // A line shorter than the columns ends at its line end: the next
        // line is not taken as the rest of its marks.
        {"1  :a | x\n1\n :a | y\n", 7, "1", "Miss ':' here !"},
    };
    for (const TreeCase& c : cases) {
        std::string sOut;
        bool ok = readTree(sCpl + c.szText, sOut);
        if (!c.szMessage) {
            EXPECT_TRUE(ok) << c.szText << sOut;
            continue;
        }
        EXPECT_FALSE(ok) << c.szText;
        EXPECT_EQ(sOut, synErr(c.iLine, c.szExcerpt, c.szMessage)) << c.szText;
    }
}

}  // namespace
