// The library's runs over text in memory give what vorl gives for the same
// code in a file: the same output and messages in C, T and R, and in F the
// same matches, whose offsets point at the found code in the text as given
// (CR LF included). Also: loading from text, a second load, a syntax error
// going to the chosen stream, and a run of a grammar that did not load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "grammar_runs.h"
#include "vorl.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stream in memory for the messages of a run.
struct MemStream {
    char* pBuf = nullptr;
    size_t iLen = 0;
    FILE* pFile = open_memstream(&pBuf, &iLen);
    // What was written since the last take; the stream stays the same.
    std::string take()
    {
        std::fflush(pFile);
        std::string s(pBuf, iLen);
        std::fseek(pFile, 0, SEEK_SET);
        return s;
    }
    ~MemStream()
    {
        std::fclose(pFile);
        std::free(pBuf);
    }
};

// What vorl prints and writes for the code file: a fresh context.
struct FileRun {
    bool bOk = false;
    std::string sPrinted, sWritten;
};

FileRun runFile(const GrammarRun& r, char cType, const fs::path& out)
{
    FileRun f;
    fs::remove(out);
    CVorLanguage c;
    MemStream msgs;
    c.pMsgSink = msgs.pFile;
    c.initStart();
    f.bOk = c.readSynPath(r.sSyntax.c_str()) && c.compileCodeFile(cType, r.sCode.c_str(), out.c_str()) &&
            !c.cAllocFailed;
    c.initEnd();
    f.sPrinted = msgs.take();
    f.sWritten = fs::exists(out) ? readFile(out) : "";
    return f;
}

std::string withLineFeeds(const std::string& s)
{
    std::string o;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\r') {
            o += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n')
                i++;
        } else {
            o += s[i];
        }
    }
    return o;
}

// F's report of one match, made from what find returned: the found code
// is the text at the offsets. A match that ends the text may or may not
// have taken in the line feed that a text without one at its end gets;
// F shows it, the offsets cannot (bAddedLf says which report is made).
std::string reportOf(const vorl::Match& m, const std::string& sText, bool bAddedLf)
{
    std::string sCode = withLineFeeds(sText.substr(m.iBegin, m.iEnd - m.iBegin));
    if (bAddedLf)
        sCode += '\n';
    return "\n--------------------------------------------------------------------\n### Found code by : " + m.sTree +
           " | Lines : " + std::to_string(m.iFirstLine) + " ~ " + std::to_string(m.iLastLine) +
           " :\n--------------------------------------------------------------------\n" + sCode + "\n";
}

bool mayHaveAddedLf(const vorl::Match& m, const std::string& sText)
{
    return m.iEnd == sText.size() && sText.back() != '\n' && sText.back() != '\r';
}

// What vorl -F printed, the reports of the matches find returned taken
// out, each where it stands: the messages that are left. A report that
// is not there is left in, so that the comparison fails.
std::string withoutReports(const std::string& sPrinted, const std::vector<vorl::Match>& found,
                           const std::string& sText)
{
    std::string sRest;
    size_t iPos = 0;
    for (const vorl::Match& m : found) {
        std::string sReport = reportOf(m, sText, false);
        size_t k = sPrinted.find(sReport, iPos);
        if (mayHaveAddedLf(m, sText) && k + sReport.size() != sPrinted.size()) {
            sReport = reportOf(m, sText, true);
            k = sPrinted.find(sReport, iPos);
        }
        if (k == std::string::npos)
            return sPrinted + "(missing report)" + sReport;
        sRest += sPrinted.substr(iPos, k - iPos);
        iPos = k + sReport.size();
    }
    return sRest + sPrinted.substr(iPos);
}

}  // namespace

TEST(LibraryApiTest, RunsOverTextGiveWhatRunsOverFilesGive)
{
    fs::path dir = fs::temp_directory_path() / ("vorl_api_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    unsigned iCompared = 0, iFound = 0;
    for (const GrammarRun& r : grammarRuns()) {
        MemStream msgs;
        vorl::Grammar grammar;
        if (!grammar.loadFile(r.sSyntax.c_str(), msgs.pFile))
            continue;
        msgs.take();
        std::string sCode = readFile(r.sCode);
        // A code file cut at a zero byte is written back whole by R only
        // through the file's own bytes; the text is the same bytes here.
        vorl::Run run(grammar, msgs.pFile);
        for (char cType : {'C', 'T', 'R', 'F'}) {
            FileRun want = runFile(r, cType, dir / "out.vorl");
            bool bOk = false;
            std::string sOut;
            std::vector<vorl::Match> found;
            if (cType == 'C')
                bOk = run.list(sCode, sOut);
            else if (cType == 'T')
                bOk = run.translate(sCode, sOut);
            else if (cType == 'R')
                bOk = run.replace(sCode, sOut);
            else
                bOk = run.find(sCode, found);
            std::string sPrinted = msgs.take();
            if (cType == 'F') {
                want.sPrinted = withoutReports(want.sPrinted, found, sCode);
                iFound += found.size();
            }
            EXPECT_EQ(want.bOk, bOk) << cType << " " << r.sSyntax << " on " << r.sCode;
            EXPECT_EQ(want.sPrinted, sPrinted) << cType << " " << r.sSyntax << " on " << r.sCode;
            EXPECT_EQ(want.sWritten, sOut) << cType << " " << r.sSyntax << " on " << r.sCode;
            iCompared++;
        }
    }
    fs::remove_all(dir);
    EXPECT_GT(iCompared, 200u);
    EXPECT_GT(iFound, 50u);
}

TEST(LibraryApiTest, GrammarFromTextAndItsMessages)
{
    MemStream msgs;
    vorl::Grammar grammar;
    // A translation line without its other name: loading fails, the
    // message goes to the chosen stream and not to standard output.
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(grammar.loadText("__DEF_PATH__ __P__\n1 | hello\n-----\n1 | bye\n", msgs.pFile));
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    std::string sMsg = msgs.take();
    EXPECT_NE(std::string::npos, sMsg.find("!!! Syntax file ERROR !!!")) << sMsg;
    EXPECT_NE(std::string::npos, sMsg.find("Miss ':' here !")) << sMsg;
    EXPECT_FALSE(grammar.isLoaded());
    // A failed load leaves room for another.
    ASSERT_TRUE(grammar.loadText("__DEF_PATH__ __P__\n1 :w | hello\n-----\n1 :w | bye\n", msgs.pFile)) << msgs.take();
    EXPECT_FALSE(grammar.loadText("__DEF_PATH__ __Q__\n1 :w | x\n", msgs.pFile));
    EXPECT_EQ("The grammar is loaded already !\n", msgs.take());

    vorl::Run run(grammar, msgs.pFile);
    std::string sOut;
    ASSERT_TRUE(run.replace("hello world\r\nhello", sOut));
    EXPECT_EQ("bye world\r\nbye", sOut);
    std::vector<vorl::Match> found;
    ASSERT_TRUE(run.find("say\r\n  hello", found));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("__P__", found[0].sTree);
    EXPECT_EQ(2u, found[0].iFirstLine);
    EXPECT_EQ(2u, found[0].iLastLine);
    EXPECT_EQ(7u, found[0].iBegin);
    EXPECT_EQ(12u, found[0].iEnd);
    // An empty text has nothing to find.
    found.clear();
    EXPECT_TRUE(run.find("", found));
    EXPECT_TRUE(found.empty());
}

// The edits of replace: offsets in the text as given (CR LF counts two
// bytes), only those that change a byte, and the same run again after.
TEST(LibraryApiTest, EditsAreWhatReplaceApplies)
{
    MemStream msgs;
    vorl::Grammar grammar;
    ASSERT_TRUE(grammar.loadText("__DEF_PATH__ __P__\n1 :w | hello\n-----\n1 :w | bye\n\n"
                                 "__DEF_PATH__ __S__\n1 :w | same\n-----\n1 :w | same\n",
                                 msgs.pFile))
        << msgs.take();
    vorl::Run run(grammar, msgs.pFile);
    const std::string sText = std::string("hello world\r\nsame hello\r\n") + '\0' + "tail";
    std::vector<vorl::Edit> edits;
    ASSERT_TRUE(run.edits(sText, edits));
    ASSERT_EQ(2u, edits.size());
    EXPECT_EQ("__P__", edits[0].sTree);
    EXPECT_EQ(0u, edits[0].iBegin);
    EXPECT_EQ(5u, edits[0].iEnd);
    EXPECT_EQ(1u, edits[0].iFirstLine);
    EXPECT_EQ("bye", edits[0].sReplacement);
    EXPECT_EQ(18u, edits[1].iBegin);
    EXPECT_EQ(23u, edits[1].iEnd);
    EXPECT_EQ(2u, edits[1].iFirstLine);
    EXPECT_EQ(2u, edits[1].iLastLine);
    std::string sApplied = sText;
    for (auto e = edits.rbegin(); e != edits.rend(); ++e)
        sApplied.replace(e->iBegin, e->iEnd - e->iBegin, e->sReplacement);
    std::string sOut;
    ASSERT_TRUE(run.replace(sText, sOut));
    EXPECT_EQ(sApplied, sOut);
    EXPECT_EQ("bye world\r\nsame bye\r\n" + std::string(1, '\0') + "tail", sOut);
    std::vector<vorl::Edit> again;
    ASSERT_TRUE(run.edits(sText, again));
    EXPECT_EQ(2u, again.size());
}

// A zero byte would end the text for the readers, and what follows it
// would be lost without a word: the text is refused at its line, whether
// it comes from memory or from a file.
TEST(LibraryApiTest, SyntaxWithAZeroByteIsRefused)
{
    static const char TEXT[] = "__DEF_PATH__ __P__\n1 :w | hel\0lo\n-----\n1 :w | bye\n";
    const std::string sText(TEXT, sizeof TEXT - 1);
    const std::string sWant = "!!! Syntax file ERROR !!!\n|1| Line 2 : \"1 :w | hel\"<<<\n"
                              "|2| Error : A zero byte cannot stand in a syntax file !\n";
    MemStream msgs;
    vorl::Grammar fromText;
    EXPECT_FALSE(fromText.loadText(sText, msgs.pFile));
    EXPECT_EQ(sWant, msgs.take());
    fs::path path = fs::temp_directory_path() / ("zero_byte_" + std::to_string(getpid()) + ".syn");
    std::ofstream(path, std::ios::binary) << sText;
    vorl::Grammar fromFile;
    EXPECT_FALSE(fromFile.loadFile(path.c_str(), msgs.pFile));
    EXPECT_EQ(sWant, msgs.take());
    fs::remove(path);
}

TEST(LibraryApiTest, RunOfAGrammarThatDidNotLoadFails)
{
    MemStream msgs;
    vorl::Grammar grammar;
    EXPECT_FALSE(grammar.loadFile("/nonexistent/x.syn", msgs.pFile));
    EXPECT_NE("", msgs.take());
    vorl::Run run(grammar, msgs.pFile);
    std::vector<vorl::Match> found;
    std::string sOut;
    EXPECT_FALSE(run.find("x", found));
    EXPECT_FALSE(run.translate("x", sOut));
    EXPECT_TRUE(found.empty());
}
