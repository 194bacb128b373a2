// STR objects: the records a definition leaves and where the reader stops.
#include "test_support.h"

#include <vector>

namespace {

class StrObjectTest : public VorlTest {
protected:
    // The words of the [NO] line in list order.
    static std::vector<std::string> noWords(const stStr* pStr)
    {
        std::vector<std::string> v;
        for (const stString* p = pStr->pNoWords; p; p = p->pNext)
            v.push_back(str(p->pText, p->iLen));
        return v;
    }

    // The ASCII characters a level allows, in code order.
    static std::string allowed(const stStrLevel* pLevel)
    {
        std::string s;
        // Only the first 128 entries are read; whether non-ASCII bytes are allowed is checked
        // through bNonAscii.
        for (int c = 0; c < 128; c++)
            if (pLevel->cChars[c])
                s += static_cast<char>(c);
        return s;
    }

    // Calls the reader as the top level does: name token set, cursor at the
    // first character of the body.
    bool readBody(const std::string& sBody, std::string& sOut)
    {
        setBody("__S__\n", 0, 5, sBody);
        capture();
        // Output is captured around the call so diagnostics come back in sOut rather than on the
        // console.
        bool ok = ctx.createNewStr();
        sOut = captured();
        return ok;
    }
};

TEST_F(StrObjectTest, IdentifierDefinitionGivesItsRuns)
{
    bool ok = false;
    std::string sOut = readSyntax("__DEF_STR__ __IDENT__\n"
                                  "__//__ a name\n"
                                  "<1,32>\n"
                                  "__/*__ runs\n __*/__\n"
                                  "[1,1]cab_\n"
                                  "[0,31]ab_09??\n"
                                  "[NO] IF ELSE\tWHILE \n",
                                  ok);
    ASSERT_TRUE(ok) << sOut;
    const stStr* pStr = ctx.grammar.pStrList;
    ASSERT_NE(nullptr, pStr);
    EXPECT_EQ("__IDENT__", str(pStr->pName, pStr->iNameLen));
    EXPECT_EQ(1u, pStr->iMinLen);
    EXPECT_EQ(32u, pStr->iMaxLen);
    const stStrLevel* pFirst = pStr->pLevels;
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(1u, pFirst->iMin);
    EXPECT_EQ(1u, pFirst->iMax);
    // Allowed characters come in code order, so '_' (95) sorts before 'a'.
    EXPECT_EQ("_abc", allowed(pFirst));
    EXPECT_EQ(0, pFirst->bNonAscii);
    const stStrLevel* pSecond = pFirst->pNext;
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ(0u, pSecond->iMin);
    EXPECT_EQ(31u, pSecond->iMax);
    EXPECT_EQ("09_ab", allowed(pSecond));
    EXPECT_EQ(1, pSecond->bNonAscii);
    EXPECT_EQ(nullptr, pSecond->pNext);
    // The [NO] words are listed newest first: IF ELSE WHILE on the line gives WHILE, ELSE, IF.
    EXPECT_EQ((std::vector<std::string>{"WHILE", "ELSE", "IF"}), noWords(pStr));
}

TEST_F(StrObjectTest, QuestionMarksAndRepeatedCharacters)
{
    struct SetCase {
        const char* szSet;
        const char* szAllowed;
        uint8_t     bNonAscii;
    };
    const SetCase cases[] = {
        {"??", "", 1},
        {"???", "?", 1},
        {"?", "?", 0},
        {"a?b", "?ab", 0},
        {"????", "", 1},
        {"aab\x01", "\x01" "ab", 0},
    };
    for (const SetCase& c : cases) {
        std::string sOut;
        ASSERT_TRUE(readBody("<1,8>\n[1,8]" + std::string(c.szSet) + "\n", sOut)) << c.szSet << sOut;
        const stStrLevel* pLevel = ctx.grammar.pStrList->pLevels;
        EXPECT_EQ(c.szAllowed, allowed(pLevel)) << c.szSet;
        EXPECT_EQ(c.bNonAscii, pLevel->bNonAscii) << c.szSet;
        restart();
    }
}

TEST_F(StrObjectTest, NoLineForms)
{
    // [NO] may touch its first word; whitespace alone, carriage return included, leaves no words;
    // commas and quotes belong to the words, which split on whitespace only.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"[NO]IF\n", {"IF"}},
        {"[NO]\n", {}},
        {"[NO] \t\r\n", {}},
        {"[NO] a,b \"c\"", {"\"c\"", "a,b"}},
    };
    for (const auto& c : cases) {
        std::string sOut;
        ASSERT_TRUE(readBody("<1,8>\n[1,8]a\n" + std::string(c.first), sOut)) << c.first << sOut;
        EXPECT_EQ(c.second, noWords(ctx.grammar.pStrList)) << c.first;
        restart();
    }
}

// The reader rests on the line end of its last line, already counted, or on
// the zero byte that ends the text.
TEST_F(StrObjectTest, ReaderRestsOnTheLastCharacterItConsumed)
{
    std::string sOut;
    ASSERT_TRUE(readBody("<1,8>\n[1,8]a\n__DEF_FUZZY__ N\n", sOut)) << sOut;
    EXPECT_EQ('\n', *ctx.pCur);
    EXPECT_EQ('_', ctx.pCur[1]);
    EXPECT_EQ(4u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur + 1, ctx.pLineStart);

    // The [NO] line adds one more line, so the same kind of stop shows a count of 5.
    ASSERT_TRUE(readBody("<1,8>\n[1,8]a\n[NO] x\n__DEF_FUZZY__ N\n", sOut)) << sOut;
    EXPECT_EQ('\n', *ctx.pCur);
    EXPECT_EQ('_', ctx.pCur[1]);
    EXPECT_EQ(5u, ctx.iLineNo);
    EXPECT_EQ(ctx.pCur + 1, ctx.pLineStart);

    // Without a closing line feed, with or without a [NO] line, the reader stops at the same place
    // near the end of the buffer.
    ASSERT_TRUE(readBody("<1,8>\n[1,8]a \r", sOut)) << sOut;
    EXPECT_EQ(text.data() + text.size() - 4, ctx.pCur);

    ASSERT_TRUE(readBody("<1,8>\n[1,8]a\n[NO] x", sOut)) << sOut;
    EXPECT_EQ(text.data() + text.size() - 4, ctx.pCur);
}

TEST_F(StrObjectTest, NumbersAllowLeadingZerosAndSevenDigits)
{
    std::string sOut;
    // Leading zeros are read as plain digits, and seven digits are accepted, up to 9999999.
    ASSERT_TRUE(readBody("<007,9999999>\n[0000000,0000002]a\n[2,2]b\n", sOut)) << sOut;
    const stStr* pStr = ctx.grammar.pStrList;
    EXPECT_EQ(7u, pStr->iMinLen);
    EXPECT_EQ(9999999u, pStr->iMaxLen);
    EXPECT_EQ(0u, pStr->pLevels->iMin);
    EXPECT_EQ(2u, pStr->pLevels->iMax);
    ASSERT_NE(nullptr, pStr->pLevels->pNext);
    EXPECT_EQ(2u, pStr->pLevels->pNext->iMin);
}

TEST_F(StrObjectTest, ObjectsAreListedNewestFirstAndOnlyWhenComplete)
{
    bool ok = false;
    // The third object's [2,1] level has a left number above the right one, so loading fails
    // there.
    std::string sOut = readSyntax("__DEF_STR__ __A__\n<1,2>\n[1,2]a\n"
                                  "__DEF_STR__ __B__\n<1,2>\n[1,2]b\n"
                                  "__DEF_STR__ __C__\n<1,2>\n[1,2]c\n[2,1]c\n",
                                  ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos, sOut.find("|2| Can not be : left number > right number !\n")) << sOut;
    ASSERT_NE(nullptr, ctx.grammar.pStrList);
    // __A__ and __B__ were complete and stay listed, newest first; __C__ is never added, so a
    // lookup by its name finds nothing.
    EXPECT_EQ("__B__", str(ctx.grammar.pStrList->pName, ctx.grammar.pStrList->iNameLen));
    ASSERT_NE(nullptr, ctx.grammar.pStrList->pNext);
    EXPECT_EQ("__A__", str(ctx.grammar.pStrList->pNext->pName, ctx.grammar.pStrList->pNext->iNameLen));
    EXPECT_EQ(nullptr, ctx.grammar.pStrList->pNext->pNext);
    EXPECT_EQ(nullptr, ctx.findStrName("__C__", 5));
}

}  // namespace
