// The library's own entry for programs that embed vorl: a loaded grammar
// and runs of it over texts in memory, built on CVorLanguage (which loads)
// and CVorRun (which runs).
#include "vorl.h"

#include <cstdlib>

namespace vorl {

Grammar::Grammar() {}

Grammar::~Grammar()
{
    if (pLoader) {
        pLoader->initEnd();
        delete pLoader;
    }
}

// A load that failed leaves nothing behind, so that another may be tried.
bool Grammar::begin(FILE* pMessages)
{
    if (bLoaded) {
        std::fprintf(pMessages, "The grammar is loaded already !\n");
        return false;
    }
    if (!pLoader)
        pLoader = new CVorLanguage();
    pLoader->pMsgSink = pMessages;
    return pLoader->initStart();
}

bool Grammar::loadFile(const char* szPath, FILE* pMessages)
{
    if (!begin(pMessages))
        return false;
    bLoaded = pLoader->readSynPath(szPath) && !pLoader->cAllocFailed;
    if (!bLoaded)
        pLoader->initEnd();
    return bLoaded;
}

bool Grammar::loadText(const std::string& sText, FILE* pMessages)
{
    if (!begin(pMessages))
        return false;
    bLoaded = pLoader->readSynText(sText.data(), sText.size()) && !pLoader->cAllocFailed;
    if (!bLoaded)
        pLoader->initEnd();
    return bLoaded;
}

Run::Run(const Grammar& grammar, FILE* pMessages)
{
    run.pMsgSink = pMessages;
    if (grammar.get())
        bReady = run.open(*grammar.get());
}

Run::~Run()
{
    run.close();
}

// Each call is a run of its own: whatever it ended in, the run is brought
// back to where open left it for the next text.
bool Run::endRun(bool bOk)
{
    bOk = bOk && !run.cAllocFailed;
    bReady = run.reset();
    return bOk;
}

namespace {

// What find gathers. No exception may unwind through the matcher, so a
// match that cannot be kept is noted instead.
struct Found {
    std::vector<Match>& matches;
    bool                bLost;
};

void keepMatch(void* pCaller, const CVorRun::stFound& found)
{
    Found& f = *static_cast<Found*>(pCaller);
    try {
        f.matches.push_back(Match{std::string(found.pTree, found.iTreeLen), found.iFirstLine, found.iLastLine,
                                  found.iBegin, found.iEnd});
    } catch (...) {
        f.bLost = true;
    }
}

}  // namespace

bool Run::find(const std::string& sText, std::vector<Match>& matches)
{
    if (!bReady)
        return false;
    Found f = {matches, false};
    run.pOnFound = keepMatch;
    run.pOnFoundCaller = &f;
    bool bOk = run.compileText('F', sText.data(), sText.size(), nullptr);
    run.pOnFound = nullptr;
    run.pOnFoundCaller = nullptr;
    if (f.bLost)
        bOk = run.warnMallocFailed();
    return endRun(bOk);
}

namespace {

// What edits gathers; as for find, a failure to keep one is noted.
struct Gathered {
    std::vector<Edit>& edits;
    bool               bLost;
};

void keepEdit(void* pCaller, const CVorRun::stEdit& edit)
{
    Gathered& g = *static_cast<Gathered*>(pCaller);
    try {
        g.edits.push_back(Edit{std::string(edit.pTree, edit.iTreeLen), edit.iFirstLine, edit.iLastLine, edit.iBegin,
                               edit.iEnd, std::string(edit.pText, edit.iTextLen)});
    } catch (...) {
        g.bLost = true;
    }
}

}  // namespace

bool Run::edits(const std::string& sText, std::vector<Edit>& edits)
{
    if (!bReady)
        return false;
    Gathered g = {edits, false};
    run.pOnEdit = keepEdit;
    run.pOnEditCaller = &g;
    run.cEditsOnly = 1;
    bool bOk = run.compileText('R', sText.data(), sText.size(), nullptr);
    run.pOnEdit = nullptr;
    run.pOnEditCaller = nullptr;
    run.cEditsOnly = 0;
    if (g.bLost)
        bOk = run.warnMallocFailed();
    return endRun(bOk);
}

bool Run::runInto(char cRunType, const std::string& sText, FILE* pOut)
{
    if (!bReady)
        return false;
    return endRun(run.compileText(cRunType, sText.data(), sText.size(), pOut));
}

// The output is gathered in a stream in memory, then handed over whole.
bool Run::runIntoString(char cRunType, const std::string& sText, std::string& sOut)
{
    char* pBuf = nullptr;
    size_t iLen = 0;
    FILE* pOut = open_memstream(&pBuf, &iLen);
    if (!pOut)
        return false;
    bool bOk = runInto(cRunType, sText, pOut);
    bool bClosed = std::fclose(pOut) == 0;
    try {
        if (bClosed)
            sOut.assign(pBuf, iLen);
    } catch (...) {
        bClosed = false;
    }
    std::free(pBuf);
    return bOk && bClosed;
}

bool Run::replace(const std::string& sText, std::string& sOut)
{
    return runIntoString('R', sText, sOut);
}

bool Run::translate(const std::string& sText, std::string& sOut)
{
    return runIntoString('T', sText, sOut);
}

bool Run::list(const std::string& sText, std::string& sOut)
{
    return runIntoString('C', sText, sOut);
}

}  // namespace vorl
