// Token readers, the keyword test, the case-aware comparison and look-ups.
#include "test_support.h"

#include <string>

using LexicalTest = VorlTest;

// Reading a name token stops at '(' after "__ab12__"; the cursor is left on the '(' for the next
// reader.
TEST_F(LexicalTest, NameTokenStopsAtFirstNonNameCharacter)
{
    setText("__ab12__(x");
    ASSERT_TRUE(ctx.getCmpStr());
    EXPECT_EQ(str(ctx.pToken, ctx.iTokenLen), "__ab12__");
    EXPECT_EQ(*ctx.pCur, '(');

    // A second read at '(' still succeeds, but the token is empty and the cursor does not move, so
    // a caller must check iTokenLen, not the return value, to tell whether a name was there.
    char* pAt = ctx.pCur;
    ASSERT_TRUE(ctx.getCmpStr());
    EXPECT_EQ(ctx.iTokenLen, 0);
    EXPECT_EQ(ctx.pCur, pAt);
}

TEST_F(LexicalTest, NameTokenLengthLimit)
{
    // 1024 name bytes is the longest run accepted; the blank ends it.
    setText(std::string(1024, 'a') + " ");
    EXPECT_TRUE(ctx.getCmpStr());
    EXPECT_EQ(ctx.iTokenLen, 1024);

    // One byte more is refused with a printed message. The cursor still passes all 1025 bytes, so
    // reading goes on at " rest" rather than inside the run.
    setText(std::string(1025, 'a') + " rest");
    capture();
    EXPECT_FALSE(ctx.getCmpStr());
    std::string out = captured();
    EXPECT_NE(out.find("|2| The string is too long.\n"), std::string::npos) << out;
    EXPECT_EQ(ctx.pCur, text.data() + 1025) << "the cursor stands after the whole run";
}

TEST_F(LexicalTest, HighBytesBelongToNamesAndVisibleTokens)
{
    // 0xC3 and 0xA9 count as name bytes, so 'a', both bytes and 'z' make a token of 4; 0x7F ends
    // it.
    setText("a\xC3\xA9z\x7F");
    ASSERT_TRUE(ctx.getCmpStr());
    EXPECT_EQ(ctx.iTokenLen, 4);
    // '#' and '!' are visible, though not name characters, so the visible token is '#', 0xC3, 0xA9
    // and '!'.
    setText("#\xC3\xA9!\x7F");
    ASSERT_TRUE(ctx.getVisibleStr());
    EXPECT_EQ(ctx.iTokenLen, 4) << "byte 127 ends a visible token";
}

TEST_F(LexicalTest, VisibleTokenStopsAtBlank)
{
    setText("abc def");
    ASSERT_TRUE(ctx.getVisibleStr());
    EXPECT_EQ(str(ctx.pToken, ctx.iTokenLen), "abc");
    ASSERT_TRUE(ctx.getVisibleStr());
    EXPECT_EQ(ctx.iTokenLen, 0) << "at a blank nothing is read";
}

TEST_F(LexicalTest, VisibleTokenLongerThanItsLengthFieldIsRefused)
{
    // 65535 bytes is the longest visible token taken; 65536 fails with the same message as an
    // overlong name.
    setText(std::string(65535, '=') + " ");
    ASSERT_TRUE(ctx.getVisibleStr());
    EXPECT_EQ(ctx.iTokenLen, 65535);

    setText(std::string(65536, '=') + " ");
    capture();
    EXPECT_FALSE(ctx.getVisibleStr());
    EXPECT_NE(captured().find("|2| The string is too long.\n"), std::string::npos);
}

TEST_F(LexicalTest, IntegerTokenDelimitsDigits)
{
    // The token keeps the leading zeros: it is the digit text, not a parsed number.
    setText("0071x");
    EXPECT_TRUE(ctx.getInt());
    EXPECT_EQ(str(ctx.pToken, ctx.iTokenLen), "0071");
    EXPECT_EQ(*ctx.pCur, 'x');
}

TEST_F(LexicalTest, CharacterClasses)
{
    struct Case {
        char c;
        bool letter, name, visible;
    } cases[] = {
        {'a', true, true, true},   {'Z', true, true, true},   {'_', true, true, true},
        {'7', false, true, true},  {'(', false, false, true}, {'~', false, false, true},
        {' ', false, false, false}, {'\t', false, false, false}, {'\x7F', false, false, false},
        {'\x80', false, true, true}, {'\xFF', false, true, true},
    };
    // Each case asks the three classifiers about a one-byte text. A failure prints the byte as an
    // unsigned number, so high bytes read plainly.
    for (const Case& k : cases) {
        std::string s(1, k.c);
        setText(s);
        EXPECT_EQ(ctx.isLetter(), k.letter) << int(static_cast<unsigned char>(k.c));
        EXPECT_EQ(ctx.isName(), k.name) << int(static_cast<unsigned char>(k.c));
        EXPECT_EQ(ctx.isVisible(), k.visible) << int(static_cast<unsigned char>(k.c));
    }
}

// The class table is written out byte by byte; every byte is checked here
// against the ranges each class stands for.
TEST(CharClassTable, EveryByteIsInItsClasses)
{
    // For each of the 256 byte values the expected classes come from plain ranges. Names add
    // digits and every byte from 128 up to the letters. Visible covers 33 to 126 and 128 up,
    // leaving out 127. Blank adds '\r' to space and tab.
    for (unsigned u = 0; u < 256; u++) {
        char c = static_cast<char>(u);
        bool bSmall = u >= 'a' && u <= 'z';
        bool bDigit = u >= '0' && u <= '9';
        bool bLetter = bSmall || (u >= 'A' && u <= 'Z') || u == '_';
        EXPECT_EQ(CVorLanguage::isDigitChar(c), bDigit) << u;
        EXPECT_EQ(CVorLanguage::isSmallLetterChar(c), bSmall) << u;
        EXPECT_EQ(CVorLanguage::isLetterChar(c), bLetter) << u;
        EXPECT_EQ(CVorLanguage::isNameChar(c), bLetter || bDigit || u >= 128) << u;
        EXPECT_EQ(CVorLanguage::isVisibleChar(c), (u >= 33 && u <= 126) || u >= 128) << u;
        EXPECT_EQ(CVorLanguage::isSpaceTabChar(c), u == ' ' || u == '\t') << u;
        EXPECT_EQ(CVorLanguage::isBlankChar(c), u == ' ' || u == '\t' || u == '\r') << u;
    }
}

TEST_F(LexicalTest, CompareHonoursTheCaseSetting)
{
    // With case on, the first n bytes must match exactly; a difference after n does not count.
    ctx.grammar.cCaseSensitive = 1;
    EXPECT_TRUE(ctx.cmpStr("while", "while", 5));
    EXPECT_FALSE(ctx.cmpStr("while", "WHILE", 5));
    EXPECT_TRUE(ctx.cmpStr("whilex", "whiley", 5)) << "only n bytes count";

    // With case off, only the first argument is folded up. Lower-case code matches an upper-case
    // pattern, a lower-case pattern never matches, and '_' never stands for '-'.
    ctx.grammar.cCaseSensitive = 0;
    EXPECT_TRUE(ctx.cmpStr("while", "WHILE", 5)) << "code in lower case matches an upper-case pattern";
    EXPECT_TRUE(ctx.cmpStr("WhIlE", "WHILE", 5));
    EXPECT_FALSE(ctx.cmpStr("WHILE", "while", 5)) << "the pattern is not folded";
    EXPECT_FALSE(ctx.cmpStr("a_b", "A-B", 3));
    // Without case, every one of the n bytes is compared, even past a zero.
    EXPECT_FALSE(ctx.cmpStr("a\0b", "A\0c", 3));
}

TEST_F(LexicalTest, Keywords)
{
    const char* keywords[] = {"__\\b__", "__\\t__", "__\\n__", "__BLANK__", "__ANY__", "__VALUE__"};
    for (const char* k : keywords)
        EXPECT_TRUE(ctx.isKeyword(k, static_cast<unsigned>(std::strlen(k)))) << k;
    // Texts that merely start with or extend a keyword are refused.
    EXPECT_FALSE(ctx.isKeyword("__ANYX__", 8));
    EXPECT_FALSE(ctx.isKeyword("__ANY___", 8));
    EXPECT_FALSE(ctx.isKeyword("__IF__", 6));
}

TEST_F(LexicalTest, LookUpsSearchTheirOwnListByExactName)
{
    // Both names sit in one buffer: __NAME__ at offset 0 and __NAMEX__ at 9, past the blank. Each
    // node is zeroed first, so it carries no stale links.
    char* p = setText("__NAME__ __NAMEX__");
    stStr* pStr = ctx.getStrNode();
    std::memset(static_cast<void*>(pStr), 0, sizeof(*pStr));
    pStr->pName = p;
    pStr->iNameLen = 8;
    ctx.grammar.pStrList = pStr;
    stString* pGroup = ctx.getStringNode();
    std::memset(static_cast<void*>(pGroup), 0, sizeof(*pGroup));
    pGroup->pText = p + 9;
    pGroup->iLen = 9;
    ctx.grammar.pAttrGroupList = pGroup;

    // Both the length and the bytes must match; a shorter prefix fails.
    EXPECT_EQ(ctx.findStrName("__NAME__", 8), pStr);
    EXPECT_EQ(ctx.findStrName("__NAME_", 7), nullptr);
    EXPECT_EQ(ctx.findStrName("__name__", 8), nullptr) << "names are case-sensitive";
    EXPECT_EQ(ctx.findTreeName("__NAME__", 8), nullptr) << "each look-up its own list";
    EXPECT_EQ(ctx.findLineName("__NAME__", 8), nullptr);
    EXPECT_EQ(ctx.findAttrGroupName("__NAMEX__", 9), pGroup);
    // The case setting leaves name look-ups exact.
    ctx.grammar.cCaseSensitive = 0;
    EXPECT_EQ(ctx.findStrName("__name__", 8), nullptr) << "whatever the case setting";
}
