// Feeds arbitrary bytes as the code file to each shipped example grammar in
// each run type. The first byte chooses the grammar and the run type, so a
// single input reaches one of the sixteen pairs and the corpus covers all of
// them; the rest of the input is the code file.
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>

#ifndef VORL_FUZZ_ETC_PARENT
#error "VORL_FUZZ_ETC_PARENT names the folder that holds the shipped etc/"
#endif

namespace {

const char* const GRAMMARS[] = {"VORL.syn", "PAS2C.syn", "CFIND.syn", "SHSUBST.syn"};
const char RUN_TYPES[] = {'C', 'T', 'R', 'F'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vorlfuzz::silenceStdout();
    // The shipped grammars are read where they lie in the source tree
    // unless VORL_HOME already names another copy.
    setenv("VORL_HOME", VORL_FUZZ_ETC_PARENT, 0);
    vorlfuzz::scratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    unsigned iChoice = data[0];
    const char* szGrammar = GRAMMARS[iChoice % 4];
    char cRun = RUN_TYPES[(iChoice / 4) % 4];
    std::string codePath = vorlfuzz::scratchDir() + "/code.txt";
    if (!vorlfuzz::writeFile(codePath, data + 1, size - 1))
        std::abort();
    vorlfuzz::runOnce(szGrammar, codePath.c_str(), cRun);
    return 0;
}
