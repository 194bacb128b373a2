// Feeds arbitrary bytes to the loader as a syntax file. When the bytes load
// as a grammar, a short fixed code file is matched against it too, so that
// fuzzed grammars also reach the linking results the matcher relies on.
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>

namespace {

const char CODE[] =
    "a := 1\n"
    "IF a = 1 THEN b := (a + 2) * 3 END\n"
    "// comment\n"
    "x y z 12 ( ) ; , . \" ' \\\n"
    "\tindented line\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vorlfuzz::silenceStdout();
    setenv("VORL_HOME", vorlfuzz::scratchDir().c_str(), 1);
    std::string codePath = vorlfuzz::scratchDir() + "/code.txt";
    if (!vorlfuzz::writeFile(codePath, reinterpret_cast<const uint8_t*>(CODE), sizeof CODE - 1))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = vorlfuzz::scratchDir();
    if (!vorlfuzz::writeFile(dir + "/etc/fuzz.syn", data, size))
        std::abort();
    std::string codePath = dir + "/code.txt";
    vorlfuzz::runOnce("fuzz.syn", codePath.c_str(), 'C');
    return 0;
}
