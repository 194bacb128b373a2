// Loading the code file: size limits and the run type's effect on fuzzy
// matching.
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

class CodeFileTest : public VorlTest {
protected:
    // Named after the process id so that test processes running at once do not share files.
    fs::path dir;

    void SetUp() override
    {
        VorlTest::SetUp();
        dir = fs::temp_directory_path() / ("vorl_code_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        VorlTest::TearDown();
        fs::remove_all(dir);
    }
    // Creates the file empty and resizes it, so large sizes need no written content.
    fs::path sparseFile(const char* szName, uintmax_t iSize)
    {
        fs::path p = dir / szName;
        std::ofstream(p.string()).close();
        fs::resize_file(p, iSize);
        return p;
    }
};

// A file that is not there, or cannot be opened, is not called empty: the
// message says which it is.
TEST_F(CodeFileTest, MissingAndUnreadableFilesSayWhy)
{
    // A regular file; used as a directory below, opening a path inside it fails with Not a
    // directory.
    fs::path empty = dir / "empty.code";
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {(dir / "missing.code").string(), " does not exist !\n"},
        {(empty / "x.code").string(), " cannot be read : Not a directory !\n"},
        {empty.string(), " is empty !\n"},
    };
    for (const Case& k : cases) {
        restart();
        // Made before every case so that the empty-file case finds it.
        sparseFile("empty.code", 0);
        capture();
        EXPECT_FALSE(ctx.compileCodeFile('C', k.path.c_str(), (dir / "out.vorl").c_str()));
        EXPECT_EQ(captured(), "The file " + k.path + k.message);
    }
}

TEST_F(CodeFileTest, SizeLimitAndEmptyFiles)
{
    struct Case {
        uintmax_t iSize;
        bool bOk;
        const char* szMessage;
    } cases[] = {
        {0, false, " is empty !\n"},
        {53687091, false, " is too large !\n"},
        {53687090, true, ""},
    };
    for (const Case& k : cases) {
        restart();
        fs::path p = sparseFile("x.code", k.iSize);
        capture();
        bool bOk = ctx.compileCodeFile('C', p.c_str(), (dir / "out.vorl").c_str());
        std::string out = captured();
        EXPECT_EQ(bOk, k.bOk) << k.iSize;
        if (*k.szMessage)
            EXPECT_EQ(out, "The file " + p.string() + k.szMessage) << k.iSize;
        else
            EXPECT_EQ(ctx.iCodeFileSize, k.iSize);
    }
}

TEST_F(CodeFileTest, ReplaceAndFindForceFuzzyMatching)
{
    // Runs R and F set the run's fuzzy flag to 1 whatever the grammar says; C and T keep the
    // grammar's 0.
    const char runs[] = {'C', 'T', 'R', 'F'};
    const char fuzzy[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        restart();
        // Fuzzy matching is off in the grammar, so a 1 in cRunFuzzy can only come from the run
        // type.
        ctx.grammar.cFuzzy = 0;
        fs::path p = dir / "a.code";
        std::ofstream(p.string()) << "x\n";
        ctx.compileCodeFile(runs[i], p.c_str(), (dir / "out.vorl").c_str());
        EXPECT_EQ(ctx.cRunType, runs[i]);
        EXPECT_EQ(ctx.cRunFuzzy, fuzzy[i]) << runs[i];
        EXPECT_EQ(ctx.grammar.cFuzzy, 0) << "the grammar's setting stays as loaded, " << runs[i];
    }
}
