// Shared fixture of the TREE reader tests: a tree body read after the header
// line "__DEF_PATH__ __T__", as the top level hands it over.
#ifndef VORL_TREE_SUPPORT_H
#define VORL_TREE_SUPPORT_H

#include "test_support.h"

#include <string>

// One row of a table of tree texts: the text read after the header, and the
// line, excerpt and message of the diagnostic it must give (no message: the
// text is accepted).
struct TreeCase {
    const char* szText;
    unsigned    iLine;
    const char* szExcerpt;
    const char* szMessage;
};

class TreeReadTest : public VorlTest {
protected:
    static constexpr char HEADER[] = "__DEF_PATH__ __T__\n";

    std::string sDefs;  // text of the objects made by hand, kept alive here

    // Places the body after a tree header and calls the reader the way the
    // top level does: name token on the name, cursor at line 2.
    bool readTree(const std::string& sBody, std::string& sOut, char cKind = 'P', unsigned iPriority = 0)
    {
        setBody(HEADER, 13, 5, sBody);
        capture();
        bool ok = ctx.createNewTree(cKind, iPriority);
        sOut = captured();
        return ok;
    }
};

#endif
