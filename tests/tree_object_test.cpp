// The compile part of TREE objects: columns and running marks, the items of
// a path line, where the reader stops, and every diagnostic.
#include "tree_support.h"

#include <cstring>
#include <string>

namespace {

// Adds, on top of TreeReadTest's reader call, the hand-made definitions that attributes can name,
// and level(n) to reach the n-th compile level of the tree just read.
class TreeTest : public TreeReadTest {
protected:
    // Defines a STR object __ID__ and an attribute group __GRP__ (bits
    // 0x2 and 0x8), as the readers of earlier definitions would.
    void defineStrAndGroup()
    {
        // The nodes point into sDefs, so it must stay alive while the tree is read: "__ID__" is 6
        // characters at offset 0, "__GRP__" is 7 at offset 7.
        sDefs = "__ID__ __GRP__";
        stStr* pStr = ctx.getStrNode();
        // Zeroing leaves pNext and the other fields null, so the list holds this one node only.
        std::memset(pStr, 0, sizeof(*pStr));
        pStr->pName = &sDefs[0];
        pStr->iNameLen = 6;
        ctx.grammar.pStrList = pStr;
        stString* pGroup = ctx.getStringNode();
        std::memset(pGroup, 0, sizeof(*pGroup));
        pGroup->pText = &sDefs[7];
        pGroup->iLen = 7;
        // iNum holds the bits that "@__GRP__" adds to a path line; AttributesOfAPathLine expects
        // exactly these two among its bits.
        pGroup->iNum = VORL_ATTR_CAN_SKIP | VORL_ATTR_NEXT_LINES;
        ctx.grammar.pAttrGroupList = pGroup;
    }

    stTreeCplLevel* level(unsigned n)
    {
        // Walks n steps along pNext and gives null when the tree has fewer levels.
        stTreeCplLevel* p = ctx.grammar.pTreeList->pCplLevels;
        while (p && n--)
            p = p->pNext;
        return p;
    }
};

TEST_F(TreeTest, ReadsTreeAndLinksItAtTheHead)
{
    std::string sOut;
    // A tree already in the list shows that the new one is pushed in front of it.
    stTree* pOld = ctx.getTreeNode();
    std::memset(pOld, 0, sizeof(*pOld));
    ctx.grammar.pTreeList = pOld;
    ASSERT_TRUE(readTree("10N :head ^5 | BEGIN\n1NN / x\n  e \\ ;\n    + y\n\n", sOut, 'p', 42)) << sOut;
    EXPECT_EQ(sOut, "");
    stTree* pTree = ctx.grammar.pTreeList;
    EXPECT_EQ(pTree->pNext, pOld);
    EXPECT_EQ(pTree->cKind, 'p');
    EXPECT_EQ(str(pTree->pName, pTree->iNameLen), "__T__");
    EXPECT_EQ(pTree->iPriority, 42u);
    // Three mark characters in "10N" make three columns.
    EXPECT_EQ(pTree->iColumns, 3u);
    // Without a "-----" line there is no translation part.
    EXPECT_EQ(pTree->pTranLevels, nullptr);
    const char* contents[] = {"BEGIN", "x", ";", "y"};
    const char paths[] = {'|', '/', '\\', '+'};
    for (unsigned i = 0; i < 4; i++) {
        stTreeCplLevel* p = level(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(str(p->pContent, p->iContentLen), contents[i]);
        EXPECT_EQ(p->cPathChar, paths[i]);
        EXPECT_EQ(p->iLineNo, i + 2);
        EXPECT_EQ(p->cContentKind, 0);
        EXPECT_EQ(p->iIndent, 0u);
    }
    EXPECT_EQ(level(4), nullptr);
    // pLine points at the marks at the start of the line, blanks included, as "  e" shows.
    EXPECT_EQ(str(level(0)->pLine, 3), "10N");
    EXPECT_EQ(str(level(2)->pLine, 3), "  e");
    EXPECT_EQ(level(0)->iPriority, 5u);
    EXPECT_EQ(str(level(0)->pOtherName, level(0)->iOtherNameLen), "head");
    // The empty line is left to the top level: the cursor rests on the line
    // end before it.
    EXPECT_EQ(*ctx.pCur, '\n');
    EXPECT_EQ(ctx.pCur[1], '\n');
    EXPECT_EQ(ctx.iLineNo, 6u);
}

TEST_F(TreeTest, WhereTheReaderRests)
{
    std::string sOut;
    ASSERT_TRUE(readTree("1 | A\n \t\r\nNEXT", sOut)) << sOut;
    // The header plus "1 | A\n" (6 bytes) and " \t" (2 bytes) puts the cursor on the CR: a line of
    // only blanks ends the tree, and "NEXT" is left for the top level.
    EXPECT_EQ(ctx.pCur, text.data() + std::strlen(HEADER) + 8);  // the CR before the line end
    EXPECT_EQ(*ctx.pCur, '\r');
    // At the end of the text the cursor stops on the first of the trailing zero bytes, whether or
    // not a line end comes before it.
    ASSERT_TRUE(readTree("1 | A", sOut)) << sOut;
    EXPECT_EQ(*ctx.pCur, '\0');
    ASSERT_TRUE(readTree("1 | A\n", sOut)) << sOut;
    EXPECT_EQ(*ctx.pCur, '\0');
    // An open block comment runs to the end of the text and ends the tree.
    ASSERT_TRUE(readTree("1 | A\n__/*__ open\n1 | B\n", sOut)) << sOut;
    EXPECT_EQ(*ctx.pCur, '\0');
    // "1 | B" lies inside the open comment, so it is never read as a path line.
    EXPECT_EQ(level(1), nullptr);
    EXPECT_EQ(ctx.iLineNo, 5u);
}

// Without an other name a line is known by its place among the path lines;
// comment lines do not count.
TEST_F(TreeTest, LineOrdinalStandsInForMissingOtherName)
{
    std::string sOut;
    // Comment lines and the block comment are skipped; a ':' with no name, followed by '^' or '@',
    // is accepted as no other name.
    ASSERT_TRUE(readTree("__//__ before\n1 :head | A\n__//__ between\n__/*__ x\n__*/__\n  | B\n :^3 | C\n : @NEXT_LINE | D\n", sOut))
        << sOut;
    // The named line keeps its name: "head" is 4 characters.
    EXPECT_EQ(level(0)->iOtherNameLen, 4u);
    const unsigned ordinals[] = {2, 3, 4};
    for (unsigned i = 1; i < 4; i++) {
        EXPECT_EQ(level(i)->pOtherName, nullptr) << i;
        EXPECT_EQ(level(i)->iOtherNameLen, ordinals[i - 1]) << i;
    }
    EXPECT_EQ(level(1)->iLineNo, 7u);
    EXPECT_EQ(level(2)->iPriority, 3u);
    EXPECT_EQ(level(3)->iAttr, VORL_ATTR_NEXT_LINE);
}

// Text behind a content is read as a path line of its own; its marks are the
// characters where that text begins, not those at the start of the line.
TEST_F(TreeTest, TextAfterContentIsReadAsTheNextPathLine)
{
    std::string sOut;
    ASSERT_TRUE(readTree("N0 | A  e0 | B\n", sOut)) << sOut;
    stTreeCplLevel* p = level(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(str(p->pLine, 2), "e0");
    EXPECT_EQ(p->iLineNo, 2u);
    EXPECT_EQ(p->iOtherNameLen, 2u);
    EXPECT_EQ(str(p->pContent, p->iContentLen), "B");
}

TEST_F(TreeTest, AttributesOfAPathLine)
{
    defineStrAndGroup();
    std::string sOut;
    // "^" with no digits gives priority 0; attributes may be split by blanks or tabs; "%__ID__"
    // links the STR object; "__GRP__" adds its bits; the content keeps inner and trailing spaces
    // but not the CR.
    ASSERT_TRUE(readTree("1 :x ^ @STRING SKIP_INDENT\tNOT_EXPR_END %__ID__ __GRP__ NEXT_LINE | a  b  c \r\n"
                         "1 @setkey(k, x) addtail(l, x) | B\n"
                         "1 @ set(x) | C\n",
                         sOut))
        << sOut;
    stTreeCplLevel* p = level(0);
    EXPECT_EQ(p->iAttr, VORL_ATTR_STRING | VORL_ATTR_SKIP_INDENT | VORL_ATTR_NOT_EXPR_END | VORL_ATTR_HAS_STR |
                            VORL_ATTR_CAN_SKIP | VORL_ATTR_NEXT_LINES | VORL_ATTR_NEXT_LINE);
    EXPECT_EQ(p->pStr, ctx.grammar.pStrList);
    EXPECT_EQ(p->iPriority, 0u);
    EXPECT_EQ(str(p->pContent, p->iContentLen), "a  b  c ");
    EXPECT_EQ(p->pExprList, nullptr);
    // Two function attributes: one chain, reached from the first head.
    stExprInfo* pHead = level(1)->pExprList;
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(str(pHead->pText, pHead->iLen), "setkey(k, x)");
    std::string sWalk;
    for (stExprInfo* e = pHead; e; e = e->pPrev)
        sWalk += (e->cType ? std::string(1, e->cType) : std::string("H")) + str(e->pText, e->cType ? e->iLen : 0) + " ";
    EXPECT_EQ(sWalk, "H Px Pk Fsetkey H Px Pl Faddtail ");
    // Function attributes set no iAttr bits.
    EXPECT_EQ(level(1)->iAttr, 0u);
    ASSERT_NE(level(2)->pExprList, nullptr);
    // A blank after '@' is allowed; two steps back from the head is the function name.
    EXPECT_EQ(str(level(2)->pExprList->pPrev->pPrev->pText, 3), "set");
}

TEST_F(TreeTest, PlusLinesAndIndentation)
{
    std::string sOut;
    // With the indent mode as initStart leaves it, the spaces after '+' give no indent.
    ASSERT_TRUE(readTree("1 | A\n  +  B\n0 | C\n  + D\n", sOut)) << sOut;
    EXPECT_EQ(level(1)->cPathChar, '+');
    EXPECT_EQ(level(3)->cPathChar, '+');
    EXPECT_EQ(level(1)->iIndent, 0u);

    ctx.grammar.cIndentMode = 1;
    EXPECT_FALSE(readTree("1 |   A\n  +   B\nN /\tx\n", sOut));
    EXPECT_EQ(sOut, synErr(4, "N /", "Tabs can not used here when '__DEF_INDENT__ INDENT_COMPILER or INDENT_COMPILER_TRANSLATOR'"));
    ctx.grammar.cIndentMode = 3;
    // In mode 3 the three spaces after '|' become the indent, and the '+' line must and does match
    // them.
    ASSERT_TRUE(readTree("1 |   A\n  +   B\n", sOut)) << sOut;
    EXPECT_EQ(level(0)->iIndent, 3u);
    EXPECT_EQ(level(1)->iIndent, 3u);
    ctx.grammar.cIndentMode = 2;
    // In mode 2 the blanks and tab before the content are dropped and give no indent.
    ASSERT_TRUE(readTree("1 | \t A\n", sOut)) << sOut;
    EXPECT_EQ(level(0)->iIndent, 0u);
    EXPECT_EQ(str(level(0)->pContent, level(0)->iContentLen), "A");
}

TEST_F(TreeTest, Diagnostics)
{
    defineStrAndGroup();
    // Each excerpt is the line up to where the reader stopped, so it shows where the fault was
    // found; for example, "1 @%__ID__ " ends before the second '%'.
    const TreeCase cases[] = {
        {"\n", 2, "", "Miss content after __DEF_PATH__ !"},
        {"  1 | A\n", 2, "", "Miss content after __DEF_PATH__ !"},
        {"10N| X\n", 2, "10N", "Error content in this line !"},
        {"11 | A\n1\n", 3, "1\n", "Error content in this line !"},
        {"11 | A\n1", 3, "1", "Error content in this line !"},
        {"1 | A\nx | B\n", 3, "x", "Error content in this line !"},
        {"1 | A\n\t| B\n", 3, "\t", "Error content in this line !"},
        {"1 | A B\n", 2, "1 | A B", "Error content in this line !"},
        {"0 | A\n  | B\n", 3, "  |", "Miss first '1','N' before '|', '/' or '\\' !"},
        {"1 | A\ne | B\n", 3, "e", "Miss 'N' before 'e' or 'E' !"},
        {"N | A\nE | B\nE | C\n", 4, "E", "Miss 'N' before 'e' or 'E' !"},
        {"N | A\ne | B\n  | C\n", 4, "  |", "Miss '1','N' after 'e' or 'E' !"},
        {"N | A\ne | B\n+ | C\n", 4, "+", "Can not be 'e', 'E' or '0' before '+' !"},
        {"0 | A\n+ | C\n", 3, "+", "Can not be 'e', 'E' or '0' before '+' !"},
        {"1 :a | X\n1 :a | Y\n", 3, "1 :a", "The other name can not be duplicate"},
        {"1 :1a | X\n", 2, "1 :1a", "The other name can not start with number."},
        {"1 :-| X\n", 2, "1 :-", "Error other name after ':' !"},
        {"1 ^12345678 | X\n", 2, "1 ^12345678", "The Priority is too long !"},
        {"1 ^x | X\n", 2, "1 ^x", "Error priority after '^' !"},
        {"1 @__NOPE__ | X\n", 2, "1 @__NOPE__", "Unknown attribute group name !"},
        {"1 @%__ID__ %__ID__ | X\n", 2, "1 @%__ID__ ", "The number of '%' attribute can not more than one !"},
        {"1 @% | X\n", 2, "1 @%", "Miss STR object name after '%' !"},
        {"1 @%__NO__ | X\n", 2, "1 @%__NO__", "Unknown STR object name !"},
        {"1 @STRINGS | X\n", 2, "1 @STRINGS", "Error attribute for C_part !"},
        {"1 @getkey(x) | X\n", 2, "1 @getkey", "Error attribute for C_part !"},
        {"1 @CAN_SKIP = X\n", 2, "1 @CAN_SKIP ", "Error attribute after '@' !"},
        {"1 @set (x) | X\n", 2, "1 @set", "Miss '(' here !"},
        {"1 X\n", 2, "1 X", "Miss '|', '/', '\\' or '+' !"},
        {"1 :a ^2\n", 2, "1 :a ^2\n", "Miss '|', '/', '\\' or '+' !"},
        {"1 | A\n @CAN_SKIP + B\n", 3, " @CAN_SKIP +", "Can not has attribute: CAN_SKIP before '+' !"},
        {"1 | A\n @__GRP__ + B\n", 3, " @__GRP__ +", "Can not has attribute: CAN_SKIP before '+' !"},
        {"1 |\n", 2, "1 |", "Miss content after '|', '/', '\\' or '+' !"},
        {"1 + X\n", 2, "1", "Error : Path info must be ' ' before '+' !"},
        {"1 + X", 2, "1", "Error : Path info must be ' ' before '+' !"},
        {"10 | A\n 1+ B\n", 3, " 1", "Error : Path info must be ' ' before '+' !"},
    };
    // No restart is needed between cases, because each failing read leaves pTreeList null, and
    // this is checked per case.
    for (const TreeCase& c : cases) {
        std::string sOut;
        EXPECT_FALSE(readTree(c.szText, sOut)) << c.szText;
        EXPECT_EQ(sOut, synErr(c.iLine, c.szExcerpt, c.szMessage)) << c.szText;
        EXPECT_EQ(ctx.grammar.pTreeList, nullptr) << c.szText;
    }
}

TEST_F(TreeTest, DiagnosticsOfTheIndentModes)
{
    ctx.grammar.cIndentMode = 1;
    std::string sOut;
    EXPECT_FALSE(readTree("1 |\tA\n", sOut));
    EXPECT_EQ(sOut, synErr(2, "1 |", "Tabs can not used here when '__DEF_INDENT__ INDENT_COMPILER or INDENT_COMPILER_TRANSLATOR'"));
    // In mode 1 a '+' line must use the same indent as the line it continues: here 3 spaces
    // against 2.
    EXPECT_FALSE(readTree("1 |  A\n  +   B\n", sOut));
    EXPECT_EQ(sOut, synErr(3, "  +   ", "The indent of '+' must be the some with '| / \\'"));
    EXPECT_FALSE(readTree("1 |  A\n  +  \tB\n", sOut));
    EXPECT_EQ(sOut, synErr(3, "  +  ", "Tabs can not used here when '__DEF_INDENT__ INDENT_COMPILER or INDENT_COMPILER_TRANSLATOR'"));
}

TEST_F(TreeTest, SubPathNamesItsKindWhenEmpty)
{
    std::string sOut;
    EXPECT_FALSE(readTree("__//__ note\n\n", sOut, 'p'));
    EXPECT_EQ(sOut, synErr(3, "", "Miss content after __DEF_SUB_PATH__ !"));
}

}  // namespace
