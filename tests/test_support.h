// Shared fixture of the unit tests: a prepared context, syntax text held in
// a buffer that ends with four zero bytes like a loaded file, and capture of
// what the context prints.
#ifndef VORL_TEST_SUPPORT_H
#define VORL_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vorl_language.h"

class VorlTest : public ::testing::Test {
protected:
    CVorLanguage ctx;
    std::vector<char> text;

    void SetUp() override { ctx.initStart(); }
    void TearDown() override { ctx.initEnd(); }

    // A fresh context for the next case of a table.
    void restart()
    {
        TearDown();
        SetUp();
    }

    // Puts the text into a buffer with four zero bytes after it and sets the
    // cursor and line start at its first character, line 1.
    char* setText(const std::string& s)
    {
        text.assign(s.begin(), s.end());
        text.insert(text.end(), 4, '\0');
        ctx.pCur = ctx.pLineStart = text.data();
        ctx.iLineNo = 1;
        return text.data();
    }

    // Puts a definition into the text as the top level hands it to an object
    // reader: sHeader on line 1 with the name (iNameLen characters at
    // iNameAt) as the token, the cursor at the start of sBody on line 2.
    char* setBody(const std::string& sHeader, unsigned iNameAt, unsigned iNameLen, const std::string& sBody)
    {
        char* p = setText(sHeader + sBody);
        ctx.pToken = p + iNameAt;
        ctx.iTokenLen = iNameLen;
        ctx.pCur = ctx.pLineStart = p + sHeader.size();
        ctx.iLineNo = 2;
        return p;
    }

    // Runs the whole top level over the text; returns what was printed and
    // stores the result in ok.
    std::string readSyntax(const std::string& s, bool& ok)
    {
        setText(s);
        ::testing::internal::CaptureStdout();
        ok = ctx.makeSynTree();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    // Starts capturing standard output; finish with captured().
    void capture() { ::testing::internal::CaptureStdout(); }
    std::string captured()
    {
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    static std::string str(const char* p, unsigned n) { return std::string(p, n); }
};

// The syntax diagnostic the context prints for a fault on line iLine, with
// the excerpt sExcerpt of that line.
inline std::string synErr(unsigned iLine, const std::string& sExcerpt, const std::string& sMessage)
{
    return "!!! Syntax file ERROR !!!\n|1| Line " + std::to_string(iLine) + " : \"" + sExcerpt + "\"<<<\n|2| " +
           sMessage + "\n";
}

#endif
