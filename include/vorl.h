// vorl as a library: load a grammar once, then run it over texts in memory.
//
//     vorl::Grammar grammar;
//     if (!grammar.loadFile("etc/CFIND.syn"))
//         return 1;                         // the messages said why
//     vorl::Run run(grammar);
//     std::vector<vorl::Match> found;
//     run.find(text, found);
//
// Sharing: one Grammar may be shared by any number of Runs, in any number
// of threads at once; once loaded it is only read. A Run belongs to one
// thread at a time. Each call of a Run is a run of its own: afterwards the
// Run is reset and behaves as a new one (it keeps its memory for the next
// text, and its message stream). A Grammar must outlive its Runs.
//
// Messages (syntax errors, compile errors, the pass code of C and T) are
// written to the stream the caller chooses, standard output by default, in
// the words and formats of the program vorl.
#ifndef VORL_H
#define VORL_H

#include "vorl_language.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vorl {

// One match that find reports.
struct Match {
    std::string sTree;       // name of the tree that matched
    uint32_t    iFirstLine;  // its first line, counted from 1
    uint32_t    iLastLine;   // its last line
    size_t      iBegin;      // offset of its first byte in the text
    size_t      iEnd;        // offset just after its last byte
};

// One edit that replace makes: the bytes from iBegin up to iEnd of the
// text are replaced by sReplacement. Only edits that change a byte are
// given; applied to the text in order, they give replace's output.
struct Edit {
    std::string sTree;         // name of the tree or expression translated
    uint32_t    iFirstLine;    // line of its first byte, counted from 1
    uint32_t    iLastLine;     // line of its last byte
    size_t      iBegin;        // offset of its first byte in the text
    size_t      iEnd;          // offset just after its last byte
    std::string sReplacement;  // the translation written in its place
};

// A loaded grammar. Loading happens once; a second load fails.
class Grammar {
public:
    Grammar();
    ~Grammar();
    Grammar(const Grammar&) = delete;
    Grammar& operator=(const Grammar&) = delete;

    // Loads the syntax file at szPath (VORL_HOME is not looked at). False
    // after the messages, written to pMessages, said why.
    bool loadFile(const char* szPath, FILE* pMessages = stdout);
    // Loads a syntax file's text, which is copied.
    bool loadText(const std::string& sText, FILE* pMessages = stdout);
    bool isLoaded() const { return bLoaded; }
    // The grammar itself, for runs made with CVorRun; null until loaded.
    const CVorGrammar* get() const { return bLoaded ? &pLoader->grammar : nullptr; }

private:
    bool begin(FILE* pMessages);
    CVorLanguage* pLoader = nullptr;  // the loader, which holds the grammar it made
    bool          bLoaded = false;
};

// A run of a loaded grammar over one text after another. Every call
// returns false after its messages when the run failed (a compile error
// where the grammar does not pass over unmatched code, a failed
// translation, no memory); what was written until then stays written.
class Run {
public:
    // The grammar must be loaded; a run of one that is not fails each call.
    explicit Run(const Grammar& grammar, FILE* pMessages = stdout);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Where the messages of the following calls go.
    void setMessages(FILE* pMessages) { run.pMsgSink = pMessages; }

    // Every top-level match of the text, in text order, appended to matches.
    bool find(const std::string& sText, std::vector<Match>& matches);
    // The text with every match replaced by its translation (run type R):
    // each byte no translation wrote comes out as it came in.
    bool replace(const std::string& sText, std::string& sOut);
    // The edits replace makes in the text, in text order, appended to edits.
    bool edits(const std::string& sText, std::vector<Edit>& edits);
    // The translation of the text (run type T).
    bool translate(const std::string& sText, std::string& sOut);
    // The listing of the parse (run type C).
    bool list(const std::string& sText, std::string& sOut);
    // The same three into the caller's stream, which stays open.
    bool replace(const std::string& sText, FILE* pOut) { return runInto('R', sText, pOut); }
    bool translate(const std::string& sText, FILE* pOut) { return runInto('T', sText, pOut); }
    bool list(const std::string& sText, FILE* pOut) { return runInto('C', sText, pOut); }

private:
    bool runInto(char cRunType, const std::string& sText, FILE* pOut);
    bool runIntoString(char cRunType, const std::string& sText, std::string& sOut);
    bool endRun(bool bOk);
    CVorRun run;
    bool    bReady = false;  // the run was opened on a loaded grammar
};

}  // namespace vorl

#endif
