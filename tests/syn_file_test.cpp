// Diagnostics, the syntax-file path, file sizes and loading.
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

using DiagnosticTest = VorlTest;

TEST_F(DiagnosticTest, ShowsLineNumberAndTheLineReadSoFar)
{
    char* p = setText("abcdefghij");
    ctx.iLineNo = 12;
    ctx.pCur = p + 5;
    capture();
    EXPECT_FALSE(ctx.retErrInfo("Bad thing !"));
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 12 : \"abcde\"<<<\n|2| Bad thing !\n");
    EXPECT_EQ(ctx.pCur, p + 5);
    EXPECT_EQ(ctx.pLineStart, p);
}

TEST_F(DiagnosticTest, CodeFileFormatsBeginWithAnEmptyLine)
{
    char* p = setText("xy");
    ctx.pCur = p + 1;
    capture();
    EXPECT_FALSE(ctx.retErrInfo4CodeFile("E"));
    EXPECT_FALSE(ctx.retWarnInfo4CodeFile("W"));
    EXPECT_EQ(captured(),
              "\n!!! Code file ERROR !!!\n|1| Line 1 : \"x\"<<<\n|2| E\n"
              "\n!!! Code file WARNING !!!\n|1| Line 1 : \"x\"<<<\n|2| W\n");
    EXPECT_EQ(ctx.pLineStart, p) << "a warning leaves the line start where it was";
}

TEST_F(DiagnosticTest, LongLinesShowTheLast110BytesEndingUnderTheCursor)
{
    std::string line;
    for (int i = 0; i < 400; i++)
        line += static_cast<char>('a' + i % 26);
    char* p = setText(line);

    ctx.pCur = p + 300;
    capture();
    ctx.retErrInfo("M");
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 1 : \"" + line.substr(191, 110) + "\"<<<\n|2| M\n");

    ctx.pCur = p + 110;  // exactly 110 bytes read: shown whole, cursor byte not
    capture();
    ctx.retErrInfo("M");
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 1 : \"" + line.substr(0, 110) + "\"<<<\n|2| M\n");

    ctx.pCur = p + 111;
    capture();
    ctx.retErrInfo("M");
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 1 : \"" + line.substr(2, 110) + "\"<<<\n|2| M\n");
}

TEST_F(DiagnosticTest, CutExcerptAtTheEndOfTheTextLeavesOutTheZeroByte)
{
    std::string line(200, '-');
    char* p = setText(line);
    ctx.pCur = p + 200;
    capture();
    ctx.retErrInfo("M");
    EXPECT_EQ(captured(), "!!! Syntax file ERROR !!!\n|1| Line 1 : \"" + line.substr(91, 109) + "\"<<<\n|2| M\n");
}

TEST_F(DiagnosticTest, DebugPrint)
{
    capture();
    ctx.printStrForDebug("name", "abcdef", 3);
    ctx.printStrForDebug("none", nullptr, 3);
    EXPECT_EQ(captured(), "name : abc\nnone : \n");
}

// A temporary VORL_HOME with an etc directory, removed afterwards.
class LoadingTest : public VorlTest {
protected:
    fs::path home;
    std::string savedHome;
    bool hadHome = false;

    void SetUp() override
    {
        VorlTest::SetUp();
        const char* h = std::getenv("VORL_HOME");
        hadHome = h != nullptr;
        if (h)
            savedHome = h;
        home = fs::temp_directory_path() / ("vorl_loading_" + std::to_string(::getpid()));
        fs::create_directories(home / "etc");
        ::setenv("VORL_HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        VorlTest::TearDown();
        fs::remove_all(home);
        if (hadHome)
            ::setenv("VORL_HOME", savedHome.c_str(), 1);
        else
            ::unsetenv("VORL_HOME");
    }
    std::string load(const char* szName, bool& ok)
    {
        capture();
        ok = ctx.readSynFile(szName);
        return captured();
    }
};

TEST_F(LoadingTest, SizeLimitIsOneByteBelow53687091)
{
    // Sparse files: no disk is spent on the zeros.
    fs::path big = home / "etc" / "big.syn";
    fs::path ok = home / "etc" / "ok.syn";
    { std::ofstream(big.string()); std::ofstream(ok.string()); }
    fs::resize_file(big, 53687091);
    fs::resize_file(ok, 53687090);
    EXPECT_EQ(ctx.getFileSize(big.c_str()), 53687091u);

    bool bOk = true;
    EXPECT_EQ(load("big.syn", bOk), "The file " + big.string() + " is too large !\n");
    EXPECT_FALSE(bOk);
    // One byte less is not too large: the file is read, and only then
    // refused, for the zero bytes it is made of.
    EXPECT_EQ(load("ok.syn", bOk), "!!! Syntax file ERROR !!!\n|1| Line 1 : \"\"<<<\n"
                                   "|2| Error : A zero byte cannot stand in a syntax file !\n");
    EXPECT_FALSE(bOk);
    EXPECT_EQ(ctx.iLineNo, 1u);
}

TEST_F(LoadingTest, FileSizeOfMissingFileIsZero)
{
    EXPECT_EQ(ctx.getFileSize((home / "nothing").c_str()), 0u);
}

TEST_F(LoadingTest, PathThatDoesNotFitIsRefusedNotCut)
{
    // With a home of 1000 characters, "/etc/" and a name of 20 characters
    // the path needs 1025 bytes; cut at 1023 it would name another file.
    std::string longName(20, 'n');
    fs::path longHome = home / std::string(1000 - home.string().size() - 1, 'h');
    ASSERT_EQ(longHome.string().size(), 1000u);
    ::setenv("VORL_HOME", longHome.c_str(), 1);
    bool bOk = true;
    std::string out = load(longName.c_str(), bOk);
    EXPECT_FALSE(bOk);
    EXPECT_NE(out.find("is longer than 1023 characters !"), std::string::npos) << out;

    std::string fitting(1023 - 1000 - 5, 'n');  // exactly 1023 characters
    out = load(fitting.c_str(), bOk);
    // The path is tried as it is: a directory name that long is refused by
    // the system, which the message says.
    EXPECT_EQ(out, "The file " + longHome.string() + "/etc/" + fitting + " cannot be read : File name too long !\n");
}

TEST_F(LoadingTest, DirectoryInPlaceOfTheFileIsNotRead)
{
    fs::create_directories(home / "etc" / "dir.syn");
    bool bOk = true;
    std::string out = load("dir.syn", bOk);
    EXPECT_FALSE(bOk);
    EXPECT_FALSE(out.empty());
}
