// The one context of a vorl run and every record it builds.
//
// All state of a run lives in one CVorLanguage object; every operation of the
// program and of its two libraries is a member of that class. Records are
// plain structures taken from fixed-size node pools; each pooled record ends
// with its own next link, which doubles as the pool's free-list link.
#ifndef VORL_LANGUAGE_H
#define VORL_LANGUAGE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Files at or above this size are refused, both syntax and code files.
const uint32_t VORL_MAX_FILE_SIZE = 53687091u;
// Room for the composed syntax-file path, terminator included.
const unsigned VORL_PATH_ROOM = 1024u;
// Longest run of name characters a token may have.
const unsigned VORL_MAX_NAME_TOKEN = 1024u;
// Slots in each of the two memo tables of the matcher.
const unsigned VORL_MEMO_SLOTS = 2021u;

// ---------------------------------------------------------------------------
// General nodes of the string pool
// ---------------------------------------------------------------------------

// The general node: a piece of text inside one of the two file buffers, or an
// element of a list whose owner gives the fields their meaning.
struct stString {
    char*     pText;   // not terminated; iLen bytes
    uint32_t  iLen;
    char      cType;   // tag defined by the list's owner
    uint32_t  iNum;    // number defined by the list's owner
    void*     pLink;   // second link, defined by the owner
    stString* pNext;   // list link; also the pool link
};

// One level of the code file's indentation; lives in the string pool.
struct stIndent {
    char*     pText;   // first blank or tab of the line that opened the level
    uint32_t  iLen;    // blanks and tabs of that line
    char      cType;   // 'Y' while an indented tree match runs, 'N' after, 0 before
    uint32_t  iNum;    // the level value the record stands for
    stIndent* pLink;   // enclosing level
    stIndent* pNext;   // inner level; also the pool link
};

// One node of a parsed expression; lives in the string pool, pool link pPrev.
struct stExprInfo {
    char*       pText;
    uint32_t    iLen;
    char        cType;   // 'F' function item, 'P' parameter item, 0 head
    uint32_t    iDepth;  // head: syntax-file line number
    stExprInfo* pNext;
    stExprInfo* pPrev;   // also the pool link
};

// ---------------------------------------------------------------------------
// Definitions read from the syntax file
// ---------------------------------------------------------------------------

struct stStrLevel {
    uint32_t    iMin;
    uint32_t    iMax;
    char        cChars[128];  // 1 where the ASCII character may appear
    uint8_t     bNonAscii;    // 1 when bytes 0x80..0xFF may appear
    stStrLevel* pNext;
};

struct stStr {
    char*       pName;
    uint32_t    iNameLen;
    uint32_t    iMinLen;
    uint32_t    iMaxLen;
    stStrLevel* pLevels;
    stString*   pNoWords;     // excluded words, newest first
    stStr*      pNext;
};

struct stLineLevel {
    uint32_t     iLineNo;
    stString*    pWords;
    stString*    pTran;       // translation pieces; null without a part
    uint32_t     iPriority;   // operator levels only
    stLineLevel* pNext;
};

struct stLine {
    char*        pName;
    uint32_t     iNameLen;
    stLineLevel* pEleStrList;
    stLineLevel* pEleList;
    stLineLevel* pEleWordList;
    stLineLevel* pOprList;
    stLineLevel* pBefList;
    stLineLevel* pAftList;
    char*        pSpl;
    uint32_t     iSplLen;
    char*        pSplTran;
    uint32_t     iSplTranLen;
    char*        pSub1;
    uint32_t     iSub1Len;
    char*        pSub2;
    uint32_t     iSub2Len;
    stLine*      pNext;
};

// Attribute bits of a compile-part line.
const uint32_t VORL_ATTR_SKIP_INDENT  = 0x1u;
const uint32_t VORL_ATTR_CAN_SKIP     = 0x2u;
const uint32_t VORL_ATTR_NEXT_LINE    = 0x4u;
const uint32_t VORL_ATTR_NEXT_LINES   = 0x8u;
const uint32_t VORL_ATTR_NOT_EXPR_END = 0x10u;
const uint32_t VORL_ATTR_HAS_STR      = 0x20u;
const uint32_t VORL_ATTR_STRING       = 0x80000000u;
// Attribute bits of a translation-part line (STRING as above).
const uint32_t VORL_TATTR_EXPR                  = 0x1u;
const uint32_t VORL_TATTR_IF_SOME_WITH_UP       = 0x2u;
const uint32_t VORL_TATTR_IF_NOT_SOME_WITH_UP   = 0x4u;
const uint32_t VORL_TATTR_IF_SOME_WITH_DOWN     = 0x8u;
const uint32_t VORL_TATTR_IF_NOT_SOME_WITH_DOWN = 0x10u;
const uint32_t VORL_TATTR_HIDE                  = 0x20u;
const uint32_t VORL_TATTR_SKIP_C_EXPR           = 0x40u;

struct stTreeCplLevel {
    char*           pLine;          // first iColumns characters are the marks
    char*           pOtherName;
    uint32_t        iOtherNameLen;  // the line ordinal while pOtherName is null
    uint32_t        iPriority;
    uint32_t        iAttr;
    stExprInfo*     pExprList;
    stStr*          pStr;
    char            cPathChar;
    char*           pContent;
    uint32_t        iContentLen;
    char            cContentKind;
    uint32_t        iLineNo;
    uint32_t        iIndent;
    stTreeCplLevel* pNext;
};

struct stTreeTranLevel {
    char             cGroupStart;
    char*            pLine;
    char*            pOtherName;
    uint32_t         iOtherNameLen;
    char             cBy;            // 'b' by(...), 'v' byv(...), 0 plain
    uint32_t         iAttr;
    stExprInfo*      pExpr;
    char             cPathChar;
    char*            pAfterPathChar;
    uint32_t         iIndent;
    char*            pContent;       // null: write the matched code
    uint32_t         iContentLen;
    uint32_t         iLineNo;
    stTreeTranLevel* pNext;
};

struct stTree {
    char             cKind;       // 'P' path, 'p' sub-path
    char*            pName;
    uint32_t         iNameLen;
    uint32_t         iPriority;
    uint32_t         iColumns;
    stTreeCplLevel*  pCplLevels;
    stTreeTranLevel* pTranLevels;
    stTree*          pNext;
};

// Content kinds of a tree line.
const char VORL_KIND_ANY    = 1;
const char VORL_KIND_BLANK1 = 2;  // __\b__
const char VORL_KIND_TAB    = 3;  // __\t__
const char VORL_KIND_LF     = 4;  // __\n__
const char VORL_KIND_BLANK  = 5;  // __BLANK__
const char VORL_KIND_WORD   = 6;
const char VORL_KIND_TREE   = 7;
const char VORL_KIND_LINE   = 8;
const char VORL_KIND_STR    = 9;

// ---------------------------------------------------------------------------
// Paths and match records
// ---------------------------------------------------------------------------

struct stPath {
    stTreeCplLevel*  pCplLevel;
    stTreeTranLevel* pTranLevel;
    stPath*          pNext;
    stPath*          pAlt;        // also the pool link
};

struct stPathHead {
    stTree*     pTree;
    uint32_t    iPathNo;
    stPath*     pCplPath;
    stPath*     pTranPath;
    stPathHead* pNext;
};

// One match record; a few fields mean different things on the tree side
// ('P') and the line side ('E').
struct stCompileInfo {
    uint32_t iRepeatNo;
    uint32_t iLineNo;
    char*    pLineStart;
    uint32_t iIndentLen;
    char     cType;
    char     cKind;
    char     cKindTried;
    char*    pStrName;
    uint32_t iStrNameLen;
    char*    pObjName;
    uint32_t iObjNameLen;
    uint32_t iPriority;
    char*    pVal;
    union { uint32_t iPathNo; uint32_t iValLen; };
    union { char* pOtherName; stString* pWords; };
    union { uint32_t iOtherNameLen; uint32_t iOprPriority; };
    union { char* pText; stCompileInfo* pPrevElem; };
    uint32_t       iTextLen;
    stExprInfo*    pExpr;
    stString*      pTran;
    stString*      pComment;
    stCompileInfo* pFork;
    stCompileInfo* pNext;
};

// One slot of a memo table: a code position and what is known there.
struct stMemoSlot {
    char* pPos;
    void* pObj;
};

// ---------------------------------------------------------------------------
// Storage blocks
// ---------------------------------------------------------------------------

// Chunk header; the node slots follow it in the same allocation.
struct stPoolChunk {
    stPoolChunk* pPrev;
    stPoolChunk* pNext;
};

// The state of one node pool.
template <class T>
struct stNodePool {
    stPoolChunk* pNewest;
    uint32_t     iInitCount;
    uint32_t     iGrowCount;
    T*           pFree;
};

// Elements of the two scratch stacks; the stacks only clear and move them.
struct stLogic {
    void*    pObj;
    uint32_t iValue;
    char     cOp;
};

struct stStack {
    void*    pObj;
    char*    pText;
    uint32_t iLen;
    char     cType;
};

// Chunk header of a scratch stack; the element slots follow it.
struct stSckChunk {
    stSckChunk* pPrev;
    stSckChunk* pNext;
};

template <class T>
struct stSck {
    stSckChunk* pCurChunk;
    T*          pTop;        // null while the current chunk holds nothing
    uint32_t    iChunkSize;
    uint32_t    iFreeSlots;
};

// ---------------------------------------------------------------------------
// The context
// ---------------------------------------------------------------------------

class CVorLanguage {
public:
    CVorLanguage() {}
    ~CVorLanguage() {}
    CVorLanguage(const CVorLanguage&) = delete;
    CVorLanguage& operator=(const CVorLanguage&) = delete;

    // Files and buffers
    FILE*    pSynFile = nullptr;
    uint32_t iSynFileSize = 0;
    char*    szSynText = nullptr;
    FILE*    pCodeFile = nullptr;
    uint32_t iCodeFileSize = 0;
    char*    szCodeText = nullptr;
    FILE*    pOutFile = nullptr;

    // Scanner
    char*       pCur = nullptr;
    char*       pLineStart = nullptr;
    uint32_t    iLineNo = 1;
    uint32_t    iIndentLen = 0;
    char        cIndentRel = 0;
    char*       pToken = nullptr;
    uint16_t    iTokenLen = 0;
    const char* szMsg = nullptr;

    // Definitions and grammar
    stStr*      pStrList = nullptr;
    stLine*     pLineList = nullptr;
    stTree*     pTreeList = nullptr;
    stString*   pAttrGroupList = nullptr;
    stPathHead* pPathHeadList = nullptr;
    stString*   pLoopStack = nullptr;
    stString*   pPathsByType[9] = {};

    // Settings of the syntax file
    char      cCaseSensitive = 1;
    char      cFuzzy = 1;
    char      cTryKeepComment = 1;
    char      cDebug = 0;
    stString* pDebugLimits = nullptr;
    char      cIndentMode = 0;

    // Comment markers of the code file, pointers into szSynText
    char*    pLineComment = nullptr;
    uint32_t iLineCommentLen = 0;
    char*    pBlockCommentBegin = nullptr;
    uint32_t iBlockCommentBeginLen = 0;
    char*    pBlockCommentEnd = nullptr;
    uint32_t iBlockCommentEndLen = 0;
    char*    pTranLineComment = nullptr;
    uint32_t iTranLineCommentLen = 0;
    char*    pTranBlockCommentBegin = nullptr;
    uint32_t iTranBlockCommentBeginLen = 0;
    char*    pTranBlockCommentEnd = nullptr;
    uint32_t iTranBlockCommentEndLen = 0;

    // Matching state
    char           cRunType = 'C';
    char*          pFarthest = nullptr;
    char*          pPassStart = nullptr;
    char*          pPassEnd = nullptr;
    uint32_t       iPassFirstLine = 0;
    uint32_t       iPassLastLine = 0;
    stIndent*      pIndentHead = nullptr;
    stIndent*      pIndentCur = nullptr;
    stString*      pIndentLevels = nullptr;
    uint32_t       iSkipIndentDepth = 0;
    stString*      pCommentHead = nullptr;
    stString*      pCommentTail = nullptr;
    char*          pResumeCur = nullptr;
    char*          pResumeLineStart = nullptr;
    uint32_t       iResumeIndentLen = 0;
    uint32_t       iResumeLineNo = 0;
    char           cResumeIndentRel = 0;
    stString*      pLineStack = nullptr;
    uint32_t       iLineDepth = 0;
    char           cCurKind = 0;
    char           cCurBar = '|';
    uint32_t       iReplayDepth = 0;
    stMemoSlot*    pSuccessMemo = nullptr;
    stMemoSlot*    pFailMemo = nullptr;
    stCompileInfo* pCompileInfoRoot = nullptr;
    stCompileInfo* pCurCompileInfo = nullptr;

    // Output
    stString* pOutBuf = nullptr;
    char*     pOutPos = nullptr;
    uint32_t  iRowNo = 0;
    uint32_t  iGroupNo = 0;
    uint32_t  iLastOutLine = 0;
    stString* pLineTranList = nullptr;
    char      cPendingPathChar = '|';
    stString* pOutIndent = nullptr;

    // Expression evaluation
    stString*      pStore = nullptr;
    char*          pExprText = nullptr;
    uint32_t       iExprTextLen = 0;
    char           cExprResult = 0;
    stCompileInfo* pExprRecord = nullptr;

    // Node pools and scratch stacks
    stNodePool<stString>        stringPool = {};
    stNodePool<stStr>           strPool = {};
    stNodePool<stStrLevel>      strLevelPool = {};
    stNodePool<stLine>          linePool = {};
    stNodePool<stLineLevel>     lineLevelPool = {};
    stNodePool<stTree>          treePool = {};
    stNodePool<stTreeCplLevel>  treeCplLevelPool = {};
    stNodePool<stTreeTranLevel> treeTranLevelPool = {};
    stNodePool<stPath>          pathPool = {};
    stNodePool<stPathHead>      pathHeadPool = {};
    stNodePool<stCompileInfo>   compileInfoPool = {};
    stSck<stLogic>              logicSck = {};
    stSck<stStack>              stackSck = {};

    // ===== Node pools (vorlarena) =========================================
    template <class T>
    bool initPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit, unsigned iGrow,
                  uint32_t& iInitField, uint32_t& iGrowField);
    template <class T>
    bool addPool(stPoolChunk*& pNewest, T*& pFree, unsigned iCount);
    template <class T>
    T* getNode(stPoolChunk*& pNewest, T*& pFree, unsigned iGrow);
    template <class T>
    bool freeNode(T*& pNode, T*& pFree);
    template <class T>
    bool freeList(T*& pFirst, T*& pFree);
    bool dropPool(stPoolChunk* pNewest);

    bool initStringPool(unsigned iInit, unsigned iGrow);
    bool addStringPool(unsigned iCount);
    bool dropStringPool();
    stString* getStringNode();
    bool freeStringNode(stString*& p);
    bool freeStringList(stString*& p);
    bool freeExprInfoNode(stExprInfo*& p);
    bool freeExprInfoList(stExprInfo*& p);
    bool freeIndentNode(stIndent*& p);
    bool freeIndentList(stIndent*& p);

    bool initStrPool(unsigned iInit, unsigned iGrow);
    bool addStrPool(unsigned iCount);
    bool dropStrPool();
    stStr* getStrNode();
    bool freeStrNode(stStr*& p);
    bool freeStrList(stStr*& p);

    bool initStrLevelPool(unsigned iInit, unsigned iGrow);
    bool addStrLevelPool(unsigned iCount);
    bool dropStrLevelPool();
    stStrLevel* getStrLevelNode();
    bool freeStrLevelNode(stStrLevel*& p);
    bool freeStrLevelList(stStrLevel*& p);

    bool initLinePool(unsigned iInit, unsigned iGrow);
    bool addLinePool(unsigned iCount);
    bool dropLinePool();
    stLine* getLineNode();
    bool freeLineNode(stLine*& p);
    bool freeLineList(stLine*& p);

    bool initLineLevelPool(unsigned iInit, unsigned iGrow);
    bool addLineLevelPool(unsigned iCount);
    bool dropLineLevelPool();
    stLineLevel* getLineLevelNode();
    bool freeLineLevelNode(stLineLevel*& p);
    bool freeLineLevelList(stLineLevel*& p);

    bool initTreePool(unsigned iInit, unsigned iGrow);
    bool addTreePool(unsigned iCount);
    bool dropTreePool();
    stTree* getTreeNode();
    bool freeTreeNode(stTree*& p);
    bool freeTreeList(stTree*& p);

    bool initTreeCplLevelPool(unsigned iInit, unsigned iGrow);
    bool addTreeCplLevelPool(unsigned iCount);
    bool dropTreeCplLevelPool();
    stTreeCplLevel* getTreeCplLevelNode();
    bool freeTreeCplLevelNode(stTreeCplLevel*& p);
    bool freeTreeCplLevelList(stTreeCplLevel*& p);

    bool initTreeTranLevelPool(unsigned iInit, unsigned iGrow);
    bool addTreeTranLevelPool(unsigned iCount);
    bool dropTreeTranLevelPool();
    stTreeTranLevel* getTreeTranLevelNode();
    bool freeTreeTranLevelNode(stTreeTranLevel*& p);
    bool freeTreeTranLevelList(stTreeTranLevel*& p);

    bool initPathPool(unsigned iInit, unsigned iGrow);
    bool addPathPool(unsigned iCount);
    bool dropPathPool();
    stPath* getPathNode();
    bool freePathNode(stPath*& p);
    bool freePathList(stPath*& p);

    bool initPathHeadPool(unsigned iInit, unsigned iGrow);
    bool addPathHeadPool(unsigned iCount);
    bool dropPathHeadPool();
    stPathHead* getPathHeadNode();
    bool freePathHeadNode(stPathHead*& p);
    bool freePathHeadList(stPathHead*& p);

    bool initCompileInfoPool(unsigned iInit, unsigned iGrow);
    bool addCompileInfoPool(unsigned iCount);
    bool dropCompileInfoPool();
    stCompileInfo* getCompileInfoNode();
    bool freeCompileInfoNode(stCompileInfo*& p);
    bool freeCompileInfoList(stCompileInfo*& p);

    // The pool link of each record type.
    static stString*& poolLink(stString* p) { return p->pNext; }
    static stStr*& poolLink(stStr* p) { return p->pNext; }
    static stStrLevel*& poolLink(stStrLevel* p) { return p->pNext; }
    static stLine*& poolLink(stLine* p) { return p->pNext; }
    static stLineLevel*& poolLink(stLineLevel* p) { return p->pNext; }
    static stTree*& poolLink(stTree* p) { return p->pNext; }
    static stTreeCplLevel*& poolLink(stTreeCplLevel* p) { return p->pNext; }
    static stTreeTranLevel*& poolLink(stTreeTranLevel* p) { return p->pNext; }
    static stPath*& poolLink(stPath* p) { return p->pAlt; }
    static stPathHead*& poolLink(stPathHead* p) { return p->pNext; }
    static stCompileInfo*& poolLink(stCompileInfo* p) { return p->pNext; }

    // ===== Scratch stacks (vorlarena) =====================================
    template <class T>
    bool initSck(stSck<T>& sck, unsigned iChunkSize);
    template <class T>
    bool addSck(stSck<T>& sck, unsigned iChunkSize);
    template <class T>
    bool pushSck(stSck<T>& sck);
    template <class T>
    bool popSck(stSck<T>& sck);
    template <class T>
    T* goBackSck(stSck<T>& sck, unsigned n);
    unsigned countUsedSck(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots);
    bool isSckUsed(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots);
    bool dropSck(stSckChunk* pCurChunk);

    bool initLogicSck(unsigned iChunkSize);
    bool addLogicSck(unsigned iChunkSize);
    bool pushLogicSck();
    bool popLogicSck();
    stLogic* goBackLogicSck(unsigned n);
    unsigned countUsedLogicSck();
    bool isLogicSckUsed();
    bool dropLogicSck();

    bool initStackSck(unsigned iChunkSize);
    bool addStackSck(unsigned iChunkSize);
    bool pushStackSck();
    bool popStackSck();
    stStack* goBackStackSck(unsigned n);
    unsigned countUsedStackSck();
    bool isStackSckUsed();
    bool dropStackSck();

    // ===== Context lifecycle (vorlgrammar) ================================
    bool initStart();
    bool initEnd();

    // ===== Syntax file loading and diagnostics (vorlgrammar) ==============
    bool readSynFile(const char* szName);
    unsigned getFileSize(const char* szPath);
    bool retErrInfo(const char* szMessage);
    bool retErrInfo4CodeFile(const char* szMessage);
    bool retWarnInfo4CodeFile(const char* szMessage);
    bool printStrForDebug(const char* szLabel, const char* pText, unsigned iLen);
    bool printDiagnostic(const char* szHeading, const char* szMessage);
    bool composeSynPath(const char* szHome, const char* szName, char* szPath);
    const char* findHomeDir();

    // ===== Lexical functions (vorlgrammar) ================================
    bool isLetter();
    bool isName();
    bool isVisible();
    bool getCmpStr();
    bool getInt();
    bool getVisibleStr();
    bool cmpStr(const char* a, const char* b, unsigned n);
    bool isKeyword(const char* s, unsigned n);
    stStr* findStrName(const char* pName, unsigned iLen);
    stLine* findLineName(const char* pName, unsigned iLen);
    stTree* findTreeName(const char* pName, unsigned iLen);
    stString* findAttrGroupName(const char* pName, unsigned iLen);
    static bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    static bool startsWith(const char* p, const char* szWord);

    // ===== Syntax file top level (vorlgrammar) ============================
    bool makeSynTree();
    bool skipSynComment();
    bool runLinkingSteps();
    // -- top-level helpers of the settings and headers reader --
    bool retErrAfterOffending(const char* szMessage);
    bool passSynLineFeed();
    bool skipSynCommentLine();
    bool readTopLevelItem();
    bool skipSpacesTabs();
    bool skipBlanks();
    bool readYesNoSetting(char& cField, const char* szMessage);
    bool readDebugSetting();
    bool readIndentSetting();
    bool readCommentMarker(char*& pMarker, uint32_t& iMarkerLen, const char* szMessage);
    bool atTranslationSide();
    bool readLineCommentSetting();
    bool readBlockCommentSetting();
    bool checkObjectName(char cKind);
    bool readHeaderRest(char cKind, unsigned& iPriority);
    bool readObjectHeader(char cKind);
    bool callObjectReader(char cKind, unsigned iPriority);
    // -- nodes taken from the pools for the readers and the linking steps --
    // A taken node keeps the bytes of its last use: these clear it. The pool
    // answers null when it cannot grow; clearedNodeOrWarn then also prints
    // the warning of a failed allocation.
    template <class T>
    static T* clearedNode(T* pNode) { return static_cast<T*>(clearNodeBytes(pNode, sizeof(T))); }
    template <class T>
    static T* clearedNodeOrWarn(T* pNode) { return static_cast<T*>(clearNodeBytesOrWarn(pNode, sizeof(T))); }
    static void* clearNodeBytes(void* pNode, size_t iSize);
    static void* clearNodeBytesOrWarn(void* pNode, size_t iSize);
    // -- line and comment steps shared by the readers --
    static bool isSynCommentMark(const char* p);
    bool skipToLineEnd();
    bool passSynLineEnd();
    bool endsLineHere();
    // -- character classes shared by the readers --
    static bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
    static bool isVisibleChar(char c)
    {
        unsigned char u = static_cast<unsigned char>(c);
        return (u >= 33 && u <= 126) || u >= 128;
    }

    // ===== Object readers (vorlgrammar) ===================================
    bool createNewStr();
    // -- STR reader helpers --
    bool readStrRangeEnd(uint32_t iMin, uint32_t& iMax, char cClose, const char* szMessage);
    bool readStrNumber(uint32_t& iValue);
    bool readStrHeader(stStr* pStr);
    bool readStrLevel(stStrLevel* pLevel);
    bool readStrCharSet(stStrLevel* pLevel);
    bool endStrLine();
    bool readStrNoWords(stStr* pStr);
    bool skipStrCommentLines();
    bool createNewLine();
    bool readTranPartOfLineLevel(char* pText, stLineLevel* pLevel, char cKind);
    // -- LINE reader helpers --
    char lineLevelKind();
    bool readLineLevel(stLine* pLine, char cKind);
    bool readLineEleLevel(stLine* pLine);
    bool readLineOprLevel(stLine* pLine, char cKind);
    bool readLineLevelWords(stLineLevel* pLevel);
    bool checkOprLevelWords(stLineLevel* pLevel, char*& pTranStart);
    bool checkBefAftLevelWords(stLineLevel* pLevel, char cKind, char*& pTranStart);
    bool insertLineLevel(stLineLevel*& pList, stLineLevel* pLevel);
    bool readLineSubLevel(stLine* pLine);
    bool readLineSplLevel(stLine* pLine);
    bool readLineSplTran(stLine* pLine);
    bool finishLineObject(stLine* pLine);
    bool reachLineLevelContent(char cKind);
    bool retLineWordErr(const char* pWord, unsigned iLen, uint32_t iLine, const char* szMessage);
    stLineLevel* newLineLevel();
    stString* newLineTextNode(char* pText, unsigned iLen);
    static bool isLineTranTextEnd(const char* p);
    bool readLineTranNames(char*& p, stLineLevel* pLevel, const char** pNames, unsigned* iLens);
    bool scanLineTranText(char* p, stLineLevel* pLevel, char cKind, const char** pNames, const unsigned* iLens);
    char matchLineTranMarker(const char* p, const char** pNames, const unsigned* iLens, unsigned& iLen);
    bool checkLineTranMarker(char cMark, char cKind, char* pName, unsigned iLen, stLineLevel* pLevel);
    bool retLineTranErr(stLineLevel* pLevel, char* pAt, char* pFrom, const char* szMessage);
    bool endLineTranOfEle(char* p);
    bool createNewAttrGroup();
    bool readDebugLimit();
    // -- attribute group and debug limit helpers --
    stString* openDebugLimit();
    bool closeDebugLimit(stString* pLimit, char cClose, const char* szMessage);
    bool readAttrGroupWord(stString* pGroup, bool& bFound);
    bool finishAttrGroup(stString* pGroup);
    bool readDebugNumber(uint32_t& iValue);
    bool readDebugTreeLimit();
    bool readDebugLineRange();
    bool passDebugLimitComma();
    bool createNewTree(char cKind, unsigned iPriority);
    bool readTranPartOfTree(stTree* pTree);
    stExprInfo* createOneExprInfo();
    // -- TREE, translation part and expression helpers --
    struct stAttrWord {
        const char* szWord;
        uint32_t    iBit;
    };
    static uint32_t findAttrWordBit(const stAttrWord* pWords, unsigned iCount, const char* p, unsigned iLen);
    bool addAttrGroupBits(uint32_t& iAttr);
    static bool isLeadingPartOfAny(const char* p, unsigned n, const char* const* pNames, unsigned iCount);
    stExprInfo* takeExprInfoNode();
    bool appendExprItem(stExprInfo* pHead, stExprInfo* pItem);
    bool appendExprChain(stExprInfo*& pFirst, stExprInfo* pHead);
    bool readExprQuoted(stExprInfo* pItem);
    bool readExprItem(stExprInfo* pHead, uint32_t& iDepth);
    static bool isTreePathChar(char c);
    bool isTreeEmptyLineAhead(char*& pEnd);
    stTreeCplLevel* takeTreeCplLevel(stTree* pTree, stTreeCplLevel* pLast, unsigned iPathLines);
    bool readTreeFirstMarks(stTree* pTree, unsigned iPathLines);
    bool readTreeLaterMarks(stTree* pTree, char* pRow, bool& bZero, bool& bEnd);
    bool readTreeCplLine(stTree* pTree, stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero, bool bEnd);
    bool readTreeOtherName(stTree* pTree, stTreeCplLevel* pLevel);
    bool readTreePriority(stTreeCplLevel* pLevel);
    bool readTreeCplAttrs(stTreeCplLevel* pLevel);
    bool readTreeCplAttrItem(stTreeCplLevel* pLevel);
    bool readTreeStrAttr(stTreeCplLevel* pLevel);
    bool readTreePathChar(stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero, bool bEnd);
    bool readTreeCplContent(stTree* pTree, stTreeCplLevel* pLevel);
    bool endTreeCplPart(stTree* pTree);
    bool readTreeTranAfterCpl(stTree* pTree);
    stTreeTranLevel* takeTreeTranLevel(stTree* pTree, stTreeTranLevel*& pLast, char cGroupStart);
    bool checkTreeTranGroupMarks(stTree* pTree, bool bSeparator);
    bool readTreeTranSeparator(stTree* pTree, stTreeTranLevel*& pLast);
    bool readTreeTranLine(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark);
    bool readTreeTranName(stTreeTranLevel* pLevel);
    bool findTreeTranMatch(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark,
                           stTreeCplLevel*& pMatch);
    bool checkTreeTranMarks(stTree* pTree, stTreeTranLevel* pLevel, const char* pGroup, const char* pLastMark);
    bool readTreeTranAttrs(stTreeTranLevel* pLevel);
    bool readTreeTranContent(stTreeTranLevel* pLevel, const stTreeCplLevel* pMatch);
    bool markExprSameAsContent(stExprInfo* pHead, const stTreeCplLevel* pMatch);
    bool setTreeTranText(stTreeTranLevel* pLevel, char* pText, uint32_t iLen, const stTreeCplLevel* pMatch);
    bool endTreeTranLine();

    // ===== Grammar linking (vorlgrammar) ==================================
    bool completeAllDefInfo();
    bool orderByCkwflag4TreeLevel();
    bool makeCplTree2Paths();
    bool checkCplTreePaths();
    bool checkCplTreeInfLoop(const char* pName, unsigned iLen);
    bool checkEndOfLine_Any(stPathHead* pHead, stPath* pNode, unsigned iColumn);
    bool printOnePath(stPath* pNode, unsigned iColumn);
    bool makeTranTree2Paths();
    // -- linking helpers --
    struct stPathCursors {
        stPath* pChainEnd;   // the node the next blank-marked line is appended to
        stPath* pStart;      // the last node placed by a '1', 'N', 'e' or 'E' mark
        stPath* pGroupStart; // first member of the current column group
        char    cToggle1;    // letter of the last '1' group: 'I' or 'J'
        char    cToggleN;    // letter of the last 'N' group: 'M' or 'P'
    };
    static void convert2Upper(char* p, unsigned iLen);
    bool reportWord4Level(stLineLevel* pLevel, char* pWord, unsigned iLen, const char* szMessage);
    bool reportTreeEleTran(stLineLevel* pLevel);
    bool sortEleLevels4Line(stLine* pLine);
    bool checkOprWords4Levels(stLineLevel* pLevels, const char* szMessage);
    char getContentKind(stTreeCplLevel* pLevel);
    static bool precedesCplLevel(const stTreeCplLevel* x, const stTreeCplLevel* y);
    bool orderPlusRun(stTreeCplLevel* pFirst, stTreeCplLevel*& pAfter);
    stPath* newCplPathNode(stTreeCplLevel* pLevel);
    static stPath* lastOfNextChain(stPath* pNode);
    static bool isGroupLetter(char cMark);
    bool reportCplLevelFault(stTreeCplLevel* pLevel, unsigned iCol, const char* szMessage);
    bool addGroupMember(stPathHead* pHead, stPath* pNode, unsigned iCol, stPath* pStart,
                        stPath*& pGroupStart, char& cToggle1, char& cToggleN);
    bool placeCplLevel(stPathHead* pHead, stTreeCplLevel* pLevel, unsigned iCol, stPathCursors& cursors);
    bool foldCplPath(stPath* pFirst, unsigned iCol);
    bool buildCplPath4Column(stTree* pTree, unsigned iCol, stPathHead*& pHead);
    bool makeCplPath4Column(stTree* pTree, unsigned iCol);
    bool sortPathHeads();
    bool releaseLoopStack();
    static bool isSameName(const char* pA, unsigned iALen, const char* pB, unsigned iBLen);
    bool printInfLoop(const char* pName, unsigned iLen, stString* pEqual);
    bool printAnyError(stPathHead* pHead, stTreeCplLevel* pLevel, const char* szMessage);
    static stPath* lastPlusMember(stPath* pNode);
    bool checkAnyEnds(stPathHead* pHead, stPath* pAny, unsigned iColumn);
    bool checkTreeLoop4Name(const char* pName, unsigned iLen, stString*& pDone);
    bool checkAny4Node(stPathHead* pHead, stPath* pNode, unsigned iColumn, stString*& pDone);
    static bool isCheckedBefore(const stString* pDone, const char* pName, unsigned iLen, const void* pObj);
    bool rememberChecked(stString*& pDone, const char* pName, unsigned iLen, const void* pObj);
    bool reportTranLevel(stTreeTranLevel* pLevel, unsigned iCol, const char* szMessage);
    stPathHead* findPathHead(stTree* pTree, unsigned iPathNo);
    bool checkTranLevel(stTreeTranLevel* pLevel, unsigned iCol);
    stPath* newTranPathNode(stTreeTranLevel* pLevel);
    bool makeTranPath4Column(stTree* pTree, stTreeTranLevel* pGroup, unsigned iCol);

    // ===== Program: code file, matcher, output (vorl) =====================
    bool inDebugLimit(const char* pName, unsigned iLen, unsigned iValue);
    bool compileCodeFile(char cRun, const char* szCodePath, const char* szOutPath);
    bool loadCodeFile(const char* szCodePath);

    // Matcher state kept beside the fields above.
    uintptr_t iStackBase = 0;      // address near the bottom of the matcher's stack
    char      cMatchAborted = 0;   // 1 once the code nested deeper than the stack allows

    // Where the scanner stands. A failed attempt rewinds to a mark, so that
    // no field of the position is left behind.
    struct stScanMark {
        char*     pCur;
        char*     pLineStart;
        uint32_t  iIndentLen;
        uint32_t  iLineNo;
        char      cIndentRel;
        stIndent* pIndentCur;
    };

    // -- program/code_file.cpp: loading, normalising, the run's two halves --
    // Turns CR LF and lone CR into LF in place, ends the text at its first
    // zero byte and makes sure it ends with a line feed; returns the length.
    uint32_t normaliseCodeText(uint32_t iSize);
    // Sets the scanner, the first indentation record, the first-step lists
    // and the root record over the loaded code text.
    bool prepareCodeMatch();
    bool makePathHeadListByType();
    bool printPassCode();
    bool printCompileError();

    // -- program/code_scanner.cpp: blanks, line ends, indentation, comments --
    bool passKgf();
    bool doWithFh();
    bool isComment();
    bool passKgf_Comment();
    bool isCommentStart(const char* p);
    bool isSkipIndentLine(const char* pLine);
    static uint32_t countIndent(const char* pLine);
    static char indentRelation(const char* pText, uint32_t iLen, const stIndent* pLevel);
    static bool isBlankTabOrLf(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool textStartsWith(const char* p, const char* pWord, uint32_t iLen);
    bool markScan(stScanMark& m);
    bool rewindScan(const stScanMark& m);
    bool rewindIndent(stIndent* pLevel);
    bool stepOverLineEnd();

    // -- program/compile_info.cpp: match records --
    stCompileInfo* newCompileInfo4Tree(char cType, char cKind, char* pObjName, uint32_t iObjNameLen,
                                       uint32_t iPathNo, char* pOtherName, uint32_t iOtherNameLen,
                                       uint32_t iPriority, stExprInfo* pExpr, char* pText, uint32_t iTextLen,
                                       uint32_t iRepeatNo);
    stCompileInfo* newCompileInfo4Line(char cType, char* pObjName, uint32_t iObjNameLen);
    stCompileInfo* newClearedCompileInfo();
    bool freeAllCompileInfo4OnePath(stCompileInfo* p);
    bool releaseCompileInfoChain(stCompileInfo* p);
    bool addCompileInfoHead();
    bool orderTreeNodeByPriority(stCompileInfo* x);
    bool orderCplInfoHeadByPriority();
    static stCompileInfo* sortByPriority(stCompileInfo* pList, bool bByFork);

    // -- program/memo_table.cpp: the success and failure memos --
    bool addSuccessText4ObjPoint(char* pPos, void* pObj);
    bool isSuccessText4ObjPoint(void* pObj);
    bool addFailText4ObjPoint(void* pObj);
    bool addFailText4ObjAt(char* pPos, void* pObj);
    bool isFailText4ObjPoint(void* pObj);
    unsigned memoSlot(const char* pPos, unsigned iDistance);

    // -- program/tree_driver.cpp: the driver and one whole path --
    bool compileTextByTree(stTree* pTree, stPath* pCaller);
    bool compileOnePath(stPath* pStart, unsigned iCol, stPath* pCaller);
    bool tryCandidateLists(stTree* pTree, stPath* pCaller, const stScanMark& turn, stCompileInfo* pHolder);
    bool tryCandidateList(stString* pList, bool bConst, stTree* pTree, stPath* pCaller, const stScanMark& turn,
                          stCompileInfo* pHolder);
    bool reportTopLevelMatch();
    bool passOneTopLevelChar();
    bool isNestingTooDeep();
    bool checkSeparatorEnd(stPath* pStart, unsigned iCol, stPath*& pNextStart);
    bool repeatShortPath(stPath* pStart, unsigned iCol, bool& bRepeat, stPath* pCaller, char cBar);
    bool passSplText();
    static stPath* nextElement(stPath* p);
    static char pathMark(const stPath* p, unsigned iCol) { return p->pCplLevel->pLine[iCol]; }
    static bool hasAttr(const stPath* p, uint32_t iBit) { return (p->pCplLevel->iAttr & iBit) != 0; }
    static char pathKind(const stPath* p) { return p->pCplLevel->cContentKind; }
    static bool isPlusMember(const stPath* p) { return p && p->pCplLevel->cPathChar == '+'; }
    static bool isSeparatorMark(char m) { return m == 'e' || m == 'E'; }
    static bool isInStepMark(char m) { return m == ' ' || m == 'e' || m == 'E'; }
    static bool isSameStepIdentity(const stCompileInfo* pInfo, const stTreeCplLevel* pLevel);

    // -- program/path_start.cpp: choosing where a short path begins --
    bool findFisrtNodeOfOneShortPath(stPath* pStart, unsigned iCol, bool* pRepeat, stPath* pCaller,
                                     uint32_t iRepeatNo);
    bool tryStartPhases(stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, stScanMark& base,
                        char cBar);
    bool tryStartCandidate(stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, unsigned& iSkipped);
    bool isWhitespaceStartReady(stPath* pNode);
    bool skipToNextStartPlace(stScanMark& base, char cBar);
    bool skipOnSameLine();

    // -- program/path_walk.cpp: walking the nodes of one short path --
    // The locals of one walk along a short path, shared by its stages.
    struct stWalk {
        stPath*        pNode;       // the node being matched
        unsigned       iCol;        // column index of the path
        bool*          pRepeat;     // cleared when a repetition has ended
        uint32_t       iRepeatNo;   // repetition number of the short path
        unsigned*      pSkipped;    // counts the optional steps skipped
        stCompileInfo* pEntry;      // the record the walk appends to
        stCompileInfo* pRec;        // the step record of the current step
        stCompileInfo* pBeforeRec;  // the record pRec follows
        stPath*        pBarNode;    // the last node with a bar, slash or backslash
        unsigned       iMatched;    // steps matched so far
        bool           bCreate;     // the next pass makes a new step record
        bool           bFirst;      // no node has been settled yet
        bool           bEnter;      // false while an optional node is skipped
        bool           bDebug;      // debug output is on for this walk
        char           cSavedRel;   // cIndentRel when the walk began
        stScanMark     nodeStart;   // where the current node began
    };
    bool go2NodesOfOneShortPath(stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                unsigned* pSkipped);
    bool checkWalkEntry(stPath* pNode, bool& bEnter);
    char matchPathNode(stWalk& w);
    char settlePathNode(stWalk& w, bool bMatched);
    char moveToPathNode(stWalk& w);
    bool failWalk(stWalk& w, bool bNote, const char* szDebug);
    bool endWalk(stWalk& w);
    bool makeStepRecord(stWalk& w);
    bool dropLastRecord(stWalk& w);
    bool giveBackComments(stCompileInfo* pInfo);
    bool noteFarthest();
    bool releaseAfter(stCompileInfo* pEntry);

    // -- program/path_node_match.cpp: one node by its content kind --
    bool matchAnyNode(stWalk& w);
    bool recordAnyPiece(stWalk& w, char* pText, uint32_t iLen, const stTreeCplLevel* pNamed);
    bool matchTreeNode(stWalk& w);
    bool matchLineNode(stWalk& w);
    char matchWordNode(stWalk& w);
    bool matchBlankRun(stWalk& w);

    // -- program/indent_rule.cpp: the indentation of code lines --
    bool indentApplies(const stPath* pNode);
    uint32_t expectedIndent(const stPath* pNode);
    bool atLineContentStart(const char* p, const char* pLine, uint32_t iIndent);
    char checkIndentRule(uint32_t iLevel);
    bool openIndentRecord(stWalk& w);
    bool pushIndentLevel(uint32_t iLevel);
    bool popIndentLevel();

    // -- program/line_match.cpp: expressions --
    bool doWithOneLineNode(stLine* pLine, stPath* pNode, unsigned iCol);
    bool doWithLRkh4Line(stLine* pLine);
    bool checkLineEnd(stPath* pNext, unsigned iCol);
    uint32_t getStrObjLen(const stStr* pStr, const char* p);
    bool isCanSplitHere4LineCpl(const char* p);
    static bool isWordChar(char c);
    bool makeLineElement(stLine* pLine, char cKind);
    bool setResumePoint();
    bool passSplLineEnd(stLine* pLine);
    bool matchLineWords(stString* pWords, bool bOperator);
    stLineLevel* findBefAftLevel(stLineLevel* pList);
    char readLineOperand(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    bool readSubTreeOperand(stLine* pLine);
    bool readWordOperand(stLine* pLine, bool bDebug);
    bool readStrOperand(stLine* pLine, bool bDebug);
    char readAfterOperand(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    char closeParens(stLine* pLine, stPath* pNext, unsigned iCol, bool bOpenToo);
    char readLineOperator(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    bool isTwoBeforeOpenParen();
    char lineFail(const char* szMessage, bool bWarning = false);
    bool printLineWords(stLine* pLine, const char* szKind, stString* pWords);

    // -- program/match_debug.cpp: debug output of the matcher --
    bool walkDebugOn(unsigned iCol);
    bool printWalkNode(stPath* pNode, unsigned iCol);

    // -- program/output_driver.cpp: the output writer --
    bool outputCompileInfo();
};

#endif
