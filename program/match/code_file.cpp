// Loading the code file and running the second half of a run over it. The
// code buffer lives until the end of the run, because every match record
// points into it.
#include "vorl_run.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool CVorRun::loadCodeFile(const char* szCodePath)
{
    if (std::strcmp(szCodePath, "-") == 0)
        return loadCodeStdin();
    return loadWholeFile(szCodePath, pCodeFile, iCodeFileSize, szCodeText);
}

// The code named "-" is read from standard input, with the limits and the
// messages of a code file of that name. Empty input is empty code, as a
// filter takes it: the run goes on and writes what the code gives.
bool CVorRun::loadCodeStdin()
{
    // A standard input that was closed is held write-only by vorl's main,
    // so that no file opened later (the syntax file) is read as the code.
    int iFlags = fcntl(STDIN_FILENO, F_GETFL);
    if (iFlags < 0 || (iFlags & O_ACCMODE) == O_WRONLY) {
        std::fprintf(pMsgSink, "!!! warning !!! : Standard input is closed : there is no code file '-' to read !\n");
        return false;
    }
    size_t iCap = 65536;
    size_t iSize = 0;
    char* pText = static_cast<char*>(std::malloc(iCap + 4));
    while (pText) {
        iSize += std::fread(pText + iSize, 1, iCap - iSize, stdin);
        if (iSize < iCap || iSize >= VORL_MAX_FILE_SIZE)
            break;
        iCap *= 2;
        char* pGrown = static_cast<char*>(std::realloc(pText, iCap + 4));
        if (!pGrown)
            std::free(pText);
        pText = pGrown;
    }
    if (!pText)
        return warnMallocFailed();
    szCodeText = pText;
    if (std::ferror(stdin)) {
        std::fprintf(pMsgSink, "!!! warning !!! : Read the file '-' failed !\n");
        return false;
    }
    if (iSize >= VORL_MAX_FILE_SIZE) {
        std::fprintf(pMsgSink, "The file - is too large !\n");
        return false;
    }
    std::memset(szCodeText + iSize, 0, 4);
    iCodeFileSize = static_cast<uint32_t>(iSize);
    return true;
}

// The buffer holds iSize bytes of text and four zero bytes after them; the
// text only shrinks here, so the final line feed always has room.
uint32_t CVorRun::normaliseCodeText(uint32_t iSize)
{
    // The bytes before the first carriage return or zero byte stay where
    // they are: only from there on is anything moved.
    const char* pEnd = szCodeText + iSize;
    const char* pCr = static_cast<const char*>(std::memchr(szCodeText, '\r', iSize));
    const char* pZero = static_cast<const char*>(std::memchr(szCodeText, 0, pCr ? static_cast<size_t>(pCr - szCodeText) : iSize));
    const char* pFirst = pZero ? pZero : pCr ? pCr : pEnd;
    char* pTo = szCodeText + (pFirst - szCodeText);
    const char* pFrom = pFirst;
    while (pFrom < pEnd && *pFrom) {
        if (*pFrom == '\r') {
            *pTo++ = '\n';
            pFrom += (pFrom + 1 < pEnd && pFrom[1] == '\n') ? 2 : 1;
            continue;
        }
        *pTo++ = *pFrom++;
    }
    std::memset(pTo, 0, static_cast<size_t>(szCodeText + iSize + 4 - pTo));
    uint32_t iLen = static_cast<uint32_t>(pTo - szCodeText);
    if (iLen == 0 || szCodeText[iLen - 1] != '\n')
        szCodeText[iLen++] = '\n';
    return iLen;
}

bool CVorRun::prepareCodeMatch()
{
    pCur = pLineStart = pFarthest = pPassStart = pPassEnd = szCodeText;
    iPassFirstLine = iPassLastLine = 1;
    iLineNo = 1;
    iIndentLen = countIndent(szCodeText);
    stIndent* pFirst = reinterpret_cast<stIndent*>(clearedNode(getStringNode()));
    stCompileInfo* pRoot = newClearedCompileInfo();
    stCompileInfo* pHolder = newClearedCompileInfo();
    // initStart does not check what it allocates; the matcher and the writers
    // use its memo tables and its nodes without looking, so the run ends here
    // when one of them is missing.
    bool bStartMade = pSuccessMemo && pFailMemo && pCommentHead && pOutIndent && pStore &&
                      pStore->pNext && pIndentLevels;
    if (!pFirst || !pRoot || !pHolder || !bStartMade || !makeAnyFailures()) {
        warnMallocFailed();
        return false;
    }
    pFirst->pText = szCodeText;
    pIndentHead = pIndentCur = pFirst;
    char cFirst = szCodeText[iIndentLen];
    cIndentRel = (iIndentLen > 0 && cFirst != '\n' && cFirst != '\r') ? 1 : 0;
    pRoot->pFork = pHolder;
    pCompileInfoRoot = pRoot;
    pCurCompileInfo = pHolder;
    pHolder->cType = 'P';
    cMatchAborted = 0;
    return true;
}

namespace {

// "a ~ b" at p, for the report headers below.
char* putLineRange(char* p, char* pEnd, uint32_t a, uint32_t b)
{
    p = std::to_chars(p, pEnd, a).ptr;
    std::memcpy(p, " ~ ", 3);
    return std::to_chars(p + 3, pEnd, b).ptr;
}

}  // namespace

// A fuzzy run prints a block for every stretch of pass code, often only
// the line end between two matches, and run type F one for every match, so
// the blocks are put together without formatted printing, which cost more
// than matching a short statement.
bool CVorRun::printPassCode()
{
    static const char HEAD[] =
        "============================ !!! Pass code start !!! ============================\nLines : ";
    static const char TAIL[] =
        "\n----------------------------- !!! Pass code end !!! ----------------------------\n";
    char aHead[sizeof HEAD + 32];
    std::memcpy(aHead, HEAD, sizeof HEAD - 1);
    char* p = putLineRange(aHead + sizeof HEAD - 1, aHead + sizeof aHead, iPassFirstLine, iPassLastLine);
    *p++ = '\n';
    std::fwrite(aHead, 1, static_cast<size_t>(p - aHead), pMsgSink);
    std::fwrite(pPassStart, 1, static_cast<size_t>(pPassEnd - pPassStart), pMsgSink);
    std::fwrite(TAIL, 1, sizeof TAIL - 1, pMsgSink);
    return true;
}

bool CVorRun::printFoundCode(const char* pName, uint32_t iNameLen)
{
    static const char RULE[] = "--------------------------------------------------------------------\n";
    static const char BY[] = "### Found code by : ";
    std::fwrite("\n", 1, 1, pMsgSink);
    std::fwrite(RULE, 1, sizeof RULE - 1, pMsgSink);
    std::fwrite(BY, 1, sizeof BY - 1, pMsgSink);
    std::fwrite(pName, 1, iNameLen, pMsgSink);
    char aLines[48] = " | Lines : ";
    char* p = putLineRange(aLines + 11, aLines + sizeof aLines, iPassLastLine, iLineNo);
    std::memcpy(p, " :\n", 3);
    std::fwrite(aLines, 1, static_cast<size_t>(p + 3 - aLines), pMsgSink);
    std::fwrite(RULE, 1, sizeof RULE - 1, pMsgSink);
    std::fwrite(pPassEnd, 1, static_cast<size_t>(pCur - pPassEnd), pMsgSink);
    std::fwrite("\n", 1, 1, pMsgSink);
    return true;
}

// The text shown runs from where matching stopped to the farthest place any
// attempt reached. When no attempt got past the stop that text is empty,
// and the line of the stop is shown instead, with the mark at its column.
bool CVorRun::printCompileError()
{
    std::fprintf(pMsgSink, "========================== !!! COMPILE ERROR !!! ===============================\n");
    std::fprintf(pMsgSink, "|1| Line : %u\n", iLineNo);
    std::fprintf(pMsgSink, "|2| ");
    if (pFarthest > pCur) {
        std::fwrite(pCur, 1, static_cast<size_t>(pFarthest - pCur), pMsgSink);
        std::fprintf(pMsgSink, "<<< \n");
        return false;
    }
    const char* pFrom = pLineStart && pLineStart <= pCur ? pLineStart : pCur;
    const char* pTo = pCur;
    while (*pTo && *pTo != '\n')
        pTo++;
    std::fwrite(pFrom, 1, static_cast<size_t>(pCur - pFrom), pMsgSink);
    std::fprintf(pMsgSink, "<<< ");
    std::fwrite(pCur, 1, static_cast<size_t>(pTo - pCur), pMsgSink);
    std::fprintf(pMsgSink, "\n");
    return false;
}

// The bytes from the first zero byte to the end of the file, which the
// normalising clears.
bool CVorRun::keepCodeTail(uint32_t iSize)
{
    const char* pZero = static_cast<const char*>(std::memchr(szCodeText, 0, iSize));
    if (!pZero)
        return true;
    iCodeTailLen = static_cast<uint32_t>(szCodeText + iSize - pZero);
    szCodeTail = static_cast<char*>(std::malloc(iCodeTailLen));
    if (!szCodeTail) {
        iCodeTailLen = 0;
        return warnMallocFailed();
    }
    std::memcpy(szCodeTail, pZero, iCodeTailLen);
    return true;
}

// What run type R needs to give the file back byte for byte: the bytes
// after its first zero byte, and its line ends.
bool CVorRun::prepareFileBytes(bool& bLfAdded)
{
    return keepCodeTail(iCodeFileSize) && markFileLineEnds(iCodeFileSize, bLfAdded);
}

bool CVorRun::matchAndWrite()
{
    if (!prepareCodeMatch())
        return false;
    char cStackBottom = 0;
    setMatchStackBase(&cStackBottom);
    if (!beginStreamedOutput())
        return false;
    if (!compileTextByTree(nullptr, nullptr)) {
        dropStreamedOutput();
        // A match given up for its depth has said why already.
        return cMatchAborted ? false : printCompileError();
    }
    if (pPassStart != pPassEnd && cRunType != 'F')
        printPassCode();
    // Replace keeps code order; the others put lower priorities first.
    if (cRunType != 'R')
        orderCplInfoHeadByPriority();
    return outputCompileInfo();
}

// R and F pass over what nothing matches whatever the grammar says; the
// grammar's own setting stays as it was loaded.
bool CVorRun::setRunType(char cRun)
{
    cRunType = cRun;
    cRunFuzzy = (cRunType == 'R' || cRunType == 'F') ? 1 : pGrammar->cFuzzy;
    return true;
}

bool CVorRun::compileCodeFile(char cRun, const char* szCodePath, const char* szOutPath)
{
    setRunType(cRun);
    if (!loadCodeFile(szCodePath))
        return false;
    return runLoadedCode(szOutPath, nullptr);
}

bool CVorRun::compileText(char cRun, const char* pText, size_t iLen, FILE* pOut)
{
    setRunType(cRun);
    if (!loadCodeText(pText, iLen))
        return false;
    return runLoadedCode(nullptr, pOut);
}

// The text is copied, since normalising and the match records work in the
// run's own buffer; an empty one becomes a lone line end that the text did
// not have, as a file without its last line feed.
bool CVorRun::loadCodeText(const char* pText, size_t iLen)
{
    if (iLen >= VORL_MAX_FILE_SIZE) {
        std::fprintf(pMsgSink, "The text is too large !\n");
        return false;
    }
    szCodeText = static_cast<char*>(std::malloc(iLen + 4));
    if (!szCodeText)
        return warnMallocFailed();
    if (iLen)
        std::memcpy(szCodeText, pText, iLen);
    std::memset(szCodeText + iLen, 0, 4);
    iCodeFileSize = static_cast<uint32_t>(iLen);
    return true;
}

bool CVorRun::runLoadedCode(const char* szOutPath, FILE* pOut)
{
    bool bLfAdded = false;
    bool bOk = true;
    if (cRunType == 'R')
        bOk = prepareFileBytes(bLfAdded);
    else if (pOnFound)
        bOk = markFileLineEnds(iCodeFileSize, bLfAdded);
    if (bOk && szOutPath && cRunType != 'F' && !cExplain && !cEditsOnly)
        bOk = keepCodeAsRead(szOutPath);
    uint32_t iTextLen = bOk ? normaliseCodeText(iCodeFileSize) : 0;
    pEditCopiedTo = szCodeText;
    if (bOk && bLfAdded)
        bOk = noteLineEnd(iTextLen - 1, VORL_LINE_END_NONE);
    // Find writes nothing into the output file, so it leaves it alone; nor
    // does a run that explains a place, or one that reports its edits.
    if (bOk && cRunType != 'F' && !cExplain && !cEditsOnly) {
        if (szOutPath)
            bOk = openOutputFile(szOutPath);
        else
            bOk = useCallersOutput(pOut);
    }
    if (bOk && cExplain)
        bOk = beginExplain() && findExplainPlace();
    if (!bOk) {
        releaseLineEndMarks();
        finishExplain();
        return false;
    }
    bOk = matchAndWrite() && !cAllocFailed;
    finishExplain();
    dropPackedMatches();
    releaseLineEndMarks();
    releaseAnyFailures();
    return closeOutputFile(bOk) && bOk;
}
