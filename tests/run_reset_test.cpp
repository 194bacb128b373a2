// One context, loaded once, runs a code file, is reset, and runs it again:
// the second run prints and writes what the first one did, in every run
// type, for every golden case that has a code file and for the shipped
// grammars on their examples. After each reset the run's pools hold nothing
// but the run's starting nodes, and the grammar's pools are as loading left
// them. (The sanitizer build also checks that a reset leaks nothing.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "grammar_runs.h"
#include "vorl_language.h"

namespace fs = std::filesystem;

namespace {

// Nodes of a pool that are not on its free list.
template <class T>
long inUse(const stNodePool<T>& p)
{
    long iTotal = 0;
    for (const stPoolChunk* c = p.pNewest; c; c = c->pPrev)
        iTotal += c->pPrev ? p.iGrowCount : p.iInitCount;
    for (T* f = p.pFree; f; f = CVorLanguage::poolLink(f))
        iTotal--;
    return iTotal;
}

struct Outcome {
    bool bOk = false;
    std::string sPrinted;
    std::string sWritten;
    bool operator==(const Outcome& o) const
    {
        return bOk == o.bOk && sPrinted == o.sPrinted && sWritten == o.sWritten;
    }
};

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RunResetTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vorl_reset_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ::setenv("VORL_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(CVorLanguage& c, char cType, const std::string& sCode)
    {
        fs::path out = dir / "out.vorl";
        fs::remove(out);
        Outcome o;
        ::testing::internal::CaptureStdout();
        o.bOk = c.compileCodeFile(cType, sCode.c_str(), out.c_str());
        std::fflush(stdout);
        o.sPrinted = ::testing::internal::GetCapturedStdout();
        o.sWritten = fs::exists(out) ? readFile(out) : "(none)";
        return o;
    }
};

}  // namespace

TEST_F(RunResetTest, EveryRunAfterAResetIsAFreshRunAgain)
{
    std::vector<GrammarRun> all = grammarRuns();
    ASSERT_GT(all.size(), 20u);
    unsigned iCompared = 0;
    for (const GrammarRun& r : all) {
        // One context for every run of this case, reset after each.
        CVorLanguage shared;
        shared.initStart();
        ::testing::internal::CaptureStdout();
        bool bLoaded = shared.readSynFile(r.sSyntax.c_str());
        ::testing::internal::GetCapturedStdout();
        if (!bLoaded) {
            shared.initEnd();
            continue;
        }
        long iGrammarStrings = inUse(shared.grammar.stringPool);
        long iGrammarPaths = inUse(shared.grammar.pathPool);
        long iStartStrings = inUse(shared.stringPool);
        for (char cType : {'C', 'T', 'R', 'F', 'T', 'C'}) {
            CVorLanguage fresh;
            fresh.initStart();
            ::testing::internal::CaptureStdout();
            bool bFresh = fresh.readSynFile(r.sSyntax.c_str());
            ::testing::internal::GetCapturedStdout();
            ASSERT_TRUE(bFresh);
            Outcome want = run(fresh, cType, r.sCode);
            fresh.initEnd();

            Outcome got = run(shared, cType, r.sCode);
            EXPECT_TRUE(want == got) << cType << " " << r.sSyntax << " on " << r.sCode << "\nfresh:\n"
                                     << want.sPrinted << want.sWritten << "\nafter a reset:\n"
                                     << got.sPrinted << got.sWritten;
            iCompared++;
            ASSERT_TRUE(shared.reset());
            // Nothing of the run is left in its pools but the starting nodes,
            // and the grammar's pools are as loading left them.
            EXPECT_EQ(inUse(shared.stringPool), iStartStrings) << cType << " " << r.sCode;
            EXPECT_EQ(inUse(shared.pathPool), 0) << cType << " " << r.sCode;
            EXPECT_EQ(inUse(shared.compileInfoPool), 0) << cType << " " << r.sCode;
            EXPECT_EQ(inUse(shared.grammar.stringPool), iGrammarStrings) << cType << " " << r.sCode;
            EXPECT_EQ(inUse(shared.grammar.pathPool), iGrammarPaths) << cType << " " << r.sCode;
        }
        shared.initEnd();
    }
    EXPECT_GT(iCompared, 200u);
}
