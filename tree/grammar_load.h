// Loading the grammar once, in the parent, before any file is run.
#pragma once

#include <string>

class CVorLanguage;

// synArg is a path to a syntax file or a name in $VORL_HOME/etc. vorl only
// looks under $VORL_HOME/etc, so a path is offered to it there through a
// link in the private directory. What vorl says while loading goes to
// standard error.
bool loadGrammar(CVorLanguage& language, const std::string& synArg, const std::string& tempDir);
