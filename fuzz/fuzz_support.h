// What both fuzz harnesses share: a private scratch directory that stands in
// for VORL_HOME, and one run of the program's own sequence (load the grammar,
// then match a code file) on files written there.
#ifndef VORL_FUZZ_SUPPORT_H
#define VORL_FUZZ_SUPPORT_H

#include "vorl_language.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlfuzz {

// The scratch directory <tmp>/vorl-fuzz-<pid> with its etc/ folder, made on
// first use. Each fuzzing process has its own, so parallel jobs never share
// a file.
inline const std::string& scratchDir()
{
    static const std::string dir = [] {
        const char* szTmp = std::getenv("TMPDIR");
        std::string d = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/vorl-fuzz-" + std::to_string(getpid());
        mkdir(d.c_str(), 0700);
        mkdir((d + "/etc").c_str(), 0700);
        return d;
    }();
    return dir;
}

inline bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// The program prints its reports on standard output; the fuzzer only needs
// them not to crash, so they go to /dev/null and leave libFuzzer's own
// report on standard error readable.
inline void silenceStdout()
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
}

// One run as the program makes it: loads szSynName from $VORL_HOME/etc and,
// when that succeeds and a code file is given, matches it in run type cRun.
inline void runOnce(const char* szSynName, const char* szCodePath, char cRun)
{
    CVorLanguage* pLanguage = new CVorLanguage();
    pLanguage->initStart();
    if (pLanguage->readSynFile(szSynName) && szCodePath)
        pLanguage->compileCodeFile(cRun, szCodePath, (scratchDir() + "/out.vorl").c_str());
    pLanguage->initEnd();
    delete pLanguage;
}

}  // namespace vorlfuzz

#endif
