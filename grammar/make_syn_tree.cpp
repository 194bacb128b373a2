// The top level of the syntax file: settings, comments and object headers,
// then the linking steps that turn the definitions into a grammar.
#include "vorl_language.h"

#include <cstring>

namespace {

// What a top-level directive starts. Object kinds are the letters handed on
// to the header reader: 'E' LINE, 'P' tree, 'p' sub-tree, 'S' STR, 'A'
// attribute group.
enum TopKind {
    TOP_OBJECT,
    TOP_COMMENT,
    TOP_CASE,
    TOP_DEBUG,
    TOP_FUZZY,
    TOP_INDENT,
    TOP_LINE_COMMENT,
    TOP_BLOCK_COMMENT,
    TOP_KEEP_COMMENT,
};

struct TopDirective {
    const char* szWord;
    TopKind     eKind;
    char        cObject;
    bool        bBlankAfter;  // the word counts only when a blank follows it
};

// Tried in this order; the first that matches is taken.
const TopDirective TOP_DIRECTIVES[] = {
    {"__DEF_EXPR__", TOP_OBJECT, 'E', true},
    {"__DEF_PATH__", TOP_OBJECT, 'P', true},
    {"__DEF_SUB_PATH__", TOP_OBJECT, 'p', true},
    {"__DEF_STR__", TOP_OBJECT, 'S', true},
    {"__//__", TOP_COMMENT, 0, false},
    {"__/*__", TOP_COMMENT, 0, false},
    {"__DEF_CASE_SENSITIVE__", TOP_CASE, 0, true},
    {"__DEF_DEBUG__", TOP_DEBUG, 0, true},
    {"__DEF_FUZZY__", TOP_FUZZY, 0, true},
    {"__DEF_INDENT__", TOP_INDENT, 0, true},
    {"__DEF_LINE_COMMENT__", TOP_LINE_COMMENT, 0, true},
    {"__DEF_LINES_COMMENT__", TOP_BLOCK_COMMENT, 0, true},
    {"__DEF_TRY_KEEP_COMMENT__", TOP_KEEP_COMMENT, 0, true},
    {"__DEF_ATTR_GROUP__", TOP_OBJECT, 'A', true},
};

struct IndentWord {
    const char* szWord;
    char        cMode;
};

// "COMPILER_TRANSLATOR" comes before "COMPILER", which is its beginning.
const IndentWord INDENT_WORDS[] = {
    {"NULL", 0},
    {"COMPILER_TRANSLATOR", 3},
    {"COMPILER", 1},
    {"TRANSLATOR", 2},
};

const unsigned NAME_MAX_LEN = 128;

const char* missingNameMessage(char cKind)
{
    switch (cKind) {
    case 'P': return "Miss a name after __DEF_PATH__ !";
    case 'p': return "Miss a name after __DEF_SUB_PATH__ !";
    case 'E': return "Miss a name after __DEF_EXPR__ !";
    case 'S': return "Miss a name after __DEF_STR__ !";
    default: return "Miss value after '__DEF_ATTR_GROUP__'";
    }
}

const char* tooManyMessage(char cKind)
{
    switch (cKind) {
    case 'E': return "Too many content after __DEF_EXPR__ !";
    case 'P':
    case 'p': return "Too many content after __DEF_PATH__ or __DEF_SUB_PATH__ !";
    case 'S': return "Too many content after __DEF_STR__ !";
    default: return "Too many content after __DEF_ATTR_GROUP__ !";
    }
}

}  // namespace

// At "__//__" or "__/*__": skips the comment. A line comment stops before its
// line feed, which the caller counts. A block comment runs to "__*/__" and the
// rest of that line, line feed included, so reading resumes at the start of
// the next line; without "__*/__" it runs to the end of the text.
bool CVorLanguage::skipSynComment()
{
    if (startsWith(pCur, "__//__"))
        return skipToLineEnd();
    pCur += 6;
    while (*pCur && !startsWith(pCur, "__*/__")) {
        if (*pCur == '\n')
            passSynLineFeed();
        else
            pCur++;
    }
    return passSynLineEnd();
}

// At a comment that takes a line of its own: skips it together with the one
// line feed that ends it, counting the line. A block comment has already
// taken the line feed of its end mark's line; the character there belongs to
// the next line, even when that is an empty line's line feed.
bool CVorLanguage::skipSynCommentLine()
{
    bool bLineComment = startsWith(pCur, "__//__");
    skipSynComment();
    if (bLineComment && *pCur == '\n')
        passSynLineFeed();
    return true;
}

// At a line feed: steps over it and starts the next line.
bool CVorLanguage::passSynLineFeed()
{
    pCur++;
    iLineNo++;
    pLineStart = pCur;
    return true;
}

bool CVorLanguage::isSynCommentMark(const char* p)
{
    return startsWith(p, "__//__") || startsWith(p, "__/*__");
}

// Stops on the line feed that ends the line, or on the end of the text.
bool CVorLanguage::skipToLineEnd()
{
    while (*pCur && *pCur != '\n')
        pCur++;
    return true;
}

// Skips blanks; true when nothing else stands on the line: its line feed is
// then stepped over, the end of the text or a comment mark is left in place.
bool CVorLanguage::endsLineHere()
{
    skipBlanks();
    if (*pCur == '\n')
        return passSynLineFeed();
    return !*pCur || isSynCommentMark(pCur);
}

// Skips the rest of the line together with its line feed, counting the line.
bool CVorLanguage::passSynLineEnd()
{
    skipToLineEnd();
    if (*pCur == '\n')
        passSynLineFeed();
    return true;
}

// Reports with the offending character as the last one of the excerpt. The
// zero byte that ends the text is no character of the line and is not
// stepped over: the excerpt would carry it to the console.
bool CVorLanguage::retErrAfterOffending(const char* szMessage)
{
    if (*pCur)
        pCur++;
    return retErrInfo(szMessage);
}

bool CVorLanguage::skipSpacesTabs()
{
    while (isSpaceTabChar(*pCur))
        pCur++;
    return true;
}

bool CVorLanguage::skipBlanks()
{
    while (isBlankChar(*pCur))
        pCur++;
    return true;
}

bool CVorLanguage::makeSynTree()
{
    while (*pCur) {
        if (isBlankChar(*pCur)) {
            pCur++;
        } else if (*pCur == '\n') {
            passSynLineFeed();
        } else if (!readTopLevelItem()) {
            return false;
        }
    }
    return runLinkingSteps();
}

// Reads one directive or comment at pCur and leaves pCur on the first
// character it did not consume.
bool CVorLanguage::readTopLevelItem()
{
    for (const TopDirective& d : TOP_DIRECTIVES) {
        size_t iLen = std::strlen(d.szWord);
        if (!startsWith(pCur, d.szWord) || (d.bBlankAfter && !isSpaceTabChar(pCur[iLen])))
            continue;
        if (d.eKind == TOP_COMMENT)
            return skipSynComment();
        pCur += iLen + 1;
        skipSpacesTabs();
        switch (d.eKind) {
        case TOP_OBJECT: return readObjectHeader(d.cObject);
        case TOP_CASE:
            return readYesNoSetting(grammar.cCaseSensitive, "Miss value 'Y' or 'N' after '__DEF_CASE_SENSITIVE__'");
        case TOP_DEBUG: return readDebugSetting();
        case TOP_FUZZY: return readYesNoSetting(grammar.cFuzzy, "Miss value 'Y' or 'N' after '__DEF_FUZZY__'");
        case TOP_INDENT: return readIndentSetting();
        case TOP_LINE_COMMENT: return readLineCommentSetting();
        case TOP_BLOCK_COMMENT: return readBlockCommentSetting();
        case TOP_KEEP_COMMENT:
            return readYesNoSetting(grammar.cTryKeepComment, "Miss value 'Y' or 'N' after '__DEF_TRY_KEEP_COMMENT__'");
        default: break;
        }
    }
    return retErrInfo("Syntax error !");
}

// At the value of a Y/N setting: consumes the one letter.
bool CVorLanguage::readYesNoSetting(char& cField, const char* szMessage)
{
    if (*pCur == 'Y' || *pCur == 'y')
        cField = 1;
    else if (*pCur == 'N' || *pCur == 'n')
        cField = 0;
    else
        return retErrInfo(szMessage);
    pCur++;
    return true;
}

// The switch, then the limits that may follow it. The limits reader starts on
// the character after the letter and stops on the first character that is
// not part of the limits, where the main loop goes on.
bool CVorLanguage::readDebugSetting()
{
    if (!readYesNoSetting(grammar.cDebug, "Miss value 'Y' or 'N' after '__DEF_DEBUG__'"))
        return false;
    return readDebugLimit();
}

bool CVorLanguage::readIndentSetting()
{
    for (const IndentWord& w : INDENT_WORDS) {
        if (startsWith(pCur, w.szWord)) {
            grammar.cIndentMode = w.cMode;
            pCur += std::strlen(w.szWord);
            return true;
        }
    }
    return retErrInfo("Miss value 'NULL', 'COMPILER', 'TRANSLATOR' or 'COMPILER_TRANSLATOR' after '__DEF_INDENT__'");
}

// Reads one visible token as a comment marker; an empty one is reported.
bool CVorLanguage::readCommentMarker(char*& pMarker, uint32_t& iMarkerLen, const char* szMessage)
{
    if (!getVisibleStr())
        return false;
    if (iTokenLen == 0)
        return retErrInfo(szMessage);
    pMarker = pToken;
    iMarkerLen = iTokenLen;
    return true;
}

// Whether the translation side of a marker setting follows; steps over ">>>"
// and its blanks when it does.
bool CVorLanguage::atTranslationSide()
{
    skipSpacesTabs();
    if (!startsWith(pCur, ">>>"))
        return false;
    pCur += 3;
    skipSpacesTabs();
    return true;
}

bool CVorLanguage::readLineCommentSetting()
{
    if (!readCommentMarker(grammar.pLineComment, grammar.iLineCommentLen, "Miss content after '__DEF_LINE_COMMENT__'"))
        return false;
    grammar.pTranLineComment = grammar.pLineComment;
    grammar.iTranLineCommentLen = grammar.iLineCommentLen;
    if (!atTranslationSide())
        return true;
    return readCommentMarker(grammar.pTranLineComment, grammar.iTranLineCommentLen, "Miss content after '>>>'");
}

bool CVorLanguage::readBlockCommentSetting()
{
    if (!readCommentMarker(grammar.pBlockCommentBegin, grammar.iBlockCommentBeginLen,
                           "Miss content after '__DEF_LINES_COMMENT__'"))
        return false;
    skipSpacesTabs();
    if (!readCommentMarker(grammar.pBlockCommentEnd, grammar.iBlockCommentEndLen,
                           "Miss the second content for '__DEF_LINES_COMMENT__'"))
        return false;
    grammar.pTranBlockCommentBegin = grammar.pBlockCommentBegin;
    grammar.iTranBlockCommentBeginLen = grammar.iBlockCommentBeginLen;
    grammar.pTranBlockCommentEnd = grammar.pBlockCommentEnd;
    grammar.iTranBlockCommentEndLen = grammar.iBlockCommentEndLen;
    if (!atTranslationSide())
        return true;
    if (!readCommentMarker(grammar.pTranBlockCommentBegin, grammar.iTranBlockCommentBeginLen,
                           "Miss content after '>>>'"))
        return false;
    skipSpacesTabs();
    return readCommentMarker(grammar.pTranBlockCommentEnd, grammar.iTranBlockCommentEndLen,
                             "Miss the second content for '>>>'");
}

// Checks the name just read into pToken/iTokenLen. For a keyword or a taken
// name the excerpt is made to show exactly the name.
bool CVorLanguage::checkObjectName(char cKind)
{
    unsigned iLen = iTokenLen;
    if (iLen == 0)
        return retErrInfo(missingNameMessage(cKind));
    if (iLen <= 4 || std::strncmp(pToken, "__", 2) != 0 || std::strncmp(pToken + iLen - 2, "__", 2) != 0)
        return retErrInfo("The name format must be '__xxx__' !");
    if (iLen > NAME_MAX_LEN)
        return retErrInfo("The name is too long !");
    const char* szClash = nullptr;
    if (isKeyword(pToken, iLen))
        szClash = "Key word can not be defined !";
    else if (findLineName(pToken, iLen) || findTreeName(pToken, iLen) || findStrName(pToken, iLen) ||
             findAttrGroupName(pToken, iLen))
        szClash = "This name cannot be redefined !";
    if (!szClash)
        return true;
    return retErrInfoAt(iLineNo, pToken, pToken + iLen, szClash);
}

// The rest of a header line after the name, up to (not over) its line feed.
// A tree header may carry a priority there.
bool CVorLanguage::readHeaderRest(char cKind, unsigned& iPriority)
{
    iPriority = 0;
    skipBlanks();
    if (!*pCur)
        return retErrInfo("Miss content at the end !");
    if (cKind == 'E')
        return *pCur == '\n' ? true : retErrInfo(tooManyMessage(cKind));
    if (cKind == 'P' || cKind == 'p') {
        if (!getBoundedInt(iPriority, "The priority is too long !"))
            return false;
        skipBlanks();
    }
    if (*pCur == '\n')
        return true;
    return retErrAfterOffending(tooManyMessage(cKind));
}

// From the name of an object header to the end of its body.
bool CVorLanguage::readObjectHeader(char cKind)
{
    if (!getCmpStr())
        return false;
    if (!checkObjectName(cKind))
        return false;
    // The readers take the name from the token, which the rest of the header
    // line overwrites when a priority is read.
    char* pName = pToken;
    uint16_t iNameLen = iTokenLen;
    unsigned iPriority = 0;
    if (!readHeaderRest(cKind, iPriority))
        return false;
    pToken = pName;
    iTokenLen = iNameLen;
    passSynLineFeed();
    if (!callObjectReader(cKind, iPriority))
        return false;
    // The reader rests on the last character it consumed; the zero byte that
    // ends the text is never stepped over.
    if (*pCur)
        pCur++;
    return true;
}

bool CVorLanguage::callObjectReader(char cKind, unsigned iPriority)
{
    switch (cKind) {
    case 'E': return createNewLine();
    case 'P':
    case 'p': return createNewTree(cKind, iPriority);
    case 'S': return createNewStr();
    default: return createNewAttrGroup();
    }
}
