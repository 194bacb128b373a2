// Name resolution and level ordering: content kinds, the sorting of element
// levels, the reference errors, the upper-case conversion and the order of
// '+' runs.
#include "grammar_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Definitions are built by hand, their texts in writable buffers as the
// readers would leave them in the loaded syntax text.
class LinkNamesTest : public GrammarTest {
protected:
    // A level whose words are the blank-separated words of szWords, on line
    // iLine, put at the front of the list as the LINE reader does.
    stLineLevel* addLevel(stLineLevel*& pList, const std::string& words, uint32_t iLine)
    {
        // The node from getLineLevelNode is zeroed so that every field the linker reads starts
        // empty; only the line number and the word list are set below.
        stLineLevel* pLevel = ctx.getLineLevelNode();
        std::memset(pLevel, 0, sizeof(*pLevel));
        pLevel->iLineNo = iLine;
        // The words are split in a buffer from keep rather than in the argument, so each word node
        // points into text that outlives the call even when the argument is a temporary.
        char* p = keep(words);
        // ppLast always points at the link to fill next, so words are appended in file order
        // without walking the list, e.g. "and also" gives "and" then "also".
        stString** ppLast = &pLevel->pWords;
        while (*p) {
            char* pEnd = p;
            // A word ends at a single blank or at the zero byte; two blanks in a row would yield a
            // word of length 0.
            while (*pEnd && *pEnd != ' ')
                pEnd++;
            stString* pWord = ctx.getStringNode();
            std::memset(pWord, 0, sizeof(*pWord));
            pWord->pText = p;
            pWord->iLen = static_cast<uint32_t>(pEnd - p);
            *ppLast = pWord;
            ppLast = &pWord->pNext;
            // Step over the blank, or stay on the zero byte so the loop stops; a trailing blank
            // therefore adds no empty word.
            p = *pEnd ? pEnd + 1 : pEnd;
        }
        // Pushing at the front leaves the list in the reverse of the calls, as the LINE reader
        // leaves it.
        pLevel->pNext = pList;
        pList = pLevel;
        return pLevel;
    }

    // Shows only the first word of each level, in list order, blank-separated.
    static std::string words(const stLineLevel* pList)
    {
        std::string s;
        for (; pList; pList = pList->pNext)
            s += (s.empty() ? "" : " ") + std::string(pList->pWords->pText, pList->pWords->iLen);
        return s;
    }

    // Joins the content of every compiled level of the tree with commas, in list order.
    static std::string contents(stTree* pTree)
    {
        std::string s;
        for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
            s += (s.empty() ? "" : ",") + std::string(p->pContent, p->iContentLen);
        return s;
    }

    // Calls one member step of the context with the output captured; the step's result goes to ok
    // and the printed text is returned.
    std::string run(bool (CVorLanguage::*pStep)(), bool& ok)
    {
        capture();
        ok = (ctx.*pStep)();
        return captured();
    }
};

// Each level's content kind is written as one digit. The expectations show that a content that is
// a prefix of __ANY__, such as "__AN" or "__", takes the kind of __ANY__, and "__BL" that of
// __BLANK__, while "__ANY__X" is longer and becomes a plain word; the tree's own name __T__ gets
// the same kind as __X__.
TEST_F(LinkNamesTest, ContentKindsFollowTheComparisonOrder)
{
    addStr("__S__");
    addLine("__L__");
    addTree("__X__", {"1 | x"});
    stTree* pTree = addTree("__T__", {"1 | __ANY__", "1 | __AN", "1 | __", "1 | __\\b__", "1 | __\\t__",
                                      "1 | __\\n__", "1 | __BLANK__", "1 | __BL", "1 | word", "1 | __ANY__X",
                                      "1 | __X__", "1 | __L__", "1 | __S__", "1 | __T__"});
    ASSERT_TRUE(ctx.completeAllDefInfo());
    std::string kinds;
    for (stTreeCplLevel* p = pTree->pCplLevels; p; p = p->pNext)
        kinds += static_cast<char>('0' + p->cContentKind);
    EXPECT_EQ(kinds, "11123455667897");
}

TEST_F(LinkNamesTest, ConstantsAreUpperCasedOnlyWhenTheFileIsCaseInsensitive)
{
    // Run once case-insensitive (0) and once case-sensitive (1), each on a fresh context.
    for (char cCase : {0, 1}) {
        restart();
        ctx.grammar.cCaseSensitive = cCase;
        addStr("__str__");
        stTree* pTree = addTree("__low__", {"1 | begin", "1 | __low__", "1 | __str__", "1 | MiXed_1"});
        ASSERT_TRUE(ctx.completeAllDefInfo());
        // Only plain words are upper-cased, and in place; names of objects keep their case, and
        // digits and underscores are unchanged, as in "MiXed_1" becoming "MIXED_1".
        EXPECT_EQ(contents(pTree), cCase ? "begin,__low__,__str__,MiXed_1" : "BEGIN,__low__,__str__,MIXED_1");
        EXPECT_EQ(std::string(pTree->pName, pTree->iNameLen), "__low__");
    }
}

TEST_F(LinkNamesTest, ElementLevelsAreSortedByWhatTheirWordNames)
{
    for (char cCase : {0, 1}) {
        restart();
        ctx.grammar.cCaseSensitive = cCase;
        addStr("__id__");
        addTree("__t__", {"1 | x"});
        stLine* pLine = addLine("__E__");
        // File order: __id__, x, __t__, __ANY__, y, __id__ again.
        addLevel(pLine->pEleList, "__id__", 2);
        addLevel(pLine->pEleList, "x", 3);
        addLevel(pLine->pEleList, "__t__", 4);
        addLevel(pLine->pEleList, "__ANY__", 5);
        addLevel(pLine->pEleList, "y", 6);
        addLevel(pLine->pEleList, "__id__", 7);
        addLevel(pLine->pOprList, "+", 8);
        ASSERT_TRUE(ctx.completeAllDefInfo());
        // Levels naming a str object go to pEleStrList, those naming a tree stay in pEleList, and
        // plain words and __ANY__ go to pEleWordList.
        EXPECT_EQ(words(pLine->pEleStrList), "__id__ __id__");
        EXPECT_EQ(pLine->pEleStrList->iLineNo, 2u);
        EXPECT_EQ(words(pLine->pEleList), "__t__");
        // __ANY__ keeps its case while the plain words follow the case setting.
        EXPECT_EQ(words(pLine->pEleWordList), cCase ? "x __ANY__ y" : "X __ANY__ Y");
    }
}

TEST_F(LinkNamesTest, OperatorWordsAreUpperCasedWhenTheFileIsCaseInsensitive)
{
    ctx.grammar.cCaseSensitive = 0;
    stLine* pLine = addLine("__E__");
    addLevel(pLine->pEleList, "x", 2);
    addLevel(pLine->pOprList, "and also", 3);
    addLevel(pLine->pBefList, "not", 4);
    addLevel(pLine->pAftList, "++ done", 5);
    ASSERT_TRUE(ctx.completeAllDefInfo());
    // Eight bytes are read from the first word's text; since both words lie side by side in one
    // kept buffer, this shows the second word is upper-cased too.
    EXPECT_EQ(std::string(pLine->pOprList->pWords->pText, 8), "AND ALSO");
    EXPECT_EQ(std::string(pLine->pBefList->pWords->pText, 3), "NOT");
    EXPECT_EQ(std::string(pLine->pAftList->pWords->pText, 7), "++ DONE");
}

TEST_F(LinkNamesTest, ReferenceErrorsShowTheOffendingWord)
{
    struct Case {
        // Selects the list the extra level goes into through the lists array below.
        int iList;  // 0 __ELE__, 1 __OPR__, 2 __BEF__, 3 __AFT__
        const char* szWords;
        const char* szOutput;
    };
    const Case cases[] = {
        {0, "__L__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__L__\"<<<\n|2| Error : __ELE__ can not be a "
                     "expression object !\n"},
        {0, "__G__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__G__\"<<<\n|2| Error : __ELE__ can not be a "
                     "attribute_group object !\n"},
        {1, "+ __S__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__S__\"<<<\n|2| __OPR__ content can not "
                       "contain str, expression, path or attribute_group object !\n"},
        {2, "__T__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__T__\"<<<\n|2| __BEF__ content can not contain "
                     "str, expression, path or attribute_group object !\n"},
        {3, "! __L__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__L__\"<<<\n|2| __AFT__ content can not "
                       "contain str, expression, path or attribute_group object !\n"},
        {1, "__G__", "!!! Syntax file ERROR !!!\n|1| Line 9 : \"__G__\"<<<\n|2| __OPR__ content can not contain "
                     "str, expression, path or attribute_group object !\n"},
    };
    for (const Case& c : cases) {
        restart();
        addStr("__S__");
        addAttrGroup("__G__");
        addTree("__T__", {"1 | x"});
        stLine* pLine = addLine("__L__");
        addLevel(pLine->pEleList, "x", 2);
        addLevel(pLine->pOprList, "-", 3);
        stLineLevel** lists[] = {&pLine->pEleList, &pLine->pOprList, &pLine->pBefList, &pLine->pAftList};
        // The faulty level is added last, so it stands at the front of its list.
        addLevel(*lists[c.iList], c.szWords, 9);
        ctx.iLineNo = 40;
        bool ok = true;
        EXPECT_EQ(run(&CVorLanguage::completeAllDefInfo, ok), c.szOutput) << c.szWords;
        EXPECT_FALSE(ok);
    }
}

TEST_F(LinkNamesTest, TreeElementWithTranslationShowsTheStartOfTheTranslation)
{
    addTree("__T__", {"1 | x"});
    stLine* pLine = addLine("__E__");
    stLineLevel* pLevel = addLevel(pLine->pEleList, "__T__", 6);
    addLevel(pLine->pOprList, "+", 7);
    char* pText = keep("__ELE__ __T__ >>> { __T__ }");
    stString* pPiece = ctx.getStringNode();
    std::memset(pPiece, 0, sizeof(*pPiece));
    // The piece starts at the blank after ">>>" and holds " { "; the expected excerpt ">>> { "
    // shows the message reaches back to include the marker before the translation.
    pPiece->pText = pText + 17;
    pPiece->iLen = 3;
    pLevel->pTran = pPiece;
    bool ok = true;
    EXPECT_EQ(run(&CVorLanguage::completeAllDefInfo, ok),
              "!!! Syntax file ERROR !!!\n|1| Line 6 : \">>> { \"<<<\n|2| Tree object __ELE__ can not have "
              "Tran_part !\n");
    EXPECT_FALSE(ok);
}

TEST_F(LinkNamesTest, PlusRunsAreReorderedWhileThePositionsKeepTheirOwnFields)
{
    addTree("__X__", {"1 | x"});
    stTree* pTree = addTree("__T__", {"1 | __X__", "  + ab", "  + abc", "1 | z"});
    stTreeCplLevel* p1 = pTree->pCplLevels;
    stTreeCplLevel* p2 = p1->pNext;
    stTreeCplLevel* p3 = p2->pNext;
    // Only the address of marker is compared, to see whether pExprList moves.
    stExprInfo marker = {};
    p1->pExprList = &marker;
    p1->iIndent = 4;
    p3->iPriority = 7;
    // The other name points at p3's own content "abc" with its length of 3.
    p3->pOtherName = p3->pContent;
    p3->iOtherNameLen = 3;
    // The run's first line carries CAN_SKIP; the other lines start without it.
    p1->iAttr = VORL_ATTR_CAN_SKIP | VORL_ATTR_NEXT_LINE;
    p2->iAttr = VORL_ATTR_STRING;
    ASSERT_TRUE(ctx.completeAllDefInfo());
    ASSERT_TRUE(ctx.orderByCkwflag4TreeLevel());
    // The run comes out reversed: abc, ab, __X__, while z after the run stays last.
    EXPECT_EQ(contents(pTree), "abc,ab,__X__,z");
    // What moves with the content.
    EXPECT_EQ(p1->iLineNo, 4u);
    EXPECT_EQ(p3->iLineNo, 2u);
    EXPECT_EQ(p1->iPriority, 7u);
    EXPECT_EQ(std::string(p1->pOtherName, p1->iOtherNameLen), "abc");
    EXPECT_EQ(p3->iOtherNameLen, 1u);
    EXPECT_EQ(p1->cContentKind, VORL_KIND_WORD);
    EXPECT_EQ(p3->cContentKind, VORL_KIND_TREE);
    // CAN_SKIP of the run's first line goes to every line of the run.
    EXPECT_EQ(p1->iAttr, VORL_ATTR_CAN_SKIP);
    EXPECT_EQ(p2->iAttr, VORL_ATTR_STRING | VORL_ATTR_CAN_SKIP);
    EXPECT_EQ(p3->iAttr, VORL_ATTR_CAN_SKIP | VORL_ATTR_NEXT_LINE);
    // What stays with the position.
    EXPECT_EQ(std::string(p1->pLine, 1) + p1->cPathChar + p2->pLine[0] + p2->cPathChar, "1| +");
    EXPECT_EQ(p1->pExprList, &marker);
    EXPECT_EQ(p3->pExprList, nullptr);
    EXPECT_EQ(p1->iIndent, 4u);
    EXPECT_EQ(p3->iIndent, 0u);
    // The list links are not moved: the node after the run is still the line-5 level.
    EXPECT_EQ(p3->pNext->iLineNo, 5u);
}

TEST_F(LinkNamesTest, PlusRunOrdersOfSeveralShapes)
{
    struct Case {
        std::vector<std::string> lines;
        const char* szAfter;
    };
    const Case cases[] = {
        {{"1 | __X__", "  + __Y__"}, "__Y__,__X__"},
        {{"1 | a", "1 | b", "  + cc", "  + __ANY__", "1 | d", "  + ee"}, "a,__ANY__,cc,b,ee,d"},
        {{"1 | a", "  + b", "  + c"}, "c,b,a"},
        {{"1 | __X__"}, "__X__"},
        {{"1 | a", "  | b"}, "a,b"},
    };
    for (const Case& c : cases) {
        restart();
        addTree("__X__", {"1 | x"});
        addTree("__Y__", {"1 | y"});
        stTree* pTree = addTree("__T__", c.lines);
        ASSERT_TRUE(ctx.completeAllDefInfo());
        ASSERT_TRUE(ctx.orderByCkwflag4TreeLevel());
        EXPECT_EQ(contents(pTree), c.szAfter);
    }
}

}  // namespace
