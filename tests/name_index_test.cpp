// The name index: keys of a name and a number, growth past many entries,
// and the look-ups of definitions that answer from it.
#include "grammar_support.h"

#include <string>
#include <vector>

namespace {

TEST(NameIndex, KeysAreNameAndNumberAndTheFirstEntryStays)
{
    stNameIndex idx;
    std::vector<std::string> names;
    for (int i = 0; i < 5000; i++)
        names.push_back("__N" + std::to_string(i) + "__");
    int objs[2];
    for (const std::string& s : names) {
        ASSERT_TRUE(CVorLanguage::putNameIndex(idx, s.data(), s.size(), 1, &objs[0]));
        ASSERT_TRUE(CVorLanguage::putNameIndex(idx, s.data(), s.size(), 2, &objs[1]));
    }
    // A key already there keeps its object.
    ASSERT_TRUE(CVorLanguage::putNameIndex(idx, names[7].data(), names[7].size(), 1, &objs[1]));
    EXPECT_EQ(idx.iCount, 10000u);
    for (const std::string& s : names) {
        EXPECT_EQ(CVorLanguage::findNameIndex(idx, s.data(), s.size(), 1), &objs[0]) << s;
        EXPECT_EQ(CVorLanguage::findNameIndex(idx, s.data(), s.size(), 2), &objs[1]) << s;
        EXPECT_EQ(CVorLanguage::findNameIndex(idx, s.data(), s.size(), 3), nullptr) << s;
        // A leading part of a name is another name.
        EXPECT_EQ(CVorLanguage::findNameIndex(idx, s.data(), s.size() - 1, 1), nullptr) << s;
    }
    CVorLanguage::clearNameIndex(idx);
    EXPECT_EQ(CVorLanguage::findNameIndex(idx, names[0].data(), names[0].size(), 1), nullptr);
}

class DefIndexTest : public GrammarTest {};

// Definitions added after a look-up are found by the next one, and a list
// emptied and refilled is not answered from the old entries.
TEST_F(DefIndexTest, LookUpsFollowTheirListsAsTheyGrowAndStartAgain)
{
    stTree* pA = addTree("__A__", {"1 | a"});
    EXPECT_EQ(ctx.findTreeName("__A__", 5), pA);
    EXPECT_EQ(ctx.findTreeName("__B__", 5), nullptr);
    stTree* pB = addTree("__B__", {"1 | b"});
    stStr* pS = addStr("__S__");
    EXPECT_EQ(ctx.findTreeName("__B__", 5), pB);
    EXPECT_EQ(ctx.findTreeName("__A__", 5), pA);
    EXPECT_EQ(ctx.findStrName("__S__", 5), pS);
    EXPECT_EQ(ctx.findTreeName("__S__", 5), nullptr);
    EXPECT_EQ(ctx.findLineName("__A__", 5), nullptr);

    ctx.grammar.pTreeList = nullptr;
    EXPECT_EQ(ctx.findTreeName("__A__", 5), nullptr);
    stTree* pC = addTree("__C__", {"1 | c"});
    EXPECT_EQ(ctx.findTreeName("__C__", 5), pC);
    EXPECT_EQ(ctx.findTreeName("__B__", 5), nullptr);
}

}  // namespace
