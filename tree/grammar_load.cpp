#include "grammar_load.h"

#include "vorl_language.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A name with a slash is a path; so is a name that is no file under
// $VORL_HOME/etc but one here.
bool isSyntaxPath(const std::string& synArg)
{
    if (synArg.find('/') != std::string::npos)
        return true;
    std::error_code ec;
    const char* szHome = std::getenv("VORL_HOME");
    if (szHome && fs::is_regular_file(fs::path(szHome) / "etc" / synArg, ec))
        return false;
    return fs::is_regular_file(synArg, ec);
}

// Points VORL_HOME for the load at a home whose etc holds a link to path.
bool offerPath(const std::string& path, const std::string& tempDir, std::string& name)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        std::fprintf(stderr, "vorl-tree: %s: No such file or directory\n", path.c_str());
        return false;
    }
    fs::path home = fs::path(tempDir) / "home";
    fs::create_directories(home / "etc", ec);
    fs::path target = fs::absolute(path, ec);
    name = fs::path(path).filename().string();
    if (name.empty())
        name = "syntax";
    fs::create_symlink(target, home / "etc" / name, ec);
    if (ec) {
        std::fprintf(stderr, "vorl-tree: cannot use the syntax file %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    setenv("VORL_HOME", home.c_str(), 1);
    return true;
}

// The messages of the load go to standard error: standard output is for
// the results alone.
bool readWithMessagesOnStderr(CVorLanguage& language, const std::string& name)
{
    FILE* pOldSink = language.pMsgSink;
    language.pMsgSink = stderr;
    bool bOk = language.readSynFile(name.c_str()) && !language.cAllocFailed;
    language.pMsgSink = pOldSink;
    return bOk;
}

}  // namespace

bool loadGrammar(CVorLanguage& language, const std::string& synArg, const std::string& tempDir)
{
    if (!isSyntaxPath(synArg))
        return readWithMessagesOnStderr(language, synArg);
    const char* szHome = std::getenv("VORL_HOME");
    std::optional<std::string> oldHome;
    if (szHome)
        oldHome = szHome;
    std::string name;
    bool bOk = offerPath(synArg, tempDir, name) && readWithMessagesOnStderr(language, name);
    if (oldHome)
        setenv("VORL_HOME", oldHome->c_str(), 1);
    else
        unsetenv("VORL_HOME");
    return bOk;
}
