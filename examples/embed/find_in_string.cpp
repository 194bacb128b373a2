// Finds the statements of the example language in a string, with the
// library: the grammar is loaded once, the text never touches a file.
//
//     find_in_string [syntax file]     (default: etc/VORL.syn)
#include "vorl.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const char* szSyntax = argc > 1 ? argv[1] : "etc/VORL.syn";
    vorl::Grammar grammar;
    if (!grammar.loadFile(szSyntax))
        return 1;

    const std::string sText = "x := 1\r\n"
                              "IF x = 1 THEN\r\n"
                              "  y := x * 2 + 1\r\n"
                              "END\r\n";
    vorl::Run run(grammar);
    std::vector<vorl::Match> found;
    if (!run.find(sText, found))
        return 1;
    for (const vorl::Match& m : found)
        std::printf("%s: lines %u-%u, bytes %zu-%zu\n", m.sTree.c_str(), m.iFirstLine, m.iLastLine, m.iBegin,
                    m.iEnd);
    return 0;
}
