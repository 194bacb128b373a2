// The command line of vorl and the order of one run.
#include "vorl_language.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct RunArgs {
    char        cRunType = 'C';
    const char* szSynName = nullptr;
    const char* szCodeName = nullptr;
    const char* szOutName = nullptr;
    uint32_t    iExplainLine = 0;    // --explain LINE[:COLUMN]; 0: no report
    uint32_t    iExplainColumn = 0;
    bool        bEdits = false;      // --edits: R's edits as JSON lines, no output file
};

void printHelp()
{
    std::printf("-E : Syntax file' !\n");
    std::printf("-e : Syntax file' !\n");
    std::printf("-O : output file' !\n");
    std::printf("-o : output file' !\n");
    std::printf("-H : help' !\n");
    std::printf("-h : help' !\n");
}

// A number from 1 to 9,999,999 at p, p moved past it; false when there is none.
bool readPlaceNumber(const char*& p, uint32_t& iValue)
{
    iValue = 0;
    const char* pStart = p;
    while (*p >= '0' && *p <= '9' && p - pStart < 7)
        iValue = iValue * 10 + static_cast<uint32_t>(*p++ - '0');
    return p != pStart && iValue > 0;
}

// LINE or LINE:COLUMN, both counted from 1.
bool readPlace(const char* szPlace, RunArgs& args)
{
    const char* p = szPlace;
    if (!readPlaceNumber(p, args.iExplainLine))
        return false;
    args.iExplainColumn = 0;
    if (*p == ':') {
        p++;
        if (!readPlaceNumber(p, args.iExplainColumn))
            return false;
    }
    return *p == 0;
}

bool isOption(const char* szArg, const char* szUpper, const char* szLower)
{
    return std::strcmp(szArg, szUpper) == 0 || std::strcmp(szArg, szLower) == 0;
}

// Reads all arguments; false after printing the message of a bad command line.
bool readArgs(int argc, char** argv, RunArgs& args)
{
    for (int i = 1; i < argc; i++) {
        const char* szArg = argv[i];
        if (isOption(szArg, "-C", "-c")) {
            args.cRunType = 'C';
        } else if (isOption(szArg, "-T", "-t")) {
            args.cRunType = 'T';
        } else if (isOption(szArg, "-R", "-r")) {
            args.cRunType = 'R';
        } else if (isOption(szArg, "-F", "-f")) {
            args.cRunType = 'F';
        } else if (isOption(szArg, "-E", "-e")) {
            if (i + 1 >= argc) {
                std::printf("Miss parameter for '-E/-e' !\n");
                return false;
            }
            args.szSynName = argv[++i];
        } else if (isOption(szArg, "-O", "-o")) {
            if (i + 1 >= argc) {
                std::printf("Miss parameter for '-O/-o' !\n");
                return false;
            }
            args.szOutName = argv[++i];
        } else if (std::strcmp(szArg, "--explain") == 0) {
            if (i + 1 >= argc) {
                std::printf("Miss parameter for '--explain' !\n");
                return false;
            }
            if (!readPlace(argv[++i], args)) {
                std::printf("Bad place for '--explain' : %s !\n", argv[i]);
                return false;
            }
        } else if (std::strcmp(szArg, "--edits") == 0) {
            args.bEdits = true;
        } else if (isOption(szArg, "-H", "-h")) {
            printHelp();
        } else {
            args.szCodeName = szArg;
        }
    }
    if (!args.szCodeName) {
        std::printf("Miss code file !\n");
        return false;
    }
    if (args.bEdits && args.cRunType != 'R') {
        std::printf("The option '--edits' goes with the run type '-R' only !\n");
        return false;
    }
    return true;
}

// A standard descriptor that was closed would be taken by the next file
// opened: the syntax file would be read as the code named "-", and the
// reports would go into the output file. A stand-in opened the wrong way
// round holds its place, so that reading or writing it fails.
void holdClosedStandardFds()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        int iGot = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (iGot >= 0 && iGot != fd) {
            dup2(iGot, fd);
            close(iGot);
        }
    }
}

// The reports of F and the --explain report are what the user asked for
// when they go to standard output: a write that failed on the way, or the
// last flush, loses them, and the run fails, saying so where it still can.
bool resultsReachedStdout()
{
    errno = 0;
    bool bFlushed = std::fflush(stdout) == 0;
    if (bFlushed && !std::ferror(stdout))
        return true;
    int iErr = errno;
    if (iErr)
        std::fprintf(stderr, "The results cannot be written to standard output : %s !\n", std::strerror(iErr));
    else
        std::fprintf(stderr, "The results cannot be written to standard output !\n");
    return false;
}

// --edits: each edit that changes a byte, as one JSON line on standard
// output; a line that could not be written fails the run.
struct EditLines {
    bool bFailed = false;
};

void printEdit(void* pCaller, const CVorRun::stEdit& edit)
{
    EditLines& lines = *static_cast<EditLines*>(pCaller);
    if (!lines.bFailed && !writeEditJson(stdout, edit))
        lines.bFailed = true;
}

// The edits reached standard output whole, or the run says they did not.
bool finishEditLines(const EditLines& lines)
{
    if (!lines.bFailed)
        return resultsReachedStdout();
    resultsReachedStdout();
    return false;
}

const char* runTypeName(char cRunType)
{
    switch (cRunType) {
    case 'T': return "Translator";
    case 'R': return "Replace";
    case 'F': return "Find";
    default: return "Compiler";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    holdClosedStandardFds();
    if (argc < 2) {
        std::printf("Miss parameter !\n");
        return -1;
    }
    RunArgs args;
    if (!readArgs(argc, argv, args))
        return -1;
    if (!args.szSynName)
        args.szSynName = "VORL.syn";
    if (!args.szOutName)
        args.szOutName = "out.vorl";

    // With "-O -" the output is standard output, so that vorl can be a
    // filter: the run lines and every message go to standard error then.
    // Find writes no output file, and keeps its reports where they are.
    bool bOutIsStdout = (std::strcmp(args.szOutName, "-") == 0 && args.cRunType != 'F') || args.bEdits;
    FILE* pMessages = bOutIsStdout ? stderr : stdout;
    std::fprintf(pMessages, "Run type : %s\n", runTypeName(args.cRunType));
    std::fprintf(pMessages, "Syntax file : %s\n", args.szSynName);
    std::fprintf(pMessages, "code file : %s\n", args.szCodeName);
    std::fprintf(pMessages, "Output file : %s\n", args.szOutName);

    // A run that started ends with 1 when it failed, so that scripts can
    // tell; the messages have said why. An allocation that failed counts
    // even where the run went on without it.
    CVorLanguage* pLanguage = new CVorLanguage();
    pLanguage->pMsgSink = pMessages;
    pLanguage->initStart();
    EditLines lines;
    if (args.bEdits) {
        pLanguage->pOnEdit = printEdit;
        pLanguage->pOnEditCaller = &lines;
        pLanguage->cEditsOnly = 1;
    }
    bool bOk = pLanguage->readSynFile(args.szSynName) &&
               pLanguage->setExplainPlace(args.iExplainLine, args.iExplainColumn) &&
               pLanguage->compileCodeFile(args.cRunType, args.szCodeName, args.szOutName);
    bOk = bOk && !pLanguage->cAllocFailed;
    if (args.bEdits)
        bOk = finishEditLines(lines) && bOk;
    pLanguage->initEnd();
    delete pLanguage;
    bool bResultsOnStdout = pMessages == stdout && (args.cRunType == 'F' || args.iExplainLine > 0);
    if (bResultsOnStdout && !resultsReachedStdout())
        bOk = false;
    return bOk ? 0 : 1;
}
