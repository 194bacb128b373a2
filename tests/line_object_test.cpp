// LINE objects: the levels of a definition, their match order, and where
// each diagnostic points.
#include "test_support.h"

namespace {

const char HEADER[] = "__DEF_EXPR__ __L__\n";

std::string words(const stString* p)
{
    std::string s;
    for (; p; p = p->pNext)
        s += (s.empty() ? "" : " ") + std::string(p->pText, p->iLen);
    return s;
}

// Plain pieces in brackets, markers as their letter.
std::string pieces(const stString* p)
{
    std::string s;
    for (; p; p = p->pNext)
        s += p->cType ? std::string(1, p->cType) : "[" + std::string(p->pText, p->iLen) + "]";
    return s;
}

// First words of a level list, in list order, separated by "|".
std::string order(const stLineLevel* p)
{
    std::string s;
    for (; p; p = p->pNext)
        s += (s.empty() ? "" : "|") + words(p->pWords);
    return s;
}

struct ErrCase {
    const char* szBody;
    unsigned    iLine;
    const char* szExcerpt;
    const char* szMessage;
};

class LineObjectTest : public VorlTest {
protected:
    // Reads a definition body as the top level hands it over: the header on
    // line 1, the cursor at the start of line 2, the name as the token.
    std::string readLine(const std::string& sBody, bool& ok)
    {
        setBody(HEADER, 13, 5, sBody);
        capture();
        ok = ctx.createNewLine();
        return captured();
    }

    stLine* readOk(const std::string& sBody)
    {
        bool ok = false;
        std::string sOut = readLine(sBody, ok);
        EXPECT_TRUE(ok) << sOut;
        EXPECT_EQ("", sOut);
        return ok ? ctx.grammar.pLineList : nullptr;
    }

    void expectErrors(const ErrCase* pCases, size_t n)
    {
        for (size_t i = 0; i < n; i++) {
            const ErrCase& c = pCases[i];
            bool ok = true;
            std::string sOut = readLine(c.szBody, ok);
            EXPECT_FALSE(ok) << c.szBody;
            EXPECT_EQ(synErr(c.iLine, c.szExcerpt, c.szMessage), sOut) << c.szBody;
            restart();
        }
    }
};

TEST_F(LineObjectTest, ReadsEveryKindOfLevel)
{
    const std::string sBody =
        "__ELE__ TRUE\n"
        "__ELE__ FALSE\n"
        "__OPR__ AND 10 >>> __LEFT__ && __RIGHT__\n"
        "__OPR__ OR 5 >>> __LEFT__ || __RIGHT__\n"
        "__BEF__ NOT          >>> !__RIGHT__\n"
        "__AFT__ ++\n"
        "__SUB__ ( )\n"
        "__SPL__ \\\n"
        "  \t\r\n"
        "__DEF_STR__ __S__\n";
    stLine* pLine = readOk(sBody);
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("__L__", str(pLine->pName, pLine->iNameLen));
    EXPECT_EQ(nullptr, pLine->pNext);
    EXPECT_EQ("FALSE|TRUE", order(pLine->pEleList));
    EXPECT_EQ(3u, pLine->pEleList->iLineNo);
    EXPECT_EQ(nullptr, pLine->pEleList->pTran);
    EXPECT_EQ(nullptr, pLine->pEleStrList);
    EXPECT_EQ(nullptr, pLine->pEleWordList);

    ASSERT_EQ("AND|OR", order(pLine->pOprList));
    const stLineLevel* pAnd = pLine->pOprList;
    EXPECT_EQ(10u, pAnd->iPriority);
    EXPECT_EQ(4u, pAnd->iLineNo);
    EXPECT_EQ("[ ]L[ && ]R", pieces(pAnd->pTran));
    EXPECT_EQ(5u, pAnd->pNext->iPriority);
    EXPECT_EQ("[ ]L[ || ]R", pieces(pAnd->pNext->pTran));

    ASSERT_EQ("NOT", order(pLine->pBefList));
    EXPECT_EQ("[ !]R", pieces(pLine->pBefList->pTran));
    ASSERT_EQ("++", order(pLine->pAftList));
    EXPECT_EQ(nullptr, pLine->pAftList->pTran);

    EXPECT_EQ("(", str(pLine->pSub1, pLine->iSub1Len));
    EXPECT_EQ(")", str(pLine->pSub2, pLine->iSub2Len));
    EXPECT_EQ("\\", str(pLine->pSpl, pLine->iSplLen));
    EXPECT_EQ(nullptr, pLine->pSplTran);

    // The reading position rests on the line feed of the empty line; the
    // line after it is counted and starts right behind that line feed.
    EXPECT_EQ('\n', *ctx.pCur);
    EXPECT_EQ(' ', ctx.pCur[-4]);
    EXPECT_EQ(11u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur + 1, ctx.pLineStart);
    EXPECT_EQ(pLine, ctx.findLineName("__L__", 5));
}

TEST_F(LineObjectTest, NewestObjectHeadsTheList)
{
    stLine* pFirst = readOk("__ELE__ a\n__OPR__ + 1\n");
    ASSERT_NE(nullptr, pFirst);
    // A second object read into the same context goes in front of the first.
    stLine* pSecond = readOk("__ELE__ b\n__OPR__ - 1\n");
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ(pFirst, pSecond->pNext);
}

TEST_F(LineObjectTest, OperatorLevelsAreKeptInMatchOrder)
{
    struct Case {
        const char* szLevels;
        const char* szOrder;
    };
    const Case cases[] = {
        // A longer first word first, whatever the order in the file.
        {"__OPR__ >= 5\n__OPR__ > 5\n", ">=|>"},
        {"__OPR__ > 5\n__OPR__ >= 5\n", ">=|>"},
        // Equal first words: more operator words first.
        {"__OPR__ IS NOT 5\n__OPR__ IS 6\n", "IS NOT|IS"},
        {"__OPR__ IS 6\n__OPR__ IS NOT 5\n", "IS NOT|IS"},
        // Equal in both: the later line first.
        {"__OPR__ + 1\n__OPR__ - 2\n__OPR__ * 3\n", "*|-|+"},
        // The length of the first word decides before the number of words.
        {"__OPR__ A B C 1\n__OPR__ AB 2\n", "AB|A B C"},
        // Every word the line held counts: the priority and the words of a
        // translation part too, so a long translation puts IS before IS NOT.
        {"__OPR__ IS NOT 5\n__OPR__ IS 6 >>> __LEFT__ is not so __RIGHT__\n", "IS|IS NOT"},
        {"__OPR__ IS 6 >>> __LEFT__ is not so __RIGHT__\n__OPR__ IS NOT 5\n", "IS|IS NOT"},
        {"__OPR__ IS NOT 5\n__OPR__ IS 6 >>> not\n", "IS|IS NOT"},
        {"__OPR__ IS NOT 5 >>> x\n__OPR__ IS 6 >>> not\n", "IS NOT|IS"},
        // A comment ends the words a line holds.
        {"__OPR__ IS NOT 5\n__OPR__ IS 6 __//__ a b c\n", "IS NOT|IS"},
        {"__OPR__ IS NOT 5\n__OPR__ IS 6 >>> a __/*__ b c\nd e __*/__ f g\n", "IS|IS NOT"},
        // Mixed lengths and counts.
        {"__OPR__ < 1\n__OPR__ <= 1\n__OPR__ << 1\n__OPR__ < < 1\n__OPR__ <<= 1\n", "<<=|<<|<=|< <|<"},
    };
    for (const Case& c : cases) {
        stLine* pLine = readOk(std::string("__ELE__ x\n") + c.szLevels);
        ASSERT_NE(nullptr, pLine) << c.szLevels;
        EXPECT_EQ(c.szOrder, order(pLine->pOprList)) << c.szLevels;
        restart();
    }
    // Among equals the newest comes first: the later line's priority leads.
    stLine* pLine = readOk("__ELE__ x\n__OPR__ IS 6 >>> a\n__OPR__ IS 7 >>> b\n__OPR__ IS 5\n");
    ASSERT_NE(nullptr, pLine);
    ASSERT_EQ("IS|IS|IS", order(pLine->pOprList));
    EXPECT_EQ(7u, pLine->pOprList->iPriority);
    EXPECT_EQ(6u, pLine->pOprList->pNext->iPriority);
    EXPECT_EQ(5u, pLine->pOprList->pNext->pNext->iPriority);
}

TEST_F(LineObjectTest, PrefixAndSuffixLevelsAreKeptInMatchOrder)
{
    stLine* pLine = readOk("__ELE__ x\n__OPR__ + 1\n"
                           "__BEF__ -\n__BEF__ NOT\n__BEF__ - -\n__BEF__ !\n"
                           "__AFT__ ++\n__AFT__ +\n__AFT__ ++ ++          >>> __LEFT__\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("NOT|- -|!|-", order(pLine->pBefList));
    EXPECT_EQ("++ ++|++|+", order(pLine->pAftList));
    restart();

    // The words of a translation part count here as well: "-" with its two
    // translation words held three words, "- -" two.
    pLine = readOk("__ELE__ x\n__OPR__ + 1\n__BEF__ - -\n__BEF__ -          >>> neg\n"
                   "__AFT__ ! !\n__AFT__ !          >>> __LEFT__ !\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("-|- -", order(pLine->pBefList));
    EXPECT_EQ("!|! !", order(pLine->pAftList));
}

TEST_F(LineObjectTest, OperatorLineParts)
{
    stLine* pLine = readOk("__ELE__ x\n"
                           "__OPR__ + 0005\n"
                           "__OPR__ -\t 1234567\t\r\n"
                           "__OPR__ IS  NOT 3 __//__ 4 5\n"
                           "__OPR__ >> 2 <<< a , b >>> a >> b __//__ note\n");
    ASSERT_NE(nullptr, pLine);
    // ">>" held ten words, its translation part included; "IS NOT" three.
    ASSERT_EQ(">>|IS NOT|-|+", order(pLine->pOprList));
    const stLineLevel* p = pLine->pOprList;
    EXPECT_EQ(2u, p->iPriority);
    EXPECT_EQ("[ ]L[ >> ]R[ ]", pieces(p->pTran));
    p = p->pNext;
    EXPECT_EQ(3u, p->iPriority);
    EXPECT_EQ(nullptr, p->pTran);
    p = p->pNext;
    EXPECT_EQ(1234567u, p->iPriority);
    EXPECT_EQ(4u, p->iLineNo);
    p = p->pNext;
    EXPECT_EQ(5u, p->iPriority);
}

TEST_F(LineObjectTest, PrefixTranslationNeedsNineBlanks)
{
    stLine* pLine = readOk("__ELE__ x\n__OPR__ + 1\n__BEF__ - >>> neg\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("- >>> neg", words(pLine->pBefList->pWords));
    EXPECT_EQ(nullptr, pLine->pBefList->pTran);
    restart();

    pLine = readOk("__ELE__ x\n__OPR__ + 1\n__BEF__ -         >>> neg\n__AFT__ ! !\t\t\t\t\t \t \t<<< a , b >>> a!\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("-", words(pLine->pBefList->pWords));
    EXPECT_EQ("[ neg]", pieces(pLine->pBefList->pTran));
    EXPECT_EQ("! !", words(pLine->pAftList->pWords));
    EXPECT_EQ("[ ]L[!]", pieces(pLine->pAftList->pTran));
    restart();

    // Eight blanks are not enough.
    pLine = readOk("__ELE__ x\n__OPR__ + 1\n__BEF__ -        >>> neg\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("- >>> neg", words(pLine->pBefList->pWords));
    restart();

    // __NAME__ (or a leading part of it) alone passes the keyword tests.
    pLine = readOk("__ELE__ x\n__OPR__ + 1\n__BEF__ __\n__BEF__ __NAME__ x\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("__NAME__ x|__", order(pLine->pBefList));
}

TEST_F(LineObjectTest, ElementPairAndSplitLines)
{
    stLine* pLine = readOk("__//__ a comment line\n"
                           "__ELE__ begin >>> { begin }\r\n"
                           "__ELE__ a\t__//__ note\n"
                           "__/*__ a block\ncomment __*/__ rest of its line\n"
                           "__OPR__ + 1\n"
                           "__SUB__ [[ ]] __//__ note\n"
                           "__SPL__ _ >>> \\ \r\n"
                           "__SPL__ \\ >>> \\ __//__ x\n"
                           "__ELE__ last");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("last|a|begin", order(pLine->pEleList));
    EXPECT_EQ(11u, pLine->pEleList->iLineNo);
    EXPECT_EQ(4u, pLine->pEleList->pNext->iLineNo);
    EXPECT_EQ("[ { ]E[ }]", pieces(pLine->pEleList->pNext->pNext->pTran));
    EXPECT_EQ("[[", str(pLine->pSub1, pLine->iSub1Len));
    EXPECT_EQ("]]", str(pLine->pSub2, pLine->iSub2Len));
    // The later split line replaces the earlier one; its translation runs
    // to the comment mark, blanks included.
    EXPECT_EQ("\\", str(pLine->pSpl, pLine->iSplLen));
    EXPECT_EQ(" \\ ", str(pLine->pSplTran, pLine->iSplTranLen));
    EXPECT_EQ(0, *ctx.pCur);
    EXPECT_EQ(11u, ctx.iLineNo);
    restart();

    // A split translation keeps a carriage return before the line feed; a
    // later split line without one has none.
    pLine = readOk("__ELE__ a\n__OPR__ + 1\n__SPL__ \\ >>> \\\r\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(" \\\r", str(pLine->pSplTran, pLine->iSplTranLen));
    restart();
    pLine = readOk("__ELE__ a\n__OPR__ + 1\n__SPL__ \\ >>> \\\n__SPL__ &\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("&", str(pLine->pSpl, pLine->iSplLen));
    EXPECT_EQ(nullptr, pLine->pSplTran);
    restart();

    // Text after the split word is read as if it began a line.
    pLine = readOk("__OPR__ + 1\n__SPL__ \\ __ELE__ x\n");
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ("x", order(pLine->pEleList));
}

TEST_F(LineObjectTest, LineAndElementDiagnostics)
{
    const ErrCase cases[] = {
        {"__ELE__ x\n __OPR__ + 5\n\n", 3, " ", "Syntax error !"},
        {"__ELE__x\n", 2, "", "Syntax error !"},
        {"__ELE__ x\n__OPR__ + 5\n__DEF_EXPR__ __M__\n", 4, "", "Syntax error !"},
        {"__ELE__ x\n__OPR__ + 5\n  \t x\n", 4, "  \t ", "Syntax error !"},
        {"__ELE__ \n", 2, "__ELE__ ", "Miss content after '__ELE__' !"},
        {"__ELE__ \t\r\n", 2, "__ELE__ \t", "Miss content after '__ELE__' !"},
        {"__ELE__  __//__ x\n", 2, "__ELE__  ", "Miss content after '__ELE__' !"},
        {"__ELE__ ", 2, "__ELE__ ", "Miss content after '__ELE__' !"},
        {"__ELE__ 3D\n", 2, "3D", "__ELE__ content can not start with number !"},
        {"__ELE__ __ANY__\n", 2, "__ANY__", "__ELE__ can not be __BLANK__ __\\b__ __\\t__ __\\n__  __VALUE__ __ANY__ !"},
        {"__ELE__ __\n", 2, "__", "__ELE__ can not be __BLANK__ __\\b__ __\\t__ __\\n__  __VALUE__ __ANY__ !"},
        {"__ELE__ __\\n__ >>> x\n", 2, "__\\n__",
         "__ELE__ can not be __BLANK__ __\\b__ __\\t__ __\\n__  __VALUE__ __ANY__ !"},
        {"__ELE__ \x01\n", 2, "",
         "__ELE__ can not be __BLANK__ __\\b__ __\\t__ __\\n__  __VALUE__ __ANY__ !"},
        {"__ELE__ x\n\n", 4, "__L__", "This line miss __OPR__ !"},
        {"__OPR__ + 5\n", 3, "__L__", "This line miss __ELE__ !"},
        {"__OPR__ + 5\n__SPL__ \\", 4, "__L__", "This line miss __ELE__ !"},
        {"", 2, "__L__", "This line miss __ELE__ !"},
    };
    expectErrors(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(LineObjectTest, OperatorDiagnostics)
{
    const ErrCase cases[] = {
        {"__OPR__ \t\n", 2, "__OPR__ \t", "Miss content after '__OPR__' !"},
        {"__OPR__ __/*__ x __*/__\n", 2, "__OPR__ ", "Miss content after '__OPR__' !"},
        {"__BEF__ __//__ c\n", 2, "__BEF__ ", "Miss content after '__BEF__' !"},
        {"__AFT__ \r\n", 2, "__AFT__ ", "Miss content after '__AFT__' !"},
        {"__ELE__ x\n__OPR__ + 12345678\n\n", 3, "12345678", "Priority of __OPR__ is too long !"},
        {"__ELE__ x\n__OPR__ + 1234567x\n\n", 3, "1234567x", "Priority of __OPR__ is too long !"},
        {"__ELE__ x\n__OPR__ + 5x\n\n", 3, "5x", "Priority of __OPR__ must be a integer !"},
        {"__ELE__ x\n__OPR__ 5 +\n", 3, "__OPR__ 5", "Miss content before priority !"},
        {"__ELE__ x\n__OPR__   50 +\n", 3, "OPR__   5", "Miss content before priority !"},
        {"__ELE__ x\n__OPR__ +\n", 3, "__OPR__ +", "Miss priority after '__OPR__' !"},
        {"__ELE__ x\n__OPR__  ++ -- __//__ 5\n", 3, "_OPR__  ++", "Miss priority after '__OPR__' !"},
        {"__ELE__ x\n__OPR__ + __ANY__ 5\n", 3, "__ANY__", "__OPR__ can not contain keyword !"},
        {"__ELE__ x\n__OPR__ __ +\n", 3, "__", "__OPR__ can not contain keyword !"},
        {"__ELE__ x\n__OPR__ + 5 plus\n", 3, "R__ + 5 p", "Miss '<<<' or '>>>' for the tran part !"},
        {"__ELE__ x\n__OPR__ + 5 >>>\n", 3, " + 5 >>>", "Miss content after '>>>' !"},
        {"__BEF__ 1x\n", 2, "1x", "__BEF__ content can not start with number !"},
        {"__BEF__ - 2\n", 2, "2", "__BEF__ content can not start with number !"},
        {"__BEF__ __ANY__\n", 2, "__ANY__", "__BEF__ can contain only one keyword : __NAME__ !"},
        {"__BEF__ - __\\t__\n", 2, "__\\t__", "__BEF__ can contain only one keyword : __NAME__ !"},
        {"__BEF__ __ xy\n", 2, "__ x", "Error : Can not have other content after '__BEF__ __NAME__' !"},
        {"__BEF__ _    abc\n", 2, "_   ", "Error : Can not have other content after '__BEF__ __NAME__' !"},
        {"__BEF__ -          >>> __LEFT__\n", 2, "    >>> __LEFT__",
         "Tran_part of '__BEF__' can not have left param !"},
        {"__AFT__ 9\n", 2, "9", "__AFT__ content can not start with number !"},
        {"__AFT__ ++ __ANY__\n", 2, "__ANY__", "__AFT__ can not contain keyword !"},
        {"__AFT__ __\n", 2, "__", "__AFT__ can not contain keyword !"},
        {"__AFT__ !          >>> __RIGHT__\n", 2, "    >>> __RIGHT__",
         "Tran_part of '__AFT__' can not have right param !"},
    };
    expectErrors(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(LineObjectTest, PairAndSplitDiagnostics)
{
    const ErrCase cases[] = {
        {"__SUB__ ( )\n__SUB__ [ ]\n", 3, "__SUB__ ", "Error : Line object can have only one __SUB__ !"},
        {"__SUB__ \n", 2, "__SUB__ ", "Miss content after '__SUB__' !"},
        {"__SUB__ (\n", 2, "__SUB__ (", "Miss second content after __SUB__ !"},
        {"__SUB__ (\r\n", 2, "__SUB__ (", "Miss second content after __SUB__ !"},
        {"__SUB__ ( __//__ x\n", 2, "__SUB__ ( __//__", "Miss second content after __SUB__ !"},
        {"__SUB__ (  __/*__ x __*/__\n", 2, "__SUB__ (  __/*__", "Miss second content after __SUB__ !"},
        {"__SUB__ ( ) x\n", 2, "__SUB__ ( ) ", "Too many content after __SUB__ !"},
        {"__SUB__ 1 )\n", 2, "1", "__SUB__ content can not start with number !"},
        {"__SUB__ ( 2\n", 2, "2", "__SUB__ content can not start with number !"},
        {"__SPL__ \n", 2, "__SPL__ ", "Miss content after '__SPL__' !"},
        {"__SPL__ \\ >>>  \n", 2, "__SPL__ \\ >>>  ", "Miss content after >>> !"},
        {"__SPL__ \\ >>> \r\n", 2, "__SPL__ \\ >>> \r", "Miss content after >>> !"},
        {"__SPL__ \\ >>> __//__ c\n", 2, "__SPL__ \\ >>> ", "Miss content after >>> !"},
        {"__SPL__ \\ >>>", 2, "__SPL__ \\ >>>", "Miss content after >>> !"},
        {"__SPL__ \\ x\n", 2, "__SPL__ \\ ", "Syntax error !"},
    };
    expectErrors(cases, sizeof(cases) / sizeof(cases[0]));
}

// A byte that can neither separate words nor begin one must not hold the
// reader in place: the line is refused where the byte stands.
TEST_F(LineObjectTest, ControlCharacterInOperatorLineIsRefused)
{
    const ErrCase cases[] = {
        {"__ELE__ x\n__OPR__ +\x01 5\n\n", 3, "__OPR__ +", "Syntax error !"},
        {"__ELE__ x\n__OPR__ + 5 \x1f>>> y\n\n", 3, "__OPR__ + 5 ", "Syntax error !"},
        {"__BEF__ \x7f\n", 2, "__BEF__ ", "Syntax error !"},
        {"__AFT__ ! \x0b\n", 2, "__AFT__ ! ", "Syntax error !"},
        {"__AFT__ \x0c!\n", 2, "__AFT__ ", "Syntax error !"},
    };
    expectErrors(cases, sizeof(cases) / sizeof(cases[0]));
}

// Checks made after an operator line was consumed name the level's own
// line, also when a block comment at its end ran over further lines.
TEST_F(LineObjectTest, ConsumedLineDiagnosticsNameTheLevelLine)
{
    const ErrCase cases[] = {
        {"__ELE__ x\n__OPR__ + 5x __/*__ a\nb\nc __*/__ d\n\n", 3, "5x", "Priority of __OPR__ must be a integer !"},
        {"__ELE__ x\n__OPR__ + 5 x __/*__ a\nb __*/__\n\n", 3, "R__ + 5 x", "Miss '<<<' or '>>>' for the tran part !"},
        {"__BEF__ 3 __/*__\n__*/__\n", 2, "3", "__BEF__ content can not start with number !"},
    };
    expectErrors(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(LineObjectTest, VisibleRunOverTheTokenLimitIsRefused)
{
    bool ok = true;
    std::string sOut = readLine("__ELE__ x\n__OPR__ " + std::string(65536, '+') + " 5\n\n", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos, sOut.find("|2| The string is too long.\n"));
}

}  // namespace
