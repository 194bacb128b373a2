// Loading the code file. The code buffer lives until the end of the run,
// because every match record points into it.
#include "vorl_language.h"

#include <cstdlib>
#include <cstring>

bool CVorLanguage::loadCodeFile(const char* szCodePath)
{
    iCodeFileSize = getFileSize(szCodePath);
    if (iCodeFileSize == 0) {
        std::printf("The file %s is empty !\n", szCodePath);
        return false;
    }
    if (iCodeFileSize >= VORL_MAX_FILE_SIZE) {
        std::printf("The file %s is too large !\n", szCodePath);
        return false;
    }
    pCodeFile = std::fopen(szCodePath, "rb");
    if (!pCodeFile) {
        std::printf("!!! warning !!! : Open the file '%s' failed !\n", szCodePath);
        return false;
    }
    szCodeText = static_cast<char*>(std::malloc(static_cast<size_t>(iCodeFileSize) + 4));
    if (!szCodeText) {
        std::printf("!!! warning !!! : malloc failed !\n");
        return false;
    }
    std::memset(szCodeText + iCodeFileSize, 0, 4);
    // Unread bytes would be matched as code; a short read is a failed read.
    if (std::fread(szCodeText, 1, iCodeFileSize, pCodeFile) != iCodeFileSize) {
        std::printf("!!! warning !!! : Read the file '%s' failed !\n", szCodePath);
        return false;
    }
    return true;
}

bool CVorLanguage::compileCodeFile(char cRun, const char* szCodePath, const char* szOutPath)
{
    (void)szOutPath;
    cRunType = cRun;
    if (cRunType == 'R' || cRunType == 'F')
        cFuzzy = 1;
    if (!loadCodeFile(szCodePath))
        return false;
    // Matching and output are not built yet: the run ends once the code file
    // has been loaded.
    return true;
}
