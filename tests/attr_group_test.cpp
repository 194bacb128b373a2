// Attribute groups: the bits a group collects and where its reader stops.
#include "test_support.h"

namespace {

class AttrGroupTest : public VorlTest {
protected:
    // Reads one group whose body is sBody; returns the group or null.
    const stString* readGroup(const std::string& sBody, bool& ok, std::string& sOut)
    {
        sOut = readSyntax("__DEF_ATTR_GROUP__ __G__\n" + sBody, ok);
        return ctx.findAttrGroupName("__G__", 5);
    }
};

TEST_F(AttrGroupTest, WordsGiveTheirBits)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"CAN_SKIP NEXT_LINES\nSKIP_INDENT\n\n", 0x2 | 0x8 | 0x1},
        {"NEXT_LINES\n", 0x8},
        {"NEXT_LINE\n", 0x4},
        {"NEXT_LINE NEXT_LINES\n", 0x4 | 0x8},
        {"NEXT_LINESNEXT_LINE\n", 0x4 | 0x8},
        {"SKIP_INDENTCAN_SKIP\n", 0x1 | 0x2},
        {"STRING NOT_EXPR_END\n", 0x80000000u | 0x10},
        {"EXPR IF_SOME_WITH_UP IF_NOT_SOME_WITH_UP\n", 0x1 | 0x2 | 0x4},
        {"IF_SOME_WITH_DOWN\tIF_NOT_SOME_WITH_DOWN\r\n", 0x8 | 0x10},
        {"CAN_SKIP EXPR\n", 0x2 | 0x1},
        {"CAN_SKIP __//__ note\nSTRING\n", 0x2 | 0x80000000u},
        {"__/*__ a\nb __*/__ c\nCAN_SKIP", 0x2},
        {"\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        bool ok = false;
        std::string sOut;
        const stString* pGroup = readGroup(c.first, ok, sOut);
        EXPECT_TRUE(ok) << c.first << sOut;
        ASSERT_NE(nullptr, pGroup) << c.first;
        EXPECT_EQ(c.second, pGroup->iNum) << c.first;
        restart();
    }
}

TEST_F(AttrGroupTest, GroupsAreListedNewestFirstAndOnlyWhenComplete)
{
    bool ok = false;
    std::string sOut = readSyntax("__DEF_ATTR_GROUP__ __A__\nCAN_SKIP\n\n"
                                  "__DEF_ATTR_GROUP__ __B__\nEXPR\n\n"
                                  "__DEF_ATTR_GROUP__ __C__\nEXPR SKIP_INDENT\n\n",
                                  ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(nullptr, ctx.grammar.pAttrGroupList);
    EXPECT_EQ("__B__", str(ctx.grammar.pAttrGroupList->pText, ctx.grammar.pAttrGroupList->iLen));
    ASSERT_NE(nullptr, ctx.grammar.pAttrGroupList->pNext);
    EXPECT_EQ("__A__", str(ctx.grammar.pAttrGroupList->pNext->pText, ctx.grammar.pAttrGroupList->pNext->iLen));
    EXPECT_EQ(nullptr, ctx.grammar.pAttrGroupList->pNext->pNext);
}

// The reader rests on the line feed of the empty line that ended the group,
// with that line counted and the next line started behind it.
TEST_F(AttrGroupTest, ReaderRestsOnTheEmptyLineFeed)
{
    setBody("__G__\n", 0, 5, "CAN_SKIP\n \r\nX");
    ASSERT_TRUE(ctx.createNewAttrGroup());
    EXPECT_EQ('\n', *ctx.pCur);
    EXPECT_EQ('X', ctx.pCur[1]);
    EXPECT_EQ(4u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur + 1, ctx.pLineStart);
}

// A line of blanks that the end of the text closes ends the group like an
// empty line: it is counted, and the reader rests on the zero byte.
TEST_F(AttrGroupTest, BlankLineAtTheEndOfTheTextEndsTheGroup)
{
    setBody("__G__\n", 0, 5, "CAN_SKIP\n \t");
    ASSERT_TRUE(ctx.createNewAttrGroup());
    EXPECT_EQ(text.data() + text.size() - 4, ctx.pCur);
    EXPECT_EQ(4u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur, ctx.pLineStart);
    ASSERT_NE(nullptr, ctx.grammar.pAttrGroupList);
    EXPECT_EQ(VORL_ATTR_CAN_SKIP, ctx.grammar.pAttrGroupList->iNum);
}

}  // namespace
