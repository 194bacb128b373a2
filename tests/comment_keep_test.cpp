// Comments carried into the translation with the translation's markers.
#include "match_support.h"

#include <initializer_list>
#include <utility>

class CommentKeepTest : public MatchTest {
protected:
    std::vector<std::string> texts;
    stCompileInfo rec = {};

    void SetUp() override
    {
        MatchTest::SetUp();
        grammar("__DEF_LINE_COMMENT__ -- >>> //\n__DEF_LINES_COMMENT__ {- -} >>> /* */\n");
        ctx.pOutFile = std::tmpfile();
        ctx.newOutBlock(16384, 16384);
        // Pieces get pointers into these strings; reserving keeps the strings from moving while up
        // to 16 are added.
        texts.reserve(16);
    }
    void TearDown() override
    {
        ctx.releaseOutBlocks();
        MatchTest::TearDown();
    }
    // The record's kept comments, as (kind, text) pairs in order.
    void keep(std::initializer_list<std::pair<char, const char*>> comments)
    {
        // Links the pieces through pNext in the given order, starting at rec.pComment.
        stString** pp = &rec.pComment;
        for (auto& c : comments) {
            texts.emplace_back(c.second);
            stString* p = ctx.newPiece(c.first, &texts.back()[0], static_cast<uint32_t>(texts.back().size()), nullptr);
            *pp = p;
            pp = &p->pNext;
        }
    }
    std::string written()
    {
        // Flushes the output buffer, then reads back at most 64 KiB of what reached the file.
        ctx.flushOutBuf();
        std::fflush(ctx.pOutFile);
        std::rewind(ctx.pOutFile);
        std::string s(1 << 16, '\0');
        s.resize(std::fread(&s[0], 1, s.size(), ctx.pOutFile));
        return s;
    }
};

TEST_F(CommentKeepTest, LineEndCommentsThenLineStartComments)
{
    // The line-end call writes the kind 2 comment behind a four-space gap; the line-start call
    // puts kind 1 on a new line after the indentation.
    keep({{2, " one"}, {1, " two"}});
    ctx.writeCommentAtLineEnd(&rec);
    ctx.writeCommentAtLineStart(&rec, "    ", 4, nullptr, 0);
    EXPECT_EQ(written(), "    // one\n    // two");
    // The line-start comments stay on the record.
    ASSERT_NE(rec.pComment, nullptr);
    EXPECT_EQ(rec.pComment->cType, 1);
}

TEST_F(CommentKeepTest, BlockCommentsAfterCodeStayOnTheLineUntilALineComment)
{
    // Kind 4 comments stay on the line until the kind 2 comment ends it, so d is left on the
    // record.
    keep({{4, "a"}, {4, "b"}, {2, "c"}, {4, "d"}});
    ctx.writeCommentAtLineEnd(&rec);
    EXPECT_EQ(written(), "    /*a*/    /*b*/    //c");
    ASSERT_NE(rec.pComment, nullptr);
    EXPECT_EQ(text(rec.pComment->pText, rec.pComment->iLen), "d");
}

TEST_F(CommentKeepTest, BlockCommentOfSeveralLinesIsReindented)
{
    // Later lines of the kind 3 comment lose their own leading blanks and \r and take the
    // indentation plus the extra tab; "never", of kind 2, is not written by these calls.
    keep({{3, " first\n      second\r\n\tthird "}, {1, "x"}, {2, "never"}});
    ctx.writeCommentAtLineEnd(&rec);  // the head stood on a line of its own
    ctx.writeCommentAtLineStart(&rec, "  ", 2, "\t", 1);
    EXPECT_EQ(written(), "\n  \t/*first\n  \tsecond\n  \tthird */\n  \t//x");
}

TEST_F(CommentKeepTest, NothingWhenCommentsAreNotKept)
{
    // With keeping turned off, neither call writes anything.
    ctx.grammar.cTryKeepComment = 0;
    keep({{2, "a"}, {1, "b"}});
    ctx.writeCommentAtLineEnd(&rec);
    ctx.writeCommentAtLineStart(&rec, "", 0, nullptr, 0);
    EXPECT_EQ(written(), "");
}
