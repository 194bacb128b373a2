// Finding and loading the syntax file, the loader the code file shares, and
// the diagnostic formats that every reader and the matcher use to say where
// something went wrong.
#include "vorl_language.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned EXCERPT_MAX = 110;

// The three diagnostics differ only in their heading; the rest of each is
// "|1| Line <n> : \"<excerpt>\"<<<\n|2| <message>\n".
const char SZ_SYN_ERROR[] = "!!! Syntax file ERROR !!!\n";
const char SZ_CODE_ERROR[] = "\n!!! Code file ERROR !!!\n";
const char SZ_CODE_WARNING[] = "\n!!! Code file WARNING !!!\n";

}  // namespace

const char* CVorLanguage::findHomeDir()
{
    return std::getenv("VORL_HOME");
}

// Composes "<home>/etc/<name>" into szPath (VORL_PATH_ROOM bytes). A path
// that does not fit is refused rather than cut, because a cut path may name
// another file.
bool CVorLanguage::composeSynPath(const char* szHome, const char* szName, char* szPath)
{
    if (!szName || !*szName)
        szName = "VORL.syn";
    // An absolute name is a path of its own, not a name under the home.
    int iLen = szName[0] == '/' ? std::snprintf(szPath, VORL_PATH_ROOM, "%s", szName)
                                : std::snprintf(szPath, VORL_PATH_ROOM, "%s/etc/%s", szHome, szName);
    if (iLen < 0 || static_cast<unsigned>(iLen) >= VORL_PATH_ROOM) {
        std::fprintf(pMsgSink, "!!! warning !!! : The path of the syntax file '%s/etc/%s' is longer than %u characters !\n",
                    szHome, szName, VORL_PATH_ROOM - 1);
        return false;
    }
    return true;
}

// The size of a file in bytes, 0 when it cannot be opened. Sizes that do not
// fit into 32 bits come back as the largest value, so that they are refused
// as too large instead of wrapping to a small size.
unsigned CVorRun::getFileSize(const char* szPath)
{
    FILE* pFile = std::fopen(szPath, "rb");
    if (!pFile)
        return 0;
    long lSize = -1;
    if (std::fseek(pFile, 0, SEEK_END) == 0)
        lSize = std::ftell(pFile);
    std::fclose(pFile);
    if (lSize < 0)
        return 0;
    if (static_cast<unsigned long long>(lSize) > UINT_MAX)
        return UINT_MAX;
    return static_cast<unsigned>(lSize);
}

// A path that names something other than a plain file (a directory, a
// named pipe, a device) is refused before it is opened: reading a pipe
// would wait for ever, and a directory reads as nothing useful. A path that
// does not exist is left to the callers, which report it as empty.
bool CVorRun::isNotRegularFile(const char* szPath)
{
    std::error_code ec;
    std::filesystem::file_status st = std::filesystem::status(szPath, ec);
    if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st))
        return false;
    std::fprintf(pMsgSink, "The file %s is not a regular file !\n", szPath);
    return true;
}

// The syntax file and the code file are both read whole into a buffer
// with four zero bytes after it, so that the readers may look a few bytes
// ahead without checking for the end.
bool CVorRun::loadWholeFile(const char* szPath, FILE*& pFile, uint32_t& iSize, char*& szText)
{
    if (isNotRegularFile(szPath))
        return false;
    // A file that is not there, or that may not be read, is no empty file:
    // the user is told which it is.
    if (std::FILE* pProbe = std::fopen(szPath, "rb")) {
        std::fclose(pProbe);
    } else {
        int iErr = errno;
        if (iErr == ENOENT)
            std::fprintf(pMsgSink, "The file %s does not exist !\n", szPath);
        else
            std::fprintf(pMsgSink, "The file %s cannot be read : %s !\n", szPath, std::strerror(iErr));
        return false;
    }
    iSize = getFileSize(szPath);
    if (iSize == 0) {
        std::fprintf(pMsgSink, "The file %s is empty !\n", szPath);
        return false;
    }
    if (iSize >= VORL_MAX_FILE_SIZE) {
        std::fprintf(pMsgSink, "The file %s is too large !\n", szPath);
        return false;
    }
    pFile = std::fopen(szPath, "rb");
    if (!pFile) {
        std::fprintf(pMsgSink, "!!! warning !!! : Open the file '%s' failed !\n", szPath);
        return false;
    }
    szText = static_cast<char*>(std::malloc(static_cast<size_t>(iSize) + 4));
    if (!szText)
        return warnMallocFailed();
    std::memset(szText + iSize, 0, 4);
    // A short read (a file that shrank) would leave part of the buffer
    // unset, and the readers or the matcher would take those bytes for
    // text: a short read is a failed read.
    if (std::fread(szText, 1, iSize, pFile) != iSize) {
        std::fprintf(pMsgSink, "!!! warning !!! : Read the file '%s' failed !\n", szPath);
        return false;
    }
    return true;
}

bool CVorLanguage::readSynFile(const char* szName)
{
    const char* szHome = findHomeDir();
    if (!szHome) {
        std::fprintf(pMsgSink, "!!! warning !!! : Cannot not find environment value 'VORL_HOME'\n");
        return false;
    }
    char szPath[VORL_PATH_ROOM];
    if (!composeSynPath(szHome, szName, szPath))
        return false;
    return readSynPath(szPath);
}

bool CVorLanguage::readSynPath(const char* szPath)
{
    if (!loadWholeFile(szPath, pSynFile, grammar.iSynFileSize, grammar.szSynText))
        return false;
    return buildGrammar();
}

// The loader reads the text in place and the grammar keeps it (its records
// point into it), so it is copied with the four zero bytes behind it.
bool CVorLanguage::readSynText(const char* pText, size_t iLen)
{
    if (iLen == 0 || iLen >= VORL_MAX_FILE_SIZE) {
        std::fprintf(pMsgSink, iLen ? "The syntax text is too large !\n" : "The syntax text is empty !\n");
        return false;
    }
    grammar.szSynText = static_cast<char*>(std::malloc(iLen + 4));
    if (!grammar.szSynText)
        return warnMallocFailed();
    std::memcpy(grammar.szSynText, pText, iLen);
    std::memset(grammar.szSynText + iLen, 0, 4);
    grammar.iSynFileSize = static_cast<uint32_t>(iLen);
    return buildGrammar();
}

// The readers take a zero byte for the end of the text: what follows it
// would be dropped without a word, and every run would then succeed
// while translating nothing. So the text is refused, at the line of the
// zero byte.
bool CVorLanguage::refuseZeroByte()
{
    const char* pText = grammar.szSynText;
    const char* pZero = static_cast<const char*>(std::memchr(pText, 0, grammar.iSynFileSize));
    if (!pZero)
        return true;
    iLineNo = 1;
    pLineStart = grammar.szSynText;
    for (const char* p = pText; p < pZero; p++) {
        if (*p == '\n') {
            iLineNo++;
            pLineStart = grammar.szSynText + (p + 1 - pText);
        }
    }
    pCur = grammar.szSynText + (pZero - pText);
    return retErrInfo("Error : A zero byte cannot stand in a syntax file !");
}

bool CVorLanguage::buildGrammar()
{
    if (!refuseZeroByte())
        return false;
    pCur = grammar.szSynText;
    pLineStart = grammar.szSynText;
    if (!makeSynTree() || !beginRuns())
        return false;
    iLineNo = 1;
    return true;
}

// Prints one diagnostic: the line number, the part of the current line read
// so far (at most 110 bytes, ending with the byte under the cursor when cut)
// and the message. The scanner fields are left as they are.
bool CVorRun::printDiagnostic(const char* szHeading, const char* szMessage)
{
    const char* pFrom = pLineStart;
    size_t iLen = 0;
    if (pLineStart && pCur && pCur > pLineStart) {
        iLen = static_cast<size_t>(pCur - pLineStart);
        if (iLen > EXCERPT_MAX) {
            pFrom = pCur - (EXCERPT_MAX - 1);
            iLen = EXCERPT_MAX;
            // The zero byte that ends the text is no character of the line.
            if (*pCur == 0)
                iLen--;
        }
    }
    // The excerpt is written by length, so a zero byte in it cannot cut it.
    std::fprintf(pMsgSink, "%s|1| Line %u : \"", szHeading, iLineNo);
    std::fwrite(pFrom, 1, iLen, pMsgSink);
    std::fprintf(pMsgSink, "\"<<<\n|2| %s\n", szMessage);
    szMsg = szMessage;
    return false;
}

bool CVorRun::retErrInfo(const char* szMessage)
{
    return printDiagnostic(SZ_SYN_ERROR, szMessage);
}

// Reports away from the reading position (a word kept in a record, a line
// already consumed, the mark of one column): the excerpt is the text from
// pFrom up to pTo, on syntax line iLine. The scanner fields keep these
// values, as after any diagnostic.
bool CVorRun::retErrInfoAt(uint32_t iLine, const char* pFrom, const char* pTo, const char* szMessage)
{
    iLineNo = iLine;
    pLineStart = const_cast<char*>(pFrom);
    pCur = const_cast<char*>(pTo);
    return retErrInfo(szMessage);
}

bool CVorRun::retErrInfo4CodeFile(const char* szMessage)
{
    return printDiagnostic(SZ_CODE_ERROR, szMessage);
}

bool CVorRun::retWarnInfo4CodeFile(const char* szMessage)
{
    return printDiagnostic(SZ_CODE_WARNING, szMessage);
}

bool CVorRun::printStrForDebug(const char* szLabel, const char* pText, unsigned iLen)
{
    if (!pText) {
        std::fprintf(pMsgSink, "%s : \n", szLabel);
        return true;
    }
    std::fprintf(pMsgSink, "%s : ", szLabel);
    std::fwrite(pText, 1, iLen, pMsgSink);
    std::fprintf(pMsgSink, "\n");
    return true;
}
