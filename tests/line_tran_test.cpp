// Translation parts of LINE levels: the piece lists, the markers each kind
// of level may hold, and where the diagnostics point.
#include "test_support.h"

#include <cstring>

namespace {

const char HEADER[] = "__DEF_EXPR__ __L__\n";

class LineTranTest : public VorlTest {
protected:
    stLineLevel level = {};
    stString eleWord = {};
    std::string sOut;

    // The level line is line 2, after a header. For an element the part is
    // read while its line is (the cursor at the part); for an operator its
    // line has been consumed (the counter on line 3, the cursor behind it).
    bool readTran(const std::string& sLine, char cKind)
    {
        char* pText = setText(HEADER + sLine + "\nNEXT");
        char* pLine = pText + sizeof(HEADER) - 1;
        char* pEnd = pLine + sLine.size();
        char* pTran = pLine + 8;
        while (pTran < pEnd && std::strncmp(pTran, "<<<", 3) && std::strncmp(pTran, ">>>", 3))
            pTran++;
        std::memset(&level, 0, sizeof(level));
        level.iLineNo = 2;
        if (cKind == 'E') {
            // The element word stands after "__ELE__ ".
            eleWord = {};
            eleWord.pText = pLine + 8;
            eleWord.iLen = static_cast<uint32_t>(std::strcspn(pLine + 8, " \t"));
            level.pWords = &eleWord;
            if (pTran == pEnd)  // no marker: the word after the element word
                pTran = pLine + 8 + eleWord.iLen + 1;
            ctx.pCur = pTran;
            ctx.pLineStart = pLine;
            ctx.iLineNo = 2;
        } else {
            ctx.pCur = ctx.pLineStart = pEnd + 1;
            ctx.iLineNo = 3;
        }
        capture();
        bool ok = ctx.readTranPartOfLineLevel(pTran, &level, cKind);
        sOut = captured();
        return ok;
    }

    // The element line "__ELE__ e >>> x" + sRest on line 2 and a level whose
    // word is its element word e; returns the start of that line.
    char* setEleLine(const std::string& sRest)
    {
        char* pLine = setText(std::string(HEADER) + "__ELE__ e >>> x" + sRest) + sizeof(HEADER) - 1;
        eleWord = {};
        eleWord.pText = pLine + 8;
        eleWord.iLen = 1;
        std::memset(&level, 0, sizeof(level));
        level.pWords = &eleWord;
        level.iLineNo = 2;
        ctx.iLineNo = 2;
        return pLine;
    }

    // Plain pieces in brackets, markers as their letter. A plain piece of
    // length 0 or a marker with a length shows as "!".
    std::string pieces()
    {
        std::string s;
        for (const stString* p = level.pTran; p; p = p->pNext) {
            if ((p->cType == 0) == (p->iLen == 0))
                s += "!";
            s += p->cType ? std::string(1, p->cType) : "[" + std::string(p->pText, p->iLen) + "]";
        }
        return s;
    }
};

TEST_F(LineTranTest, PieceLists)
{
    struct Case {
        char        cKind;
        const char* szLine;
        const char* szPieces;
    };
    const Case cases[] = {
        {'O', "__OPR__ + 10 <<< x , y >>> plus(x, y)", "[ plus(]L[, ]R[)]"},
        {'O', "__OPR__ + 10 >>> __LEFT__ + __RIGHT__", "[ ]L[ + ]R"},
        // The left name is tried first, also inside words.
        {'O', "__OPR__ + 1 <<< a , ab >>> ab", "[ ]L[b]"},
        {'O', "__OPR__ + 1 <<< ab , a >>> ab a", "[ ]L[ ]R"},
        {'O', "__OPR__ + 1 <<< a , b >>>tab", "[t]LR"},
        {'O', "__OPR__ + 1 <<< a , b >>>add", "L[dd]"},
        // Markers next to each other; a marker right after ">>>" comes first.
        {'O', "__OPR__ + 1 >>> __LEFT____RIGHT__", "[ ]LR"},
        {'O', "__OPR__ + 1 >>>__LEFT__ x", "L[ x]"},
        {'O', "__OPR__ + 1 >>> __LEFT__ __LEFT__ __RIGHT__ __RIGHT__", "[ ]L[ ]L[ ]R[ ]R"},
        // Names are case-sensitive and may hold underscores.
        {'O', "__OPR__ + 1 <<< x , X >>> xX", "[ ]LR"},
        {'O', "__OPR__ + 1 <<<\tl_a ,\tR_b\t>>> l_aR_b", "[ ]LR"},
        // The text ends at a carriage return or a comment mark; blanks
        // before it belong to the last piece.
        {'O', "__OPR__ + 1 >>> a \r", "[ a ]"},
        {'O', "__OPR__ + 1 >>> __LEFT__ __/*__ c __*/__", "[ ]L[ ]"},
        {'O', "__OPR__ + 1 >>> a__//__b", "[ a]"},
        {'B', "__BEF__ NOT          >>> !__RIGHT__", "[ !]R"},
        {'A', "__AFT__ !          >>> __LEFT__!", "[ ]L[!]"},
        {'A', "__AFT__ !          >>> fact", "[ fact]"},
        // An element's own word is a marker only in an element's part.
        {'E', "__ELE__ begin >>> { begin }", "[ { ]E[ }]"},
        {'E', "__ELE__ e >>> <e> __/*__ c", "[ <]E[> ]"},
        {'O', "__OPR__ e 1 >>> e", "[ e]"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(readTran(c.szLine, c.cKind)) << c.szLine << "\n" << sOut;
        EXPECT_EQ("", sOut);
        EXPECT_EQ(c.szPieces, pieces()) << c.szLine;
        restart();
    }
}

TEST_F(LineTranTest, Diagnostics)
{
    struct Case {
        char        cKind;
        const char* szLine;
        const char* szExcerpt;
        const char* szMessage;
    };
    const Case cases[] = {
        {'E', "__ELE__ e x", "ELE__ e x", "Miss '<<<' or '>>>' for the tran part !"},
        {'O', "__OPR__ + 5 <<<  , b >>> x", " 5 <<<  ", "Miss left param after '<<<' !"},
        {'O', "__OPR__ + 5 <<< a1 , b >>> y", " 5 <<< a", "Miss ',' here !"},
        {'O', "__OPR__ + 5 <<< a , 9 >>> y", "<<< a , ", "Miss right param after ',' !"},
        {'O', "__OPR__ + 5 <<< x , x >>> y", "<< x , x", "Left and Right param can not be the some !"},
        {'O', "__OPR__ + 5 <<< x , y >> y", "< x , y ", "Miss '>>>' here !"},
        {'O', "__OPR__ + 5 >>>  __//__ c", " 5 >>>  ", "Miss content after '>>>' !"},
        {'O', "__OPR__ + 5 >>>\t\r", "+ 5 >>>\t", "Miss content after '>>>' !"},
        {'E', "__ELE__ e >>> { __LEFT__ }", "__ELE__ e >>> { __LEFT__", "Tran_part of '__ELE__' can not have left param !"},
        {'E', "__ELE__ e >>> xy __RIGHT__", "__ELE__ e >>> xy __RIGHT__",
         "Tran_part of '__ELE__' can not have right param !"},
        {'E', "__ELE__ e <<< l , r >>> r", " , r >>> r", "Tran_part of '__ELE__' can not have right param !"},
        {'B', "__BEF__ - <<< l , r >>> lr", ", r >>> l", "Tran_part of '__BEF__' can not have left param !"},
        {'A', "__AFT__ ! >>> x__RIGHT__", " ! >>> x__RIGHT__", "Tran_part of '__AFT__' can not have right param !"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readTran(c.szLine, c.cKind)) << c.szLine;
        // Every diagnostic names the level's line, also for operator levels
        // whose line was consumed before their part was read.
        EXPECT_EQ(synErr(2, c.szExcerpt, c.szMessage), sOut) << c.szLine;
        restart();
    }
}

TEST_F(LineTranTest, MissingTextAtTheEndOfTheText)
{
    char* pText = setText(std::string(HEADER) + "__OPR__ + 5 >>>");
    std::memset(&level, 0, sizeof(level));
    level.iLineNo = 2;
    ctx.iLineNo = 3;
    capture();
    EXPECT_FALSE(ctx.readTranPartOfLineLevel(pText + sizeof(HEADER) - 1 + 12, &level, 'O'));
    EXPECT_EQ(synErr(2, " + 5 >>>", "Miss content after '>>>' !"), captured());
}

TEST_F(LineTranTest, ElementPartMovesTheReadingPosition)
{
    struct Case {
        const char* szRest;     // what follows the part's text
        const char* szAtCur;    // what the reading position rests on
        unsigned    iLineNo;
    };
    const Case cases[] = {
        {"\nNEXT", "NEXT", 3},
        {"\r\nNEXT", "NEXT", 3},
        {" __//__ c\nNEXT", "__//__ c\nNEXT", 2},
        // A lone carriage return is stepped over without taking the byte
        // after it for a line feed.
        {"\rY\nNEXT", "Y\nNEXT", 2},
    };
    for (const Case& c : cases) {
        char* pLine = setEleLine(c.szRest);
        ctx.pLineStart = pLine;
        ASSERT_TRUE(ctx.readTranPartOfLineLevel(pLine + 10, &level, 'E')) << c.szRest;
        EXPECT_EQ(c.szAtCur, std::string(ctx.pCur)) << c.szRest;
        EXPECT_EQ(c.iLineNo, ctx.iLineNo) << c.szRest;
        EXPECT_EQ(c.iLineNo == 3 ? ctx.pCur : pLine, ctx.pLineStart) << c.szRest;
    }
}

// At the end of the text the reading position stays on the zero byte that
// ends it, also after a carriage return.
TEST_F(LineTranTest, ElementPartAtTheEndOfTheText)
{
    for (const char* szRest : {"", "\r"}) {
        char* pLine = setEleLine(szRest);
        char* pText = text.data();
        std::string sAll(pText);
        ASSERT_TRUE(ctx.readTranPartOfLineLevel(pLine + 10, &level, 'E'));
        EXPECT_EQ(pText + sAll.size(), ctx.pCur);
        EXPECT_EQ(2u, ctx.iLineNo);
    }
}

TEST_F(LineTranTest, OperatorPartLeavesTheReadingPosition)
{
    ASSERT_TRUE(readTran("__OPR__ + 1 >>> __LEFT__ plus __RIGHT__", 'O'));
    EXPECT_EQ("NEXT", std::string(ctx.pCur));
    EXPECT_EQ(3u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur, ctx.pLineStart);
}

}  // namespace
