// One grammar shared by four threads, each with a run of its own, each
// running the grammar's example over and over in every run type: every
// result must equal the one a lone run gives. Built under ThreadSanitizer
// in CI, which then also reports any write a run makes that another run
// could see.
#include "vorl.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Example {
    const char* szSyntax;  // under etc/
    const char* szCode;    // under examples/
};

const Example EXAMPLES[] = {
    {"VORL.syn", "hello.code"},
    {"PAS2C.syn", "sample.pas"},
    {"SHSUBST.syn", "sample.sh"},
    {"CFIND.syn", "sample.c"},
};

const int THREADS = 4;
const int ROUNDS = 25;

std::string readFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything one pass of the run types gives: the outputs, the matches
// found, the messages, and whether each call went well.
std::string runAll(vorl::Run& run, const std::string& sCode)
{
    std::string sAll;
    for (char cType : {'C', 'T', 'R'}) {
        std::string sOut;
        bool bOk = cType == 'C' ? run.list(sCode, sOut) : cType == 'T' ? run.translate(sCode, sOut)
                                                                        : run.replace(sCode, sOut);
        sAll += std::string(1, cType) + (bOk ? " ok\n" : " failed\n") + sOut;
    }
    std::vector<vorl::Match> found;
    bool bOk = run.find(sCode, found);
    sAll += bOk ? "F ok\n" : "F failed\n";
    for (const vorl::Match& m : found)
        sAll += m.sTree + " " + std::to_string(m.iFirstLine) + "-" + std::to_string(m.iLastLine) + " " +
                std::to_string(m.iBegin) + "-" + std::to_string(m.iEnd) + "\n";
    return sAll;
}

// A run whose messages are kept apart, so that they can be compared too.
std::string runWithMessages(const vorl::Grammar& grammar, const std::string& sCode, int iRounds, bool& bSame,
                            const std::string& sWant)
{
    char* pBuf = nullptr;
    size_t iLen = 0;
    FILE* pMsgs = open_memstream(&pBuf, &iLen);
    std::string sFirst;
    {
        vorl::Run run(grammar, pMsgs);
        for (int i = 0; i < iRounds; i++) {
            std::string s = runAll(run, sCode);
            if (i == 0)
                sFirst = s;
            if (!sWant.empty() && s != sWant)
                bSame = false;
        }
    }
    std::fclose(pMsgs);
    std::string sMsgs(pBuf, iLen);
    std::free(pBuf);
    return sFirst + "--- messages of the first round\n" + sMsgs.substr(0, sMsgs.size() / iRounds);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: shared_grammar_threads <repository>\n";
        return 2;
    }
    std::string sRepo = argv[1];
    int iFailed = 0;
    for (const Example& e : EXAMPLES) {
        vorl::Grammar grammar;
        if (!grammar.loadFile((sRepo + "/etc/" + e.szSyntax).c_str())) {
            std::cerr << "FAIL: " << e.szSyntax << " does not load\n";
            return 1;
        }
        std::string sCode = readFile(sRepo + "/examples/" + e.szCode);
        bool bUnused = true;
        std::string sSerial = runWithMessages(grammar, sCode, 1, bUnused, "");
        std::string sWant = sSerial.substr(0, sSerial.find("--- messages of the first round\n"));
        std::vector<std::thread> threads;
        std::vector<std::string> results(THREADS);
        bool bSame[THREADS];
        for (int t = 0; t < THREADS; t++) {
            bSame[t] = true;
            threads.emplace_back([&, t] { results[t] = runWithMessages(grammar, sCode, ROUNDS, bSame[t], sWant); });
        }
        for (std::thread& th : threads)
            th.join();
        for (int t = 0; t < THREADS; t++)
            if (!bSame[t] || results[t] != sSerial) {
                std::cerr << "FAIL: " << e.szSyntax << " in thread " << t << " differs from a lone run\n"
                          << "--- lone run\n" << sSerial << "--- thread\n" << results[t];
                iFailed++;
            }
        size_t iFind = sWant.find("F ok\n");
        if (iFind == std::string::npos || iFind + 5 == sWant.size() || sWant.find("R ok\n") == std::string::npos) {
            std::cerr << "FAIL: " << e.szSyntax << " does not run on its example:\n" << sWant;
            iFailed++;
        }
    }
    if (iFailed == 0)
        std::cout << "every thread gave what a lone run gives\n";
    return iFailed ? 1 : 0;
}
