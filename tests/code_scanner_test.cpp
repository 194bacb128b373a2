// The code scanner: line-end normalisation, line counting, the indentation
// relation of each new line, and the comments recorded on the way.
#include "match_support.h"

class ScannerTest : public MatchTest {
protected:
    // The pending comments' texts, each followed by '|'.
    std::string pending()
    {
        std::string s;
        for (stString* p = ctx.pCommentHead->pNext; p; p = p->pNext)
            s += text(p->pText, p->iLen) + "|";
        return s;
    }
};

TEST_F(ScannerTest, NormalisesLineEndsAndEndsAtTheFirstZeroByte)
{
    struct Case {
        std::string sIn;
        std::string sOut;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb\n"},
        {"a\r\r\nb", "a\n\nb\n"},
        {"ab", "ab\n"},
        {"ab\r", "ab\n"},
        {std::string("a\0b\n", 4), "a\n"},
        {std::string("\0ab", 3), "\n"},
    };
    for (const Case& k : cases) {
        restart();
        code(k.sIn);
        EXPECT_EQ(std::string(ctx.szCodeText), k.sOut);
        // Everything behind the text is cleared, up to the four extra bytes.
        for (size_t i = k.sOut.size(); i < k.sIn.size() + 4; i++)
            EXPECT_EQ(ctx.szCodeText[i], 0) << i;
    }
}

TEST_F(ScannerTest, NewLinesSetTheIndentationRelation)
{
    struct Case {
        const char* szLevel;
        const char* szLine;
        char cRel;
    } cases[] = {
        {"  ", "  x", 0}, {"  ", "    x", 1}, {"    ", "  x", 2}, {" ", "\tx", 4},
        {"\t ", "\t x", 0}, {"  ", "\t  x", 4},
        // Blank lines and comment lines leave the relation as it was.
        {"  ", "      \n", 9}, {"  ", "        // c", 9}, {"  ", "    /* c */", 9},
    };
    for (const Case& k : cases) {
        restart();
        grammar("__DEF_LINE_COMMENT__ //\n__DEF_LINES_COMMENT__ /* */\n");
        code(std::string("x\n") + k.szLine + "\n");
        stIndent level = {};
        level.pText = const_cast<char*>(k.szLevel);
        level.iLen = static_cast<uint32_t>(std::strlen(k.szLevel));
        ctx.pIndentCur = &level;
        ctx.cIndentRel = 9;
        ctx.pCur = ctx.szCodeText + 1;
        ctx.doWithFh();
        EXPECT_EQ(ctx.cIndentRel, k.cRel) << k.szLine;
        EXPECT_EQ(ctx.iLineNo, 2u);
        EXPECT_EQ(ctx.iIndentLen, std::strspn(k.szLine, " \t"));
        ctx.pIndentCur = ctx.pIndentHead;
    }
}

TEST_F(ScannerTest, RecordsCommentsWithTheirKinds)
{
    grammar("__DEF_FUZZY__ N\n__DEF_LINE_COMMENT__ //\n__DEF_LINES_COMMENT__ /* */\n");
    code("  // one\nx // two\n/* three\n */ y /* four */\n/* open");
    std::string got;
    ctx.pCur = ctx.szCodeText;
    for (;;) {
        ctx.passKgf_Comment();
        if (!*ctx.pCur)
            break;
        ctx.pCur++;
    }
    for (stString* p = ctx.pCommentHead->pNext; p; p = p->pNext)
        got += std::to_string(p->cType) + ":" + text(p->pText, p->iLen) + "|";
    EXPECT_EQ(got, "1: one|2: two|3: three\n |4: four |3: open\n|");
    EXPECT_EQ(ctx.iLineNo, 6u);
}

TEST_F(ScannerTest, GoingBackForgetsTheCommentsFromThere)
{
    grammar("__DEF_FUZZY__ N\n__DEF_LINE_COMMENT__ #\n");
    code("x # a\ny # b\n");
    ctx.pCur = ctx.szCodeText + 2;
    ASSERT_TRUE(ctx.isComment());
    ctx.pCur = ctx.szCodeText + 8;
    ASSERT_TRUE(ctx.isComment());
    // Back before the second comment: it is met again and kept once; the
    // first one lies before the place gone back to and stays.
    ctx.pCur = ctx.szCodeText + 8;
    ASSERT_TRUE(ctx.isComment());
    EXPECT_EQ(pending(), " a| b|");
    EXPECT_EQ(ctx.pCommentTail, ctx.pCommentHead->pNext->pNext);
}

TEST_F(ScannerTest, UndoingAnAttemptPutsBackEverythingItChanged)
{
    grammar("__DEF_FUZZY__ N\n__DEF_LINE_COMMENT__ #\n");
    code("x # a\n  y # b\nz\n");
    ctx.pCur = ctx.szCodeText + 1;
    ctx.passKgf_Comment();
    ASSERT_EQ(pending(), " a|");
    stCompileInfo* pHolder = ctx.pCurCompileInfo;
    CVorLanguage::stAttemptMark m;
    ctx.markAttempt(m);
    // The attempt: a record takes the pending comments, the scanner moves on
    // over a line end and a further comment, and an indentation record opens.
    stCompileInfo* pRec = ctx.newClearedCompileInfo();
    ASSERT_NE(pRec, nullptr);
    pRec->cType = 'P';
    pRec->pComment = ctx.pCommentHead->pNext;
    ctx.pCommentHead->pNext = nullptr;
    ctx.pCommentTail = ctx.pCommentHead;
    pHolder->pNext = pRec;
    ctx.pCurCompileInfo = pRec;
    ctx.pCur += 2;
    ctx.passKgf_Comment();
    ASSERT_EQ(pending(), " b|");
    stIndent* pOpened = reinterpret_cast<stIndent*>(ctx.clearedNode(ctx.getStringNode()));
    ctx.pIndentCur->pNext = pOpened;
    ctx.pIndentCur = pOpened;
    ASSERT_EQ(ctx.iLineNo, 3u);

    ctx.undoAttempt(m);
    EXPECT_EQ(ctx.pCur, m.scan.pCur);
    EXPECT_EQ(ctx.iLineNo, 2u);
    EXPECT_EQ(ctx.pLineStart, m.scan.pLineStart);
    EXPECT_EQ(ctx.iIndentLen, 2u);
    EXPECT_EQ(ctx.pCurCompileInfo, pHolder);
    EXPECT_EQ(pHolder->pNext, nullptr);
    EXPECT_EQ(ctx.pIndentCur, m.scan.pIndentCur);
    EXPECT_EQ(ctx.pIndentCur->pNext, nullptr);
    // The comment met before the mark is pending again, the later one gone.
    EXPECT_EQ(pending(), " a|");
}

TEST_F(ScannerTest, CommentsThatArePassCodeAreNotRecorded)
{
    grammar("__DEF_LINE_COMMENT__ #\n");
    code("# a\nx # b\n");
    // Stepped over by the top level: pass code.
    ctx.cPassingComment = 1;
    ASSERT_TRUE(ctx.isComment());
    ctx.cPassingComment = 0;
    EXPECT_EQ(ctx.pCommentHead->pNext, nullptr);
    EXPECT_EQ(ctx.iLineNo, 2u);
    EXPECT_FALSE(ctx.isComment());
    // Behind pending pass code that reaches beyond it: pass code too.
    ctx.pPassEnd = ctx.szCodeText + 9;
    ctx.pCur = ctx.szCodeText + 6;
    ASSERT_TRUE(ctx.isComment());
    EXPECT_EQ(ctx.pCommentHead->pNext, nullptr);
    // Met by a match attempt that begins right at it: kept for the step.
    ctx.pPassEnd = ctx.pCur = ctx.szCodeText + 6;
    ctx.iLineNo = 2;
    ASSERT_TRUE(ctx.isComment());
    ASSERT_NE(ctx.pCommentHead->pNext, nullptr);
    EXPECT_EQ(text(ctx.pCommentHead->pNext->pText, ctx.pCommentHead->pNext->iLen), " b");
}
