// The library's edits of a code file as JSON lines, as `vorl -R --edits`
// prints them, so that a test can hold the two side by side.
//
// usage: vorl_edits_dump SYNTAX_FILE CODE_FILE
#include "vorl.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorl_edits_dump SYNTAX_FILE CODE_FILE\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vorl::Grammar grammar;
    if (!grammar.loadFile(argv[1], stderr))
        return 1;
    vorl::Run run(grammar, stderr);
    std::vector<vorl::Edit> edits;
    if (!run.edits(text, edits))
        return 1;
    for (const vorl::Edit& e : edits) {
        CVorRun::stEdit line = {e.sTree.data(), static_cast<uint32_t>(e.sTree.size()), e.iFirstLine, e.iLastLine,
                                e.iBegin, e.iEnd, e.sReplacement.data(), static_cast<uint32_t>(e.sReplacement.size())};
        if (!writeEditJson(stdout, line))
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
