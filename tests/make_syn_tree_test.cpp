// The top level of the syntax file: settings, comments, object headers and
// the hand-over to the object readers.
#include "test_support.h"

namespace {

// One faulty header: the text read, the line and excerpt the error shows, and the message.
struct HeaderCase {
    const char* szText;
    unsigned    iLine;
    const char* szExcerpt;
    const char* szMessage;
};

class MakeSynTreeTest : public VorlTest {};

TEST_F(MakeSynTreeTest, HeaderDiagnosticsShowWhereTheHeaderWentWrong)
{
    // The excerpt ends where the reader stopped: after the tab for "(", after the first underscore
    // of a comment mark following a str header, and at the name alone for a key word. A header
    // word directly followed by a line feed is not taken for a header and gives only "Syntax error
    // !" with an empty excerpt.
    const HeaderCase cases[] = {
        {"__DEF_STR__ \n", 1, "__DEF_STR__ ", "Miss a name after __DEF_STR__ !"},
        {"__DEF_PATH__\t(\n", 1, "__DEF_PATH__\t", "Miss a name after __DEF_PATH__ !"},
        {"__DEF_SUB_PATH__  \n", 1, "__DEF_SUB_PATH__  ", "Miss a name after __DEF_SUB_PATH__ !"},
        {"__DEF_EXPR__ \n", 1, "__DEF_EXPR__ ", "Miss a name after __DEF_EXPR__ !"},
        {"__DEF_ATTR_GROUP__ \n", 1, "__DEF_ATTR_GROUP__ ", "Miss value after '__DEF_ATTR_GROUP__'"},
        {"__DEF_STR__ __A_\n", 1, "__DEF_STR__ __A_", "The name format must be '__xxx__' !"},
        {"__DEF_STR__ ____\n", 1, "__DEF_STR__ ____", "The name format must be '__xxx__' !"},
        {"__DEF_STR__ _AB__\n", 1, "__DEF_STR__ _AB__", "The name format must be '__xxx__' !"},
        {"\n  __DEF_STR__ __ANY__ \n", 2, "__ANY__", "Key word can not be defined !"},
        {"__DEF_EXPR__ __A__ x\n", 1, "__DEF_EXPR__ __A__ ", "Too many content after __DEF_EXPR__ !"},
        {"__DEF_PATH__ __A__ 5 x\n", 1, "__DEF_PATH__ __A__ 5 x", "Too many content after __DEF_PATH__ or __DEF_SUB_PATH__ !"},
        {"__DEF_PATH__ __A__ 12345678\n", 1, "__DEF_PATH__ __A__ 12345678", "The priority is too long !"},
        {"__DEF_STR__ __A__ __//__ c\n", 1, "__DEF_STR__ __A__ _", "Too many content after __DEF_STR__ !"},
        {"__DEF_ATTR_GROUP__ __A__ x\n", 1, "__DEF_ATTR_GROUP__ __A__ x", "Too many content after __DEF_ATTR_GROUP__ !"},
        {"__DEF_STR__ __A__  ", 1, "__DEF_STR__ __A__  ", "Miss content at the end !"},
        {"__DEF_STR__\n", 1, "", "Syntax error !"},
    };
    // restart at the end of each case gives the next one a fresh context.
    for (const HeaderCase& c : cases) {
        bool ok = true;
        std::string sOut = readSyntax(c.szText, ok);
        EXPECT_FALSE(ok) << c.szText;
        EXPECT_EQ(synErr(c.iLine, c.szExcerpt, c.szMessage), sOut) << c.szText;
        restart();
    }
}

TEST_F(MakeSynTreeTest, NameOfOver128CharactersIsTooLong)
{
    // Two underscores on each side around 125 letters make 129 bytes, one over the limit of 128.
    std::string sName = "__" + std::string(125, 'A') + "__";
    bool ok = true;
    std::string sOut = readSyntax("__DEF_STR__ " + sName + "\n", ok);
    EXPECT_FALSE(ok);
    // A line longer than 110 bytes shows its last 110, ending with the
    // character under the cursor: the line feed after the name.
    EXPECT_EQ(synErr(1, std::string(107, 'A') + "__\n", "The name is too long !"), sOut);
}

TEST_F(MakeSynTreeTest, YesNoSettingsTakeOneLetterInEitherCase)
{
    struct Setting {
        const char* szText;
        char stGrammarFields::*pField;
        char cWant;
    };
    // A later setting overwrites an earlier one, also when both stand on one line, and a comment
    // may follow the letter.
    const Setting cases[] = {
        {"__DEF_CASE_SENSITIVE__ n\n", &stGrammarFields::cCaseSensitive, 0},
        {"__DEF_CASE_SENSITIVE__ N\n__DEF_CASE_SENSITIVE__\tY\n", &stGrammarFields::cCaseSensitive, 1},
        {"__DEF_FUZZY__   N __//__ c\n", &stGrammarFields::cFuzzy, 0},
        {"__DEF_TRY_KEEP_COMMENT__ n", &stGrammarFields::cTryKeepComment, 0},
        {"__DEF_DEBUG__ y", &stGrammarFields::cDebug, 1},
        {"__DEF_DEBUG__ Y __DEF_DEBUG__ N", &stGrammarFields::cDebug, 0},
    };
    for (const Setting& c : cases) {
        // Presetting 7, a value no case wants, shows that reading the setting really wrote the
        // field.
        ctx.grammar.*c.pField = 7;
        bool ok = false;
        std::string sOut = readSyntax(c.szText, ok);
        EXPECT_TRUE(ok) << c.szText << sOut;
        EXPECT_EQ(c.cWant, ctx.grammar.*c.pField) << c.szText;
    }
}

TEST_F(MakeSynTreeTest, IndentWordsSetTheirModes)
{
    const std::pair<const char*, char> cases[] = {
        {"__DEF_INDENT__ NULL\n", 0},
        {"__DEF_INDENT__ COMPILER\n", 1},
        {"__DEF_INDENT__ TRANSLATOR\n", 2},
        {"__DEF_INDENT__ COMPILER_TRANSLATOR\n", 3},
        {"__DEF_INDENT__ \t COMPILER_TRANSLATOR __//__ c", 3},
    };
    for (const auto& c : cases) {
        // 9 matches no mode, so each case shows its word wrote the field.
        ctx.grammar.cIndentMode = 9;
        bool ok = false;
        std::string sOut = readSyntax(c.first, ok);
        EXPECT_TRUE(ok) << c.first << sOut;
        EXPECT_EQ(c.second, ctx.grammar.cIndentMode) << c.first;
    }
}

TEST_F(MakeSynTreeTest, CommentMarkersKeepBothSides)
{
    bool ok = false;
    // The text before ">>>" is the source side, the text after it the translation side; a tab may
    // stand after ">>>".
    std::string sOut = readSyntax("__DEF_LINE_COMMENT__ // >>> #\n"
                                  "__DEF_LINES_COMMENT__ /* */ >>>\t{-  -}\n",
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    EXPECT_EQ("//", str(ctx.grammar.pLineComment, ctx.grammar.iLineCommentLen));
    EXPECT_EQ("#", str(ctx.grammar.pTranLineComment, ctx.grammar.iTranLineCommentLen));
    EXPECT_EQ("/*", str(ctx.grammar.pBlockCommentBegin, ctx.grammar.iBlockCommentBeginLen));
    EXPECT_EQ("*/", str(ctx.grammar.pBlockCommentEnd, ctx.grammar.iBlockCommentEndLen));
    EXPECT_EQ("{-", str(ctx.grammar.pTranBlockCommentBegin, ctx.grammar.iTranBlockCommentBeginLen));
    EXPECT_EQ("-}", str(ctx.grammar.pTranBlockCommentEnd, ctx.grammar.iTranBlockCommentEndLen));
}

TEST_F(MakeSynTreeTest, MarkersWithoutTranslationSideAreUsedForBothAndRedeclaringOverwrites)
{
    bool ok = false;
    // The second line comment overwrites both sides of the first, and a block comment without
    // ">>>" sets the translation side as well.
    std::string sOut = readSyntax("__DEF_LINE_COMMENT__ -- >>> #\n"
                                  "__DEF_LINE_COMMENT__ ;\n"
                                  "__DEF_LINES_COMMENT__ (* *)\n",
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    EXPECT_EQ(";", str(ctx.grammar.pLineComment, ctx.grammar.iLineCommentLen));
    EXPECT_EQ(";", str(ctx.grammar.pTranLineComment, ctx.grammar.iTranLineCommentLen));
    EXPECT_EQ("(*", str(ctx.grammar.pTranBlockCommentBegin, ctx.grammar.iTranBlockCommentBeginLen));
    EXPECT_EQ("*)", str(ctx.grammar.pTranBlockCommentEnd, ctx.grammar.iTranBlockCommentEndLen));
}

// The top level steps over the last character each reader consumed without
// counting it again, so the line counter ends on the number of lines.
TEST_F(MakeSynTreeTest, LineCountSurvivesEveryReader)
{
    bool ok = false;
    std::string sOut = readSyntax("__/*__ one\ntwo __*/__\n"              // lines 1-2
                                  "__DEF_DEBUG__ Y <1, 5>\n[__T__, 0]\n"   // 3-4
                                  "__DEF_STR__ __A__\n<1,2>\n[1,2]ab\n"    // 5-7
                                  "__DEF_STR__ __B__\n<1,2>\n[1,2]ab\n[NO] x y\n"  // 8-11
                                  "__DEF_ATTR_GROUP__ __G__\nCAN_SKIP\n\n"  // 12-14
                                  "__DEF_FUZZY__ N\n",                     // 15
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    EXPECT_EQ(16u, ctx.iLineNo);
    EXPECT_EQ(0, ctx.grammar.cFuzzy);
    ASSERT_NE(nullptr, ctx.grammar.pStrList);
    // Objects are put at the front of their list, so the str read last, __B__, comes first.
    EXPECT_EQ("__B__", str(ctx.grammar.pStrList->pName, ctx.grammar.pStrList->iNameLen));
    ASSERT_NE(nullptr, ctx.grammar.pAttrGroupList);
    // The group's single CAN_SKIP line yields exactly that attribute bit as its number.
    EXPECT_EQ(VORL_ATTR_CAN_SKIP, ctx.grammar.pAttrGroupList->iNum);
}

TEST_F(MakeSynTreeTest, ZeroByteEndsTheText)
{
    bool ok = false;
    // 33 bytes: two settings of 16 bytes each with a zero byte between; the second setting lies
    // after the zero byte.
    std::string sOut = readSyntax(std::string("__DEF_FUZZY__ N\n\0__DEF_FUZZY__ Q\n", 33), ok);
    EXPECT_TRUE(ok) << sOut;
    EXPECT_EQ("", sOut);
    // With no output and the first setting in force, nothing behind the zero byte was read.
    EXPECT_EQ(0, ctx.grammar.cFuzzy);
}

TEST_F(MakeSynTreeTest, StrAtTheEndOfTheTextIsNotSteppedPast)
{
    bool ok = false;
    std::string sOut = readSyntax("__DEF_STR__ __A__\n<1,2>\n[1,2]ab", ok);
    ASSERT_TRUE(ok) << sOut;
    // A str ending without a line feed must leave the reading position inside the text, on its
    // final stretch, not past its end.
    EXPECT_EQ(text.data() + text.size() - 4, ctx.pCur);
}

TEST_F(MakeSynTreeTest, TreeHeadersHandKindAndPriorityToTheTreeReader)
{
    bool ok = false;
    // The path header has blanks, a tab and a carriage return around its seven-digit priority;
    // eight digits would be too long.
    std::string sOut = readSyntax("__DEF_SUB_PATH__ __T__\n1 | A\n\n"
                                  "__DEF_PATH__\t__U__   1234567\t\r\n1 | __T__\n",
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    const stTree* pU = ctx.findTreeName("__U__", 5);
    const stTree* pT = ctx.findTreeName("__T__", 5);
    ASSERT_NE(nullptr, pU);
    ASSERT_NE(nullptr, pT);
    // __DEF_PATH__ gives kind 'P' and __DEF_SUB_PATH__ kind 'p'.
    EXPECT_EQ('P', pU->cKind);
    EXPECT_EQ(1234567u, pU->iPriority);
    EXPECT_EQ('p', pT->cKind);
    // A header without a priority leaves it at 0.
    EXPECT_EQ(0u, pT->iPriority);
}

}  // namespace
