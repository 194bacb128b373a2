// Translation paths: which T_part lines stand in the translation path of
// each column, and the reports for columns translated twice or not at all.
#include "grammar_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Adds two helpers to GrammarTest's trees: tranPath reads back one column's translation path as
// text, and link runs the steps that build those paths.
class TranPathsTest : public GrammarTest {
protected:
    // The contents along the translation path of one column.
    std::string tranPath(stTree* pTree, unsigned iPathNo)
    {
        // A missing head shows up as "(no head)" in the compared string instead of a null
        // dereference.
        stPathHead* pHead = head(pTree, iPathNo);
        if (!pHead)
            return "(no head)";
        std::string s;
        // Each step of a translation path carries only a T_part line, so the compile level and the
        // alternative must stay null on every step.
        for (stPath* p = pHead->pTranPath; p; p = p->pNext) {
            EXPECT_EQ(p->pCplLevel, nullptr);
            EXPECT_EQ(p->pAlt, nullptr);
            // Contents are joined with single spaces, so steps A, B and C give "A B C" and an
            // empty path gives "".
            s += (s.empty() ? "" : " ") + std::string(p->pTranLevel->pContent, p->pTranLevel->iContentLen);
        }
        return s;
    }

    std::string link(bool& ok)
    {
        capture();
        // The && stops at the first failing step, so the translation paths are built only after
        // the definitions are completed and the compile paths exist; ok is false if any step
        // fails, and the output of all steps run is captured together.
        ok = ctx.completeAllDefInfo() && ctx.makeCplTree2Paths() && ctx.makeTranTree2Paths();
        return captured();
    }
};

TEST_F(TranPathsTest, TreesWithoutTranslationKeepEmptyTranslationPaths)
{
    // pPlain has no translation part at all, and pHalf translates only column 1, so column 2 of
    // pHalf and both columns of pPlain must stay empty.
    stTree* pPlain = addTree("__P__", {"11 | a"});
    stTree* pHalf = addTree("__H__", {"11 | a"}, {"1  :a | A"});
    bool ok = false;
    EXPECT_EQ(link(ok), "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(tranPath(pPlain, 1), "");
    EXPECT_EQ(tranPath(pPlain, 2), "");
    EXPECT_EQ(tranPath(pHalf, 1), "A");
    EXPECT_EQ(tranPath(pHalf, 2), "");
}

TEST_F(TranPathsTest, OneGroupTranslatesEveryColumnItsFirstLineMarks)
{
    // As the expected paths show, a '0' under a column leaves that line out of that column (B out
    // of column 3, D out of column 1), and a blank under a column the first line marked keeps it
    // following. Column 2 is blank on the first line and so gets nothing.
    stTree* pTree = addTree("__T__", {"111 | a", "    | b", "N   | c"},
                            {"1 1 :a | A", "  0 :b | B", "N   :c | C", "0   :c | D"});
    bool ok = false;
    EXPECT_EQ(link(ok), "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(tranPath(pTree, 1), "A B C");
    EXPECT_EQ(tranPath(pTree, 2), "");
    EXPECT_EQ(tranPath(pTree, 3), "A C D");
    // The same T_part line stands in both paths.
    EXPECT_EQ(head(pTree, 1)->pTranPath->pTranLevel, head(pTree, 3)->pTranPath->pTranLevel);
    // C is the third step of column 1 but the second of column 3, because B was left out of column
    // 3.
    EXPECT_EQ(head(pTree, 1)->pTranPath->pNext->pNext->pTranLevel,
              head(pTree, 3)->pTranPath->pNext->pTranLevel);
}

TEST_F(TranPathsTest, EachGroupGivesItsOwnLinesToItsColumns)
{
    // "-----" starts a new group: the first group's first line marks column 1 and the second
    // group's marks column 2, and '/' lines join a path as '|' lines do.
    stTree* pTree = addTree("__T__", {"11 | a", "   | b"},
                            {"1  :a | A", "   :b | B", "-----", " 1 :a | AA", "   :b / BB"});
    bool ok = false;
    EXPECT_EQ(link(ok), "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(tranPath(pTree, 1), "A B");
    EXPECT_EQ(tranPath(pTree, 2), "AA BB");
}

TEST_F(TranPathsTest, FaultsAreReportedAtTheLineAndColumnConcerned)
{
    struct Case {
        std::vector<std::string> cpl;
        std::vector<std::string> tran;
        const char* szOutput;
    };
    // The excerpt runs up to the mark of the column at fault, so "1" points at column 1 and " 1"
    // at column 2.
    const Case cases[] = {
        {{"11 | a"},
         {"1  :a | A", "-----", "11 :a | B"},
         "!!! Syntax file ERROR !!!\n|1| Line 6 : \"1\"<<<\n|2| The transformation path is redefined here !\n"},
        {{"11 | a"},
         {"11 :a | A", "-----", " 1 :a | B"},
         "!!! Syntax file ERROR !!!\n|1| Line 6 : \" 1\"<<<\n|2| The transformation path is redefined here !\n"},
        {{"10 | a"},
         {" 1 :by(z) | Z"},
         "!!! Syntax file ERROR !!!\n|1| Line 4 : \" 1\"<<<\n|2| The transformation path has no compile path "
         "here !\n"},
        {{"1 | a"},
         {"1 :a | A", "x :by(q) | Q"},
         "!!! Syntax file ERROR !!!\n|1| Line 5 : \"x\"<<<\n|2| Something error 6 ???\n"},
        {{"1 | a"},
         {"1 :a | A", "  :b ! Q"},
         "!!! Syntax file ERROR !!!\n|1| Line 5 : \" \"<<<\n|2| Something error 7 ???\n"},
    };
    for (const Case& c : cases) {
        // A fresh context per case keeps trees from earlier cases from adding paths or faults.
        restart();
        addTree("__T__", c.cpl, c.tran);
        // ok starts true so that EXPECT_FALSE proves link set it to false.
        bool ok = true;
        EXPECT_EQ(link(ok), c.szOutput) << c.tran.back();
        EXPECT_FALSE(ok);
    }
}

TEST_F(TranPathsTest, PathsBuiltBeforeARedefinitionStayAttached)
{
    // The third group marks both columns, which the first two groups already took.
    stTree* pTree = addTree("__T__", {"11 | a"}, {"1  :a | A", "-----", " 1 :a | B", "-----", "11 :a | C"});
    bool ok = true;
    link(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(tranPath(pTree, 1), "A");
    EXPECT_EQ(tranPath(pTree, 2), "B");
}

}  // namespace

namespace {

// The same shapes read from a syntax text by the whole top level.
class TranPathsReadTest : public TranPathsTest {};

TEST_F(TranPathsReadTest, GroupsAndZeroMarksReadFromTheSyntaxText)
{
    bool ok = false;
    // In the syntax text the first "-----" ends the compile part, so __T__ has a single
    // translation group, where the '0' marks split Y and Z between its columns, while __U__ has
    // two groups, one per column.
    std::string out = readSyntax("__DEF_PATH__ __T__\n"
                                 "11 :a | x\n"
                                 "   :b | y\n"
                                 "-----\n"
                                 "11 :a | X\n"
                                 "0  :b | Y\n"
                                 " 0 :b | Z\n"
                                 "\n"
                                 "__DEF_PATH__ __U__\n"
                                 "11 :a | x\n"
                                 "   :b | y\n"
                                 "-----\n"
                                 "1  :a | X\n"
                                 "   :b | Y\n"
                                 "-----\n"
                                 " 1 :a | A\n"
                                 "   :b / B\n"
                                 "\n",
                                 ok);
    // Nothing printed means no diagnostic was given.
    EXPECT_EQ(out, "");
    ASSERT_TRUE(ok);
    stTree* pT = ctx.findTreeName("__T__", 5);
    stTree* pU = ctx.findTreeName("__U__", 5);
    EXPECT_EQ(tranPath(pT, 1), "X Z");
    EXPECT_EQ(tranPath(pT, 2), "X Y");
    EXPECT_EQ(tranPath(pU, 1), "X Y");
    EXPECT_EQ(tranPath(pU, 2), "A B");
}

}  // namespace
