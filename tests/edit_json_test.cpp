// The JSON line of an edit: control characters escaped, valid UTF-8 kept,
// every other byte shown as U+FFFD with the exact bytes in base64 beside.
#include "vorl_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string jsonOf(const std::string& sReplacement, const std::string& sTree = "__T__")
{
    CVorRun::stEdit e = {sTree.data(), static_cast<uint32_t>(sTree.size()), 2, 3, 10, 12,
                         sReplacement.data(), static_cast<uint32_t>(sReplacement.size())};
    FILE* f = std::tmpfile();
    EXPECT_TRUE(writeEditJson(f, e));
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

std::string line(const std::string& sReplacementField)
{
    return "{\"end_byte\":12,\"first_line\":2,\"last_line\":3," + sReplacementField +
           ",\"start_byte\":10,\"tree\":\"__T__\"}\n";
}

}  // namespace

TEST(EditJsonTest, StringsAreEscapedOrGivenInBase64)
{
    struct Case {
        std::string sIn;
        std::string sField;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"a\"b\\c", "\"replacement\":\"a\\\"b\\\\c\""},
        {"x\ny\r\tz\x01", "\"replacement\":\"x\\ny\\r\\tz\\u0001\""},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"replacement\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
        {"\xE9", "\"replacement\":\"" + fffd + "\",\"replacement_bytes\":\"6Q==\""},
        // An overlong form, a surrogate, a code point past U+10FFFF and a
        // sequence cut short are no UTF-8 either.
        {"\xC0\x80", "\"replacement\":\"" + fffd + fffd + "\",\"replacement_bytes\":\"wIA=\""},
        {"\xED\xA0\x80", "\"replacement\":\"" + fffd + fffd + fffd + "\",\"replacement_bytes\":\"7aCA\""},
        {"\xF4\x90\x80\x80", "\"replacement\":\"" + fffd + fffd + fffd + fffd + "\",\"replacement_bytes\":\"9JCAgA==\""},
        {"ab\xE2\x82", "\"replacement\":\"ab" + fffd + fffd + "\",\"replacement_bytes\":\"YWLigg==\""},
        {"", "\"replacement\":\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonOf(c.sIn), line(c.sField)) << c.sIn;
}

TEST(EditJsonTest, TreeNameGetsBytesFieldToo)
{
    std::string s = jsonOf("y", "__N\xE9__");
    EXPECT_NE(s.find("\"tree\":\"__N\xEF\xBF\xBD__\",\"tree_bytes\":\"X19O6V9f\"}"), std::string::npos) << s;
}
