// The top level of the syntax file: settings, comments, object headers and
// the hand-over to the object readers.
#include "test_support.h"

namespace {

std::string synErr(unsigned iLine, const std::string& sExcerpt, const std::string& sMessage)
{
    return "!!! Syntax file ERROR !!!\n|1| Line " + std::to_string(iLine) + " : \"" + sExcerpt + "\"<<<\n|2| " +
           sMessage + "\n";
}

struct HeaderCase {
    const char* szText;
    unsigned    iLine;
    const char* szExcerpt;
    const char* szMessage;
};

class MakeSynTreeTest : public VorlTest {};

TEST_F(MakeSynTreeTest, HeaderDiagnosticsShowWhereTheHeaderWentWrong)
{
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
    for (const HeaderCase& c : cases) {
        bool ok = true;
        std::string sOut = readSyntax(c.szText, ok);
        EXPECT_FALSE(ok) << c.szText;
        EXPECT_EQ(synErr(c.iLine, c.szExcerpt, c.szMessage), sOut) << c.szText;
        TearDown();
        SetUp();
    }
}

TEST_F(MakeSynTreeTest, NameOfOver128CharactersIsTooLong)
{
    std::string sName = "__" + std::string(125, 'A') + "__";
    bool ok = true;
    std::string sOut = readSyntax("__DEF_STR__ " + sName + "\n", ok);
    EXPECT_FALSE(ok);
    // A line longer than 110 bytes shows its last 110, ending with the
    // character under the cursor: the line feed after the name.
    EXPECT_EQ(synErr(1, std::string(107, 'A') + "__\n", "The name is too long !"), sOut);
}

}  // namespace
