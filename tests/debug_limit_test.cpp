// Debug limits: the list the reader builds and what inDebugLimit answers.
#include "test_support.h"

#include <vector>

namespace {

// Fixture that reads and fills the grammar's debug limit list. The list is a chain of stString
// nodes: a node with pText is a tree limit, with its path in iNum, and a node without pText is a
// line range from iLen to iNum.
class DebugLimitTest : public VorlTest {
protected:
    // The list as "name:path" for tree limits and "first-last" for ranges,
    // in list order.
    std::vector<std::string> limits()
    {
        std::vector<std::string> v;
        for (const stString* p = ctx.grammar.pDebugLimits; p; p = p->pNext) {
            if (p->pText)
                v.push_back(str(p->pText, p->iLen) + ":" + std::to_string(p->iNum));
            else
                v.push_back(std::to_string(p->iLen) + "-" + std::to_string(p->iNum));
        }
        return v;
    }

    // Puts limits into the list directly, first element first in the text.
    void addTree(const char* szName, uint32_t iPath)
    {
        stString* p = ctx.getStringNode();
        *p = stString{};
        p->pText = const_cast<char*>(szName);
        p->iLen = static_cast<uint32_t>(std::string(szName).size());
        p->iNum = iPath;
        // Each node is pushed on the front, as the reader does, so the list reads newest first.
        p->pNext = ctx.grammar.pDebugLimits;
        ctx.grammar.pDebugLimits = p;
    }
    void addRange(uint32_t iFirst, uint32_t iLast)
    {
        stString* p = ctx.getStringNode();
        *p = stString{};
        p->iLen = iFirst;
        p->iNum = iLast;
        p->pNext = ctx.grammar.pDebugLimits;
        ctx.grammar.pDebugLimits = p;
    }
};

TEST_F(DebugLimitTest, LimitsOverSeveralLinesAreListedNewestFirst)
{
    bool ok = false;
    std::string sOut = readSyntax("__DEF_DEBUG__ Y [__BLOCK__, 0] <100, 250>\n"
                                  "[__IF__,2]__//__ note\n"
                                  "<,10>\t[\t__T__ , 0003 ]\n"
                                  "__DEF_FUZZY__ N\n",
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    EXPECT_EQ(1, ctx.grammar.cDebug);
    EXPECT_EQ(0, ctx.grammar.cFuzzy);
    // The five limits come back in reverse of the text order; an empty first bound reads as 0,
    // 0003 reads as 3, and the __//__ note is skipped.
    EXPECT_EQ((std::vector<std::string>{"__T__:3", "0-10", "__IF__:2", "100-250", "__BLOCK__:0"}), limits());
}

TEST_F(DebugLimitTest, LimitsAreReadWhenTheSwitchIsOff)
{
    bool ok = false;
    std::string sOut = readSyntax("__DEF_DEBUG__ N [__T__, 1]\n", ok);
    ASSERT_TRUE(ok) << sOut;
    EXPECT_EQ(0, ctx.grammar.cDebug);
    EXPECT_EQ((std::vector<std::string>{"__T__:1"}), limits());
}

// The reader starts behind the Y/N letter and stops on the first character
// that is not part of the limits.
TEST_F(DebugLimitTest, ReaderStopsOnTheFirstCharacterNotItsOwn)
{
    // Each case gives the text behind the letter and what must remain. A limit on a later line is
    // taken only when that line starts with it. A blank line or a leading blank stops the reader,
    // and __//__ comment lines are passed over.
    const std::pair<const char*, const char*> cases[] = {
        {" \t__DEF_FUZZY__ N", "__DEF_FUZZY__ N"},
        {" <1,2> x", "x"},
        {" <1,2>\n\n[__T__,1]", "\n[__T__,1]"},
        {" <1,2>\n [__T__,1]", " [__T__,1]"},
        {"\n__//__ c\n<1,2>\nX", "X"},
        {" [__T__,1]", ""},
    };
    for (const auto& c : cases) {
        setText(c.first);
        ASSERT_TRUE(ctx.readDebugLimit()) << c.first;
        EXPECT_EQ(c.second, std::string(ctx.pCur)) << c.first;
    }
}

TEST_F(DebugLimitTest, NoLimitsLetEverythingThrough)
{
    // With an empty list, neither the line number nor the name matters.
    ctx.iLineNo = 12345;
    EXPECT_TRUE(ctx.inDebugLimit("__T__", 5, 1));
}

TEST_F(DebugLimitTest, TreeLimitsNameTreeAndPath)
{
    // Path 0 lets every path of __T__ through, as the asks for paths 1 and 7 show, while __U__
    // passes only on path 2.
    addTree("__T__", 0);
    addTree("__U__", 2);
    // There are no ranges, so only the tree limits decide, whatever the line.
    ctx.iLineNo = 99999;
    struct Ask {
        const char* szName;
        unsigned    iPath;
        bool        bWant;
    };
    // The name must match exactly in case and length: a shorter, longer or lower-case name fails.
    const Ask asks[] = {
        {"__T__", 1, true},  {"__T__", 7, true},  {"__U__", 2, true}, {"__U__", 1, false},
        {"__V__", 0, false}, {"__t__", 1, false}, {"__T", 1, false},  {"__T___", 1, false},
    };
    for (const Ask& a : asks)
        EXPECT_EQ(a.bWant, ctx.inDebugLimit(a.szName, static_cast<unsigned>(std::string(a.szName).size()), a.iPath))
            << a.szName << " " << a.iPath;
}

TEST_F(DebugLimitTest, RangesIncludeBothEnds)
{
    addRange(100, 250);
    addRange(0, 10);
    // Both bounds are inclusive, and a line passes when it lies in either range, 0 to 10 or 100 to
    // 250.
    const std::pair<uint32_t, bool> lines[] = {{0, true},    {10, true},  {11, false}, {99, false},
                                               {100, true}, {250, true}, {251, false}};
    for (const auto& l : lines) {
        ctx.iLineNo = l.first;
        // No tree limits exist, so any name passes and only the line decides.
        EXPECT_EQ(l.second, ctx.inDebugLimit("__ANY_TREE__", 12, 5)) << l.first;
    }
}

TEST_F(DebugLimitTest, RangesAndTreesMustBothAgreeInAnyOrder)
{
    // Both list orders are tried, to show the answer does not depend on whether the range or the
    // tree limit comes first.
    for (int iOrder = 0; iOrder < 2; iOrder++) {
        ctx.grammar.pDebugLimits = nullptr;
        if (iOrder == 0) {
            addRange(100, 250);
            addTree("__T__", 2);
        } else {
            addTree("__T__", 2);
            addRange(100, 250);
        }
        // iLineNo 150 lies inside the range, so the path decides; at 300 even the right tree and
        // path fail.
        ctx.iLineNo = 150;
        EXPECT_TRUE(ctx.inDebugLimit("__T__", 5, 2)) << iOrder;
        EXPECT_FALSE(ctx.inDebugLimit("__T__", 5, 1)) << iOrder;
        ctx.iLineNo = 300;
        EXPECT_FALSE(ctx.inDebugLimit("__T__", 5, 2)) << iOrder;
    }
}

}  // namespace
