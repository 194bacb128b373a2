// Compile paths: the path graphs of single columns before and after folding,
// column groups and their letters, the order of heads, the loop check, the
// __ANY__ checks and the path dump.
#include "grammar_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Trees are built by hand from lines written as "<marks> <path char>
// <content>", each line in its own writable buffer, as the tree reader would
// leave them.
class CplPathsTest : public GrammarTest {
protected:
    // The trees of these cases are sub-trees.
    stTree* addTree(const std::string& name, const std::vector<std::string>& lines)
    {
        stTree* pTree = GrammarTest::addTree(name, lines);
        pTree->cKind = 'p';
        return pTree;
    }

    static stTreeCplLevel* line(stTree* pTree, unsigned n)
    {
        stTreeCplLevel* p = pTree->pCplLevels;
        while (--n)
            p = p->pNext;
        return p;
    }

    static std::string content(const stPath* p)
    {
        return p ? std::string(p->pCplLevel->pContent, p->pCplLevel->iContentLen) : "(null)";
    }

    static std::string marks(stTree* pTree, unsigned iCol)
    {
        std::string s;
        for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
            s += p->pLine[iCol];
        return s;
    }

    // The contents along pNext from p, joined by blanks.
    static std::string nextChain(const stPath* p)
    {
        std::string s;
        for (; p; p = p->pNext)
            s += (s.empty() ? "" : " ") + content(p);
        return s;
    }

    // The contents along pAlt from p, joined by blanks.
    static std::string altChain(const stPath* p)
    {
        std::string s;
        for (; p; p = p->pAlt)
            s += (s.empty() ? "" : " ") + content(p);
        return s;
    }

    // Runs the linking steps up to the paths and their checks; returns what
    // was printed.
    std::string linkAndCheck(bool& ok)
    {
        capture();
        ok = ctx.completeAllDefInfo() && ctx.makeCplTree2Paths() && ctx.checkCplTreePaths();
        return captured();
    }

    stTree* addExampleTree()
    {
        addTree("__COND__", {"1 | c"});
        addTree("__STMT__", {"1 | s"});
        return addTree("__IF__", {"1 | if", "  | __COND__", "+ | unless", "  | __COND__", "N | __STMT__",
                                  "e | ;", "1 | end"});
    }
};

TEST_F(CplPathsTest, OneColumnExampleBeforeFolding)
{
    stTree* pTree = addExampleTree();
    ASSERT_TRUE(ctx.completeAllDefInfo());
    stPathHead* pHead = nullptr;
    ASSERT_TRUE(ctx.buildCplPath4Column(pTree, 0, pHead));
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(pHead->iPathNo, 1u);
    // Starts of the short paths, the group first in precedence order; each
    // start holds only its own continuation.
    EXPECT_EQ(altChain(pHead->pCplPath), "unless if __STMT__ ; end");
    stPath* pUnless = pHead->pCplPath;
    stPath* pIf = pUnless->pAlt;
    EXPECT_EQ(nextChain(pUnless), "unless __COND__");
    EXPECT_EQ(nextChain(pIf), "if __COND__");
    EXPECT_EQ(pUnless->pNext->pCplLevel, line(pTree, 4));
    EXPECT_EQ(pIf->pNext->pCplLevel, line(pTree, 2));
    // The other starts have no continuation yet: nothing is linked by pNext
    // before folding.
    for (stPath* p = pIf->pAlt; p; p = p->pAlt)
        EXPECT_EQ(p->pNext, nullptr) << content(p);
    EXPECT_EQ(pUnless->pNext->pNext, nullptr);
    EXPECT_EQ(pIf->pNext->pNext, nullptr);
    EXPECT_EQ(marks(pTree, 0), "I I Ne1");
}

TEST_F(CplPathsTest, OneColumnExampleAfterFolding)
{
    stTree* pTree = addExampleTree();
    bool ok = false;
    EXPECT_EQ(linkAndCheck(ok), "");
    ASSERT_TRUE(ok);
    stPathHead* pHead = head(pTree, 1);
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(head(pTree, 2), nullptr);
    stPath* pUnless = pHead->pCplPath;
    ASSERT_EQ(pUnless->pCplLevel, line(pTree, 3));
    ASSERT_EQ(pUnless->pAlt->pCplLevel, line(pTree, 1));
    EXPECT_EQ(pUnless->pAlt->pAlt, nullptr);
    EXPECT_EQ(nextChain(pUnless), "unless __COND__ __STMT__ ; end");
    EXPECT_EQ(nextChain(pUnless->pAlt), "if __COND__ __STMT__ ; end");
    // Both members lead to the very same node, and pAlt is cleared on every
    // node that is no group member.
    EXPECT_EQ(pUnless->pNext->pNext, pUnless->pAlt->pNext->pNext);
    for (stPath* p = pUnless->pNext; p; p = p->pNext)
        EXPECT_EQ(p->pAlt, nullptr) << content(p);
}

TEST_F(CplPathsTest, WithoutTheSecondConditionTheGroupMemberLeadsStraightOn)
{
    addTree("__COND__", {"1 | c"});
    addTree("__STMT__", {"1 | s"});
    stTree* pTree = addTree("__IF__", {"1 | if", "  | __COND__", "+ | unless", "N | __STMT__", "e | ;", "1 | end"});
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    stPath* pFirst = head(pTree, 1)->pCplPath;
    EXPECT_EQ(nextChain(pFirst), "unless __STMT__ ; end");
    EXPECT_EQ(nextChain(pFirst->pAlt), "if __COND__ __STMT__ ; end");
}

TEST_F(CplPathsTest, ColumnsWithoutPathsLateStartsAndZeroSkippedAlternatives)
{
    // Column 2 has only '0' marks; column 3 starts on the second line; the
    // '0' of line 3 in column 1 takes the two '+' lines after it along.
    stTree* pTree = addTree("__T__", {"100 | a", " 01 | b", "00  | c", "    + d", "    + e", "10  | f"});
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(head(pTree, 1), nullptr);
    EXPECT_EQ(head(pTree, 2), nullptr);
    ASSERT_NE(head(pTree, 3), nullptr);
    EXPECT_EQ(nextChain(head(pTree, 1)->pCplPath), "a b f");
    EXPECT_EQ(nextChain(head(pTree, 3)->pCplPath), "b c d e f");
    EXPECT_EQ(ctx.grammar.pPathHeadList->iPathNo, 1u);
    EXPECT_EQ(ctx.grammar.pPathHeadList->pNext->iPathNo, 3u);
    EXPECT_EQ(ctx.grammar.pPathHeadList->pNext->pNext, nullptr);
}

TEST_F(CplPathsTest, GroupLettersAlternatePerKindAndRestartPerPath)
{
    // Column 1: one '1' group. Column 2: three '1' groups. Column 3: '1',
    // 'N' and '1' groups, counted apart.
    stTree* pTree = addTree("__T__", {"111 | a", "+++ | bb", " 11 | c", " ++ | dd", " 1N | e", " ++ | ff",
                                      "  e | ;", "  1 | g", "  + | hh"});
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(marks(pTree, 0), "II       ");
    EXPECT_EQ(marks(pTree, 1), "IIJJII   ");
    EXPECT_EQ(marks(pTree, 2), "IIJJMMeII");
    // Column 3 after folding: each group's members lead to the next start.
    stPath* pFirst = head(pTree, 3)->pCplPath;
    EXPECT_EQ(altChain(pFirst), "bb a");
    EXPECT_EQ(nextChain(pFirst), "bb dd ff ; hh");
    EXPECT_EQ(nextChain(pFirst->pAlt), "a dd ff ; hh");
    EXPECT_EQ(altChain(pFirst->pNext), "dd c");
    EXPECT_EQ(altChain(pFirst->pNext->pNext), "ff e");
    EXPECT_EQ(altChain(pFirst->pNext->pNext->pNext->pNext), "hh g");
}

TEST_F(CplPathsTest, GroupMembersAreLinkedInPrecedenceOrderWhateverTheFileOrder)
{
    const std::vector<std::vector<std::string>> orders = {
        {"1 | __X__", "+ | if", "+ | ifdef"},
        {"1 | if", "+ | ifdef", "+ | __X__"},
        {"1 | ifdef", "+ | __X__", "+ | if"},
        {"1 | if", "+ | __X__", "+ | ifdef"},
    };
    for (const auto& lines : orders) {
        restart();
        addTree("__X__", {"1 | x"});
        stTree* pTree = addTree("__T__", lines);
        bool ok = false;
        linkAndCheck(ok);
        ASSERT_TRUE(ok) << lines[0];
        EXPECT_EQ(altChain(head(pTree, 1)->pCplPath), "ifdef if __X__") << lines[0];
    }
}

TEST_F(CplPathsTest, AGroupInTheMiddleKeepsThePathsBeforeIt)
{
    // The group starts after another start, so a member that comes first
    // is linked behind the start before the group.
    stTree* pTree = addTree("__T__", {"1 | a", "1 | b", "+ | bbb", "1 | c"});
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    stPath* pFirst = head(pTree, 1)->pCplPath;
    EXPECT_EQ(nextChain(pFirst), "a bbb c");
    EXPECT_EQ(altChain(pFirst->pNext), "bbb b");
    EXPECT_EQ(pFirst->pNext->pAlt->pNext, pFirst->pNext->pNext);
}

TEST_F(CplPathsTest, HeadsAreSortedByPrecedenceAndEqualOnesKeepTheOrderMade)
{
    addTree("__A__", {"1 | x"});
    addTree("__B__", {"1 | __A__"});
    addTree("__C__", {"1 | longer"});
    addTree("__D__", {"1 | __BLANK__"});
    addTree("__E__", {"1 | ab"});
    addTree("__F__", {"11 | cd"});
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    std::string order;
    for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext)
        order += std::string(p->pTree->pName, p->pTree->iNameLen) + std::to_string(p->iPathNo) + " ";
    EXPECT_EQ(order, "__D__1 __C__1 __F__1 __F__2 __E__1 __A__1 __B__1 ");
}

// The sorted heads are the order that inserting them one by one in list
// order, each before the first head it precedes, gives (the order the
// matcher was written against), on many heads with equal and unequal first
// lines.
TEST_F(CplPathsTest, HeadOrderIsTheOrderOfInsertionOnManyHeads)
{
    const char* firsts[] = {"x", "ab", "abc", "__BLANK__", "__\\n__", "__A__", "yy", "__ANY__", "z"};
    addTree("__A__", {"1 | q"});
    unsigned iSeed = 7;
    for (unsigned i = 0; i < 3000; i++) {
        iSeed = iSeed * 1103515245u + 12345u;
        addTree("__T" + std::to_string(i) + "__", {std::string("1 | ") + firsts[(iSeed >> 16) % 9], "  | end"});
    }
    capture();
    bool ok = ctx.completeAllDefInfo();
    for (stTree* pTree = ctx.grammar.pTreeList; pTree && ok; pTree = pTree->pNext)
        ok = ctx.makeCplPath4Column(pTree, 0);
    std::string out = captured();
    ASSERT_TRUE(ok) << out;
    std::vector<stPathHead*> made;
    for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext)
        made.push_back(p);
    ASSERT_TRUE(ctx.sortPathHeads());
    std::vector<stPathHead*> want;
    for (stPathHead* pHead : made) {
        size_t i = 0;
        while (i < want.size() &&
               !CVorLanguage::precedesCplLevel(pHead->pCplPath->pCplLevel, want[i]->pCplPath->pCplLevel))
            i++;
        want.insert(want.begin() + i, pHead);
    }
    std::vector<stPathHead*> got;
    for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext)
        got.push_back(p);
    EXPECT_TRUE(got == want);
    // Each tree's heads are chained in list order and indexed by column.
    for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext) {
        EXPECT_EQ(p->pTree->pFirstHead, p);
        EXPECT_EQ(p->pNextOfTree, nullptr);
        EXPECT_EQ(ctx.findPathHead(p->pTree, 1), p);
        EXPECT_EQ(ctx.findPathHead(p->pTree, 2), nullptr);
    }
}

// A chain of trees, each beginning with the next, longer than the machine
// stack could follow by recursion; the loop closed at its far end is still
// reported from its top.
TEST_F(CplPathsTest, LoopCheckFollowsVeryLongChains)
{
    const unsigned N = 200000;
    for (bool bLoop : {false, true}) {
        restart();
        addTree("__C" + std::to_string(N) + "__", {bLoop ? "1 | __C0__" : "1 | x"});
        for (unsigned i = N; i-- > 0;)
            addTree("__C" + std::to_string(i) + "__", {"1 | __C" + std::to_string(i + 1) + "__", "  | y"});
        bool ok = !bLoop;
        std::string out = linkAndCheck(ok);
        EXPECT_EQ(ok, !bLoop);
        if (bLoop) {
            EXPECT_EQ(out.rfind("Error : Exists infinite loop for tree name : [ __C0__->__C200000__->__C199999__->", 0), 0u);
            const std::string sEnd = "__C2__->__C1__->__C0__ ]\n";
            ASSERT_GT(out.size(), sEnd.size());
            EXPECT_EQ(out.substr(out.size() - sEnd.size()), sEnd);
        } else {
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(ctx.pLoopStack, nullptr);
    }
}

TEST_F(CplPathsTest, LoopsThroughFirstElementsAreRefused)
{
    struct Case {
        std::vector<std::vector<std::string>> trees;  // name, then lines; defined in this order
        const char* szOutput;
    };
    const Case cases[] = {
        {{{"__A__", "1 | __A__"}}, "Error : Exists infinite loop for tree name : [ __A__->__A__ ]\n"},
        {{{"__C__", "1 | __A__"}, {"__B__", "1 | __C__"}, {"__A__", "1 | __B__"}},
         "Error : Exists infinite loop for tree name : [ __A__->__C__->__B__->__A__ ]\n"},
        // a loop below the tree checked first names only the trees on it
        {{{"__C__", "1 | __B__"}, {"__B__", "1 | __C__"}, {"__A__", "1 | __B__"}},
         "Error : Exists infinite loop for tree name : [ __B__->__C__->__B__ ]\n"},
        // a loop through the second member of a column group
        {{{"__A__", "1 | x", "+ | __A__"}}, "Error : Exists infinite loop for tree name : [ __A__->__A__ ]\n"},
        // a loop through a later path of the tree
        {{{"__A__", "10 | x", "01 | __A__"}}, "Error : Exists infinite loop for tree name : [ __A__->__A__ ]\n"},
        // right recursion consumes code first
        {{{"__A__", "1 | x", "  | __A__"}}, ""},
        // '+' alternatives of the first element are not followed
        {{{"__A__", "1 | x", "  + __A__"}}, ""},
        // the same tree reached twice without a loop
        {{{"__L__", "1 | l"}, {"__A__", "10 | __L__", "01 | __L__"}}, ""},
    };
    for (const Case& c : cases) {
        restart();
        for (const auto& t : c.trees)
            addTree(t[0], std::vector<std::string>(t.begin() + 1, t.end()));
        bool ok = true;
        EXPECT_EQ(linkAndCheck(ok), c.szOutput) << c.trees.back()[0];
        EXPECT_EQ(ok, *c.szOutput == 0);
        EXPECT_EQ(ctx.pLoopStack, nullptr);
    }
}

TEST_F(CplPathsTest, AnyElementsNeedAConstantEnd)
{
    struct Case {
        std::vector<std::string> lines;
        const char* szMessage;  // null: accepted
    };
    const Case cases[] = {
        {{"1 | __ANY__", "  + ,", "  | ;"}, nullptr},
        {{"1 | __ANY__", "1 | __BLANK__", "+ | end"}, nullptr},
        {{"1 | __ANY__", "  + __S__", "  | ;"}, "The '+' object with __ANY__ must be a constant : At"},
        {{"1 | x", "  | __ANY__"}, "Miss the end for the __ANY__ object : At"},
        {{"N | __ANY__", "e | ,"}, "Miss the end for the __ANY__ object : At"},
        {{"N | __ANY__", "e | ,", "  + ;", "1 | end"}, nullptr},
        {{"1 | __ANY__", "  | __L__"}, "The end for the __ANY__ object can not be tree or line : At"},
        {{"1 | __ANY__", "  | __X__"}, "The end for the __ANY__ object can not be tree or line : At"},
        {{"1 | __ANY__", "  | ;", "  + __S__"}, "The end for the __ANY__ object can not be STR object: At"},
        // every start of a column group is a possible end
        {{"1 | __ANY__", "1 | ;", "+ | __X__"}, "The end for the __ANY__ object can not be tree or line : At"},
    };
    for (const Case& c : cases) {
        restart();
        addStr("__S__");
        addLine("__L__");
        addTree("__X__", {"1 | x"});
        stTree* pTree = addTree("__T__", c.lines);
        bool ok = false;
        std::string out = linkAndCheck(ok);
        if (!c.szMessage) {
            EXPECT_TRUE(ok) << c.lines[1] << out;
            EXPECT_EQ(out, "");
        } else {
            unsigned iAnyLine = (c.lines[0].find("__ANY__") != std::string::npos) ? 2 : 3;
            EXPECT_FALSE(ok);
            EXPECT_EQ(out, "!!! Syntax file ERROR !!!\n|1| Line " + std::to_string(iAnyLine) + "\n|2| "
                               + c.szMessage + " the path[1] of tree '__T__'\n");
        }
        for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
            if (p->cContentKind == VORL_KIND_ANY) {
                EXPECT_EQ(p->cPathChar, '/') << c.lines[1];
            }
    }
}

// Many column groups in a row: every member of a group leads to the same
// next node, so a walk that took every route again would double with each
// group and never end here. The checks must still find the same fault.
TEST_F(CplPathsTest, ChecksAfterManyColumnGroupsFinishWithTheSameFault)
{
    const unsigned GROUPS = 64;
    for (bool bFault : {false, true}) {
        restart();
        addTree("__X__", {"1 | x"});
        // The second member of the first group holds an __ANY__; it is reached
        // only after everything behind the first member has been checked.
        std::vector<std::string> lines = {"1 | aa", "+ | b", "  | __ANY__"};
        lines.push_back("1 | c0");
        lines.push_back(bFault ? "+ | __X__" : "+ | d0");
        for (unsigned i = 1; i < GROUPS; i++) {
            lines.push_back("1 | c" + std::to_string(i));
            lines.push_back("+ | d" + std::to_string(i));
            lines.push_back("  | __ANY__");
            lines.push_back("  | ;");
        }
        stTree* pTree = addTree("__T__", lines);
        bool ok = !bFault;
        std::string out = linkAndCheck(ok);
        if (bFault) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(out, "!!! Syntax file ERROR !!!\n|1| Line 4\n|2| The end for the __ANY__ object can not be tree "
                           "or line : At the path[1] of tree '__T__'\n");
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(out, "");
            for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
                if (p->cContentKind == VORL_KIND_ANY) {
                    EXPECT_EQ(p->cPathChar, '/') << p->iLineNo;
                }
        }
    }
}

// Levels of trees whose paths all begin with the tree of the next level, as
// in a grammar of operator levels: the loop check meets each level by many
// routes and must still end, and still report a loop found behind them.
TEST_F(CplPathsTest, LoopCheckThroughManyLevelsOfSharedTreesFinishes)
{
    const unsigned LEVELS = 64;
    for (bool bLoop : {false, true}) {
        restart();
        addTree("__Z__", {bLoop ? "1 | __Z__" : "1 | z"});
        addTree("__L" + std::to_string(LEVELS) + "__", {"1 | x"});
        for (unsigned i = LEVELS; i-- > 0;) {
            std::string sNext = "__L" + std::to_string(i + 1) + "__";
            addTree("__L" + std::to_string(i) + "__", {"100 | " + sNext, "010 | " + sNext, "001 | " + sNext});
        }
        // Checked first (newest): its first path leads through every level,
        // its second path to __Z__.
        addTree("__TOP__", {"10 | __L0__", "01 | __Z__"});
        bool ok = !bLoop;
        std::string out = linkAndCheck(ok);
        EXPECT_EQ(ok, !bLoop);
        EXPECT_EQ(out, bLoop ? "Error : Exists infinite loop for tree name : [ __Z__->__Z__ ]\n" : "");
        EXPECT_EQ(ctx.pLoopStack, nullptr);
    }
}

TEST_F(CplPathsTest, AnyCheckNamesThePathNumber)
{
    addTree("__T__", {"10 | a", "01 | b", "0  | __ANY__"});
    bool ok = true;
    EXPECT_EQ(linkAndCheck(ok),
              "!!! Syntax file ERROR !!!\n|1| Line 4\n|2| Miss the end for the __ANY__ object : At the path[2] of "
              "tree '__T__'\n");
    EXPECT_FALSE(ok);
}

TEST_F(CplPathsTest, PrintOnePathDumpsNextThenAlternatives)
{
    stTree* pTree = addTree("__T__", {"1 | if", "+ | unless", "1 | end"});
    line(pTree, 3)->iIndent = 2;
    line(pTree, 3)->iAttr = VORL_ATTR_CAN_SKIP;
    bool ok = false;
    linkAndCheck(ok);
    ASSERT_TRUE(ok);
    capture();
    EXPECT_TRUE(ctx.printOnePath(head(pTree, 1)->pCplPath, 0));
    EXPECT_EQ(captured(),
              "I : | 6 0 0 : unless\n"
              "1 : | 6 2 2 : end\n"
              "---------------\n"
              "I : | 6 0 0 : if\n"
              "1 : | 6 2 2 : end\n");
}

TEST_F(CplPathsTest, InternalFaultsOfLinesTheReaderWouldRefuse)
{
    stTree* pTree = addTree("__T__", {"1 | a", "x | b"});
    capture();
    EXPECT_FALSE(ctx.completeAllDefInfo() && ctx.makeCplTree2Paths());
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 3 : \"x\"<<<\n|2| Something error 4 ???\n");

    restart();
    pTree = addTree("__T__", {"1 | a", "  ! b"});
    capture();
    EXPECT_FALSE(ctx.completeAllDefInfo() && ctx.makeCplTree2Paths());
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 3 : \" \"<<<\n|2| Something error 5 ???\n");
    (void)pTree;
}

}  // namespace

namespace {

class CplPathsReadTest : public CplPathsTest {};

TEST_F(CplPathsReadTest, ExampleReadFromTheSyntaxTextGetsItsLettersWrittenBack)
{
    bool ok = false;
    std::string out = readSyntax("__DEF_SUB_PATH__ __COND__\n"
                                 "1 | c\n"
                                 "\n"
                                 "__DEF_SUB_PATH__ __STMT__\n"
                                 "1 | s\n"
                                 "\n"
                                 "__DEF_PATH__ __IF__\n"
                                 "1 | if\n"
                                 "  | __COND__\n"
                                 "+ | unless\n"
                                 "  | __COND__\n"
                                 "N | __STMT__\n"
                                 "e | ;\n"
                                 "1 | end\n",
                                 ok);
    EXPECT_EQ(out, "");
    ASSERT_TRUE(ok);
    std::string sText(text.data());
    EXPECT_NE(sText.find("\nI | if\n  | __COND__\nI | unless\n"), std::string::npos) << sText;
    stTree* pTree = ctx.findTreeName("__IF__", 6);
    stPathHead* pHead = head(pTree, 1);
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(nextChain(pHead->pCplPath), "unless __COND__ __STMT__ ; end");
    EXPECT_EQ(nextChain(pHead->pCplPath->pAlt), "if __COND__ __STMT__ ; end");
    // Heads: the two sub-paths and the tree; constants of one character
    // come after the longer ones.
    std::string order;
    for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext)
        order += std::string(p->pTree->pName, p->pTree->iNameLen) + " ";
    EXPECT_EQ(order, "__IF__ __STMT__ __COND__ ");
}

}  // namespace
