// The runs that the tests of sharing a grammar go through: the shipped
// grammars on their examples, and every golden case's syntax files on its
// code files.
#ifndef VORL_GRAMMAR_RUNS_H
#define VORL_GRAMMAR_RUNS_H

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct GrammarRun {
    std::string sSyntax;  // the syntax file, as -E takes it
    std::string sCode;    // the code file
};

inline std::string repoDir()
{
    return std::filesystem::weakly_canonical(std::filesystem::path(VORL_TEST_DATA) / "..").string();
}

// The shipped grammars on their examples, and every golden case with a code
// file: each of its syntax files on each of its code files.
inline std::vector<GrammarRun> grammarRuns()
{
    std::string repo = repoDir();
    std::vector<GrammarRun> v = {
        {repo + "/etc/VORL.syn", repo + "/examples/hello.code"},
        {repo + "/etc/PAS2C.syn", repo + "/examples/sample.pas"},
        {repo + "/etc/SHSUBST.syn", repo + "/examples/sample.sh"},
        {repo + "/etc/CFIND.syn", repo + "/examples/sample.c"},
    };
    std::vector<std::filesystem::path> cases;
    for (const auto& area : std::filesystem::directory_iterator(std::filesystem::path(VORL_TEST_DATA) / "cases"))
        for (const auto& c : std::filesystem::directory_iterator(area.path()))
            cases.push_back(c.path());
    std::sort(cases.begin(), cases.end());
    for (const std::filesystem::path& c : cases) {
        if (!std::filesystem::is_directory(c / "etc") || !std::filesystem::is_directory(c / "work"))
            continue;
        std::vector<std::filesystem::path> syns, codes;
        for (const auto& f : std::filesystem::directory_iterator(c / "etc"))
            if (f.path().extension() == ".syn")
                syns.push_back(f.path());
        for (const auto& f : std::filesystem::directory_iterator(c / "work"))
            if (f.is_regular_file() && f.path().extension() != ".syn" && std::filesystem::file_size(f.path()) > 0)
                codes.push_back(f.path());
        std::sort(syns.begin(), syns.end());
        std::sort(codes.begin(), codes.end());
        for (const std::filesystem::path& syn : syns)
            for (const std::filesystem::path& code : codes)
                v.push_back({syn.string(), code.string()});
    }
    return v;
}

#endif
