// One run of a grammar over one text: everything matching and writing
// change, and the operations that change it.
//
// A run holds its grammar as const and writes into none of its records, so
// any number of runs may share one grammar, in any number of threads. A run
// itself belongs to one thread at a time. After reset() it behaves as a new
// run of the same grammar; what reset() keeps on purpose is said there.
//
// The members stand in one block per source file, in the order arena,
// grammar, program; the banner of a block names the file that defines its
// members and the library it belongs to.
#ifndef VORL_RUN_H
#define VORL_RUN_H

#include "vorl_grammar.h"

#include <cstring>

class CVorRun {
public:
    // A run holds nothing until open and gives it all back in close; the
    // destructor frees nothing, so that the pool layer stands alone.
    CVorRun() {}
    ~CVorRun() {}
    CVorRun(const CVorRun&) = delete;
    CVorRun& operator=(const CVorRun&) = delete;

    // The grammar the run matches with; set by open, never written through.
    const CVorGrammar* pGrammar = nullptr;

    // Files and buffers
    FILE*    pCodeFile = nullptr;      // open code file, until the run ends
    uint32_t iCodeFileSize = 0;        // size of the code file as read from disk
    char*    szCodeText = nullptr;     // the code with normalised line ends, zero-ended
    FILE*    pOutFile = nullptr;       // the output file
    // Where the run's messages go: diagnostics, pass code, found code,
    // compile errors, debug output. Standard output unless the caller that
    // embeds the libraries chooses another stream.
    FILE*    pMsgSink = stdout;

    // Scanner
    char*       pCur = nullptr;        // the character being examined
    char*       pLineStart = nullptr;  // first character of the current line
    uint32_t    iLineNo = 1;           // current line, counted from 1
    uint32_t    iIndentLen = 0;        // blanks and tabs opening the current code line
    char        cIndentRel = 0;        // that indentation against pIndentCur: 0 same, 1 deeper, 2 shallower, 4 neither
    const char* szMsg = nullptr;       // message of the diagnostic printed last

    // Where the scanner stands. A failed attempt rewinds to a mark, so that
    // no field of the position is left behind.
    struct stScanMark {
        char*     pCur;        // the cursor
        char*     pLineStart;  // start of the cursor's line
        uint32_t  iIndentLen;  // blanks and tabs that begin that line
        uint32_t  iLineNo;     // the line's number
        char      cIndentRel;  // the line's relation to the record below
        stIndent* pIndentCur;  // the indentation record in force
    };
    // Everything an attempt at a match may change, so that a failed one can
    // leave nothing behind.
    struct stAttemptMark {
        stScanMark     scan;         // the position and the indentation record in force
        stCompileInfo* pRecord;      // the record the matcher appended to
        bool           bNoNext;      // that record had no successor
        bool           bNoFork;      // nor a first child
    };

    // Matching state
    char           cRunType = 'C';               // 'C', 'T', 'R' or 'F'
    char           cRunFuzzy = 1;                // this run passes over what nothing matches (cFuzzy, always in R and F)
    char*          pFarthest = nullptr;          // farthest code position any attempt reached
    char*          pPassStart = nullptr;         // start of the pending pass code
    char*          pPassEnd = nullptr;           // end of the pending pass code
    uint32_t       iPassFirstLine = 0;           // first line of the pending pass code
    uint32_t       iPassLastLine = 0;            // last line of the pending pass code
    stIndent*      pIndentHead = nullptr;        // outermost indentation level of the code
    stIndent*      pIndentCur = nullptr;         // indentation level in force
    stString*      pIndentLevels = nullptr;      // stack of indentation values of the path walking
    uint32_t       iSkipIndentDepth = 0;         // SKIP_INDENT tree nodes being matched
    stString*      pCommentHead = nullptr;       // sentinel of the recorded code comments
    stString*      pCommentTail = nullptr;       // last recorded comment
    stScanMark     lineResume = {};              // where the last LINE match ended
    char*          pCommentCut = nullptr;        // while undoing: comments before it stay pending
    stString*      pLineStack = nullptr;         // one node per LINE match in progress
    uint32_t       iLineDepth = 0;               // LINE matches in progress
    char           cCurKind = 0;                 // content kind of the path node being matched
    char           cCurBar = '|';                // path character in force for that node
    uint32_t       iReplayDepth = 0;             // matches in progress the success memo had seen
    // Per __ANY__ node (by its number): where a search for the end found
    // none (pText from, pLink the text's end, iNum the line there). Kept by
    // the run, since it holds places in the run's text; freed when it ends.
    stString**     pAnyFails = nullptr;
    stMemoSlot*    pSuccessMemo = nullptr;       // success memo table
    stMemoSlot*    pFailMemo = nullptr;          // failure memo table
    stCompileInfo* pCompileInfoRoot = nullptr;   // root heads of the matches
    stCompileInfo* pCurCompileInfo = nullptr;    // the record the matcher appends to next

    // Output
    stString* pOutBuf = nullptr;          // current block of the output buffer
    char*     pOutPos = nullptr;          // write position in that block
    uint32_t  iRowNo = 0;                 // last listing row written
    uint32_t  iGroupNo = 0;               // last listing group opened
    uint32_t  iLastOutLine = 0;           // code line of the match being written
    stString* pLineTranList = nullptr;    // line translation results
    char      cPendingPathChar = '|';     // separator owed before the next written item ('b': a blank before a copied tree)
    // Comments met inside expressions, waiting for the end of the output
    // line their translation stands on.
    stString* pEolComments = nullptr;
    stString* pOutIndent = nullptr;       // current output indentation level

    // Expression evaluation
    stString*      pStore = nullptr;        // key and list store of the expressions
    char*          pExprText = nullptr;     // value expression result as text
    uint32_t       iExprTextLen = 0;        // its length
    char           cExprResult = 0;         // 'S' the result is text, 'P' a match record
    stCompileInfo* pExprRecord = nullptr;   // value expression result as a match record

    // Node pools and scratch stacks of the run
    stNodePool<stString>        stringPool = {};         // also holds stExprInfo and stIndent nodes
    stNodePool<stPath>          pathPool = {};           // path nodes
    stNodePool<stCompileInfo>   compileInfoPool = {};    // match records
    stSck<stLogic>              logicSck = {};           // the logic stack
    stSck<stStack>              stackSck = {};           // the value stack

    // ===== program/run_state.cpp (vorlgrammar) =============================
    // The life of a run. More fields of the run stand below, beside the
    // operations that use them; resetRunFields names every one.
    // Makes the run's stacks, memo tables, pools and starting nodes for
    // grammar g; false after the warning when memory is short.
    bool open(const CVorGrammar& g);
    // Gives back everything the run holds (files, buffers, pools, stacks,
    // memo tables); the run may be opened again. Always true.
    bool close();
    // Every field of a run back to its first value; the nodes and buffers
    // they pointed to are someone else's to give back. Always true.
    bool resetRunFields();
    // The nodes every run starts from (comment list, output indentation,
    // key and list store, indentation values); always true.
    bool makeRunSentinels();
    // The run's pools and its starting nodes; false after the warning when
    // a pool cannot be made.
    bool makeRunPools();
    // The two memo tables, cleared; false after the warning when memory is short.
    bool makeMemoTables();
    // After a run (whether it ended well or not), brings the run back to
    // where open left it, so that the next run over another text behaves as
    // the first one did: closes and frees the run's files and buffers,
    // drops the run's pools and makes them anew, clears the memo tables and
    // puts every field of the run back to its first value. Kept on purpose:
    // the memo tables (cleared) and the stacks' chunks; the caller's choices
    // (pMsgSink, pOnFound); the grammar, which is not the run's. False after
    // the warning when the new pools cannot be had; the run must not be
    // used again then.
    bool reset();
    bool releaseRunFiles();
    bool releaseRunPools();

    // ===== arena/node_clear.cpp (vorlarena) ================================
    // Nodes taken from the pools, for the readers, the linking steps and the
    // matcher alike.
    // A taken node keeps the bytes of its last use: these clear it, in line
    // and with the size known, since nodes are taken at every step tried.
    // The pool answers null when it cannot grow; clearedNodeOrWarn then
    // also prints the warning of a failed allocation.
    template <class T>
    static T* clearedNode(T* pNode)
    {
        if (pNode)
            std::memset(static_cast<void*>(pNode), 0, sizeof(T));
        return pNode;
    }
    template <class T>
    T* clearedNodeOrWarn(T* pNode)
    {
        if (!pNode)
            warnMallocFailed();
        return clearedNode(pNode);
    }
    // Prints the warning of a failed allocation and notes it, so that the
    // run ends with a failure status even where the failure was absorbed;
    // always false.
    bool warnMallocFailed();
    char cAllocFailed = 0;  // 1 once an allocation failed during the run

    // ===== arena/node_pool.cpp (vorlarena) =================================
    // The generic pool operations, on the fields of one pool block. A taken
    // node keeps the bytes of its last use; callers clear it.
    // Creates the pool with one chunk of iInit nodes; false when it cannot be allocated.
    template <class T>
    bool initPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit, unsigned iGrow,
                  uint32_t& iInitField, uint32_t& iGrowField);
    // Adds a chunk of iCount nodes to an empty free list; false when it cannot be allocated.
    template <class T>
    bool addPool(stPoolChunk*& pNewest, T*& pFree, unsigned iCount);
    // Takes the first free node, growing by iGrow nodes first when none is free; null when that fails.
    template <class T>
    T* getNode(stPoolChunk*& pNewest, T*& pFree, unsigned iGrow);
    // Gives pNode back as the next one taken and empties the caller's pointer; always true.
    template <class T>
    bool freeNode(T*& pNode, T*& pFree);
    // Gives back the chain from pFirst (not empty), taken again in chain order; empties the pointer.
    template <class T>
    bool freeList(T*& pFirst, T*& pFree);
    // Frees every chunk from the newest back to the first; always true.
    static bool dropPool(stPoolChunk* pNewest);
    // Frees every chunk but the first and makes all of its iInit nodes free
    // again, so that a pool used once starts over without a new allocation;
    // false when the pool has no chunk.
    template <class T>
    bool rewindPool(stPoolChunk*& pNewest, T*& pFree, unsigned iInit);

    // The operations of each pooled record type: the generic ones on the
    // type's pool block. init: false when the first chunk cannot be had; add:
    // one more chunk; drop: frees the pool and clears its block; rewind:
    // keeps the first chunk alone, all of it free; get: a node with its old
    // contents, or null; free*Node and free*List: give back and empty the
    // caller's pointer, always true.
    bool initStringPool(unsigned iInit, unsigned iGrow);
    bool addStringPool(unsigned iCount);
    bool dropStringPool();
    bool rewindStringPool();
    stString* getStringNode();
    bool freeStringNode(stString*& p);
    bool freeStringList(stString*& p);

    bool initPathPool(unsigned iInit, unsigned iGrow);
    bool addPathPool(unsigned iCount);
    bool dropPathPool();
    bool rewindPathPool();
    stPath* getPathNode();
    bool freePathNode(stPath*& p);
    bool freePathList(stPath*& p);

    bool initCompileInfoPool(unsigned iInit, unsigned iGrow);
    bool addCompileInfoPool(unsigned iCount);
    bool dropCompileInfoPool();
    bool rewindCompileInfoPool();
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

    // ===== arena/shared_nodes.cpp (vorlarena) ==============================
    // Expression nodes and indentation levels go back to the string pool;
    // each empties the caller's pointer and returns true.
    bool freeExprInfoNode(stExprInfo*& p);
    bool freeExprInfoList(stExprInfo*& p);
    bool freeIndentNode(stIndent*& p);
    bool freeIndentList(stIndent*& p);
    // A cleared expression node; null after the warning when none can be had.
    stExprInfo* takeExprInfoNode();

    // ===== arena/name_index.cpp (vorlarena) ================================
    // Adds the key with pObj, or keeps the entry the key already has; false
    // when the table cannot grow (the index is then unchanged).
    static bool putNameIndex(stNameIndex& idx, const char* pName, uint32_t iLen, uint32_t iNum, void* pObj);
    // The object of the key, or null.
    static void* findNameIndex(const stNameIndex& idx, const char* pName, uint32_t iLen, uint32_t iNum);
    // Frees the slots and empties the index; always true.
    static bool clearNameIndex(stNameIndex& idx);

    // ===== arena/scratch_stack.cpp (vorlarena) =============================
    // The generic stack operations, on one stack block.
    // Creates the stack with one chunk of iChunkSize elements; false when it cannot be allocated.
    template <class T>
    bool initSck(stSck<T>& sck, unsigned iChunkSize);
    // Links a new chunk after the current one; false when it cannot be allocated.
    template <class T>
    bool addSck(stSck<T>& sck, unsigned iChunkSize);
    // Clears a new top element for the caller to fill; false when a needed chunk cannot be had.
    template <class T>
    bool pushSck(stSck<T>& sck);
    // Drops the top element, keeping at most one spare chunk; always true.
    template <class T>
    bool popSck(stSck<T>& sck);
    // The element n places below the top (0 is the top).
    template <class T>
    T* goBackSck(stSck<T>& sck, unsigned n);
    // Number of elements on the stack.
    unsigned countUsedSck(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots);
    // True when the stack holds an element.
    bool isSckUsed(stSckChunk* pCurChunk, uint32_t iChunkSize, uint32_t iFreeSlots);
    // Frees the spare chunk and every chunk from the current one back; always true.
    bool dropSck(stSckChunk* pCurChunk);

    // The generic operations on the logic stack and on the value stack.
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

    // ===== grammar/syn_file.cpp (vorlgrammar) ==============================
    // Reads the file at szPath whole into a new buffer szText with four
    // zero bytes after it; pFile stays open until the run ends. False after
    // printing why: not a regular file, empty, too large, no open, no
    // memory, a short read.
    bool loadWholeFile(const char* szPath, FILE*& pFile, uint32_t& iSize, char*& szText);
    // Size of the file in bytes; 0 when it cannot be opened, UINT_MAX when
    // it does not fit into 32 bits. Prints nothing.
    unsigned getFileSize(const char* szPath);
    // True, after "The file %s is not a regular file !", when the path names
    // an existing directory, pipe or device; false otherwise.
    bool isNotRegularFile(const char* szPath);
    // The three diagnostics: print the heading, iLineNo, the excerpt from
    // pLineStart to pCur (at most 110 bytes) and the message; scanner fields
    // stay as they are. Always false, so that a reader reports and fails in
    // one statement.
    bool retErrInfo(const char* szMessage);
    // retErrInfo with the excerpt from pFrom up to pTo on syntax line iLine,
    // for faults found away from the reading position; always false.
    bool retErrInfoAt(uint32_t iLine, const char* pFrom, const char* pTo, const char* szMessage);
    bool retErrInfo4CodeFile(const char* szMessage);
    bool retWarnInfo4CodeFile(const char* szMessage);
    // Prints "label : text" with iLen bytes of pText (label alone when pText
    // is null); always true.
    bool printStrForDebug(const char* szLabel, const char* pText, unsigned iLen);
    bool printDiagnostic(const char* szHeading, const char* szMessage);

    // ===== grammar/lexical.cpp (vorlgrammar) ===============================
    // True when the first n bytes of a and b are equal: exactly with case
    // sensitivity on, else with a's small letters matching b's capitals.
    bool cmpStr(const char* a, const char* b, unsigned n) const;
    // -- character classes shared by the readers, from VORL_CHAR_CLASSES --
    static bool hasCharClass(char c, unsigned char cClass)
    {
        return (VORL_CHAR_CLASSES[static_cast<unsigned char>(c)] & cClass) != 0;
    }
    static bool isDigitChar(char c) { return hasCharClass(c, VORL_CC_DIGIT); }
    static bool isLetterChar(char c) { return hasCharClass(c, VORL_CC_LETTER); }
    static bool isSmallLetterChar(char c) { return hasCharClass(c, VORL_CC_SMALL); }
    static bool isNameChar(char c) { return hasCharClass(c, VORL_CC_LETTER | VORL_CC_DIGIT | VORL_CC_HIGH); }
    static bool isVisibleChar(char c) { return hasCharClass(c, VORL_CC_VISIBLE); }
    // Blank and tab only: where a word ends on a line.
    static bool isSpaceTabChar(char c) { return hasCharClass(c, VORL_CC_SPACE); }
    // Blank, tab or carriage return: what may stand before a line end.
    static bool isBlankChar(char c) { return hasCharClass(c, VORL_CC_SPACE | VORL_CC_CR); }


    // ===== program/match/debug_limit_check.cpp (vorlgrammar) ===============
    // True when debug output applies to tree pName, path iValue (1-based) on
    // the current code line: the line lies in some range when ranges are
    // given, and the tree and path are named when tree limits are given.
    bool inDebugLimit(const char* pName, unsigned iLen, unsigned iValue);

    // ===== program/match/code_file.cpp (vorlgrammar) =======================
    // The second half of a run: loads and normalises the code file, opens
    // the output file (not in run type F), matches the whole text, reports
    // the pass code left over, orders the matches, writes the output and
    // puts it in place. False after printing why (file empty or too large,
    // open or read failure, no memory, output file, compile error, nesting
    // too deep, an error that stopped the translation).
    bool compileCodeFile(char cRun, const char* szCodePath, const char* szOutPath);
    // Reads the code file whole into szCodeText (four zero bytes after it);
    // false after printing why.
    bool loadCodeFile(const char* szCodePath);
    // The code from standard input (the code file "-"); false after the
    // message of an empty, too large or unreadable input.
    bool loadCodeStdin();
    // A run over text in memory, for programs that embed the library: the
    // stages of compileCodeFile over a copy of the iLen bytes at pText, the
    // output written into pOut, which stays the caller's (null for run type
    // F). An empty text is a text without matches. False after printing
    // why, as compileCodeFile.
    bool compileText(char cRun, const char* pText, size_t iLen, FILE* pOut);
    bool loadCodeText(const char* pText, size_t iLen);
    // What both entries share once the code is loaded: the file's bytes
    // kept for R (and for the offsets of found matches), the text
    // normalised, the output opened (the file szOutPath, or the caller's
    // pOut), the text matched and written, the output closed.
    bool runLoadedCode(const char* szOutPath, FILE* pOut);
    // The run type and whether it passes over what nothing matches.
    bool setRunType(char cRun);
    // One match found by run type F, as a caller of the library gets it.
    struct stFound {
        const char* pTree;       // name of the tree that matched, not terminated
        uint32_t    iTreeLen;    // its length
        uint32_t    iFirstLine;  // first line of the match, from 1
        uint32_t    iLastLine;   // last line of the match
        size_t      iBegin;      // offset of the match in the text as given
        size_t      iEnd;        // offset just after the match
    };
    // Set by the caller: run type F hands each match to pOnFound (with
    // pOnFoundCaller) instead of printing its report.
    void (*pOnFound)(void* pCaller, const stFound& found) = nullptr;
    void* pOnFoundCaller = nullptr;
    // One edit of run type R: the bytes from iBegin up to iEnd of the text
    // as given are replaced by pText.
    struct stEdit {
        const char* pTree;       // name of the tree or expression translated, not terminated
        uint32_t    iTreeLen;    // its length
        uint32_t    iFirstLine;  // line of its first byte, from 1
        uint32_t    iLastLine;   // line of its last byte
        size_t      iBegin;      // offset of its first byte in the text as given
        size_t      iEnd;        // offset just after its last byte
        const char* pText;       // the replacement, valid during the call
        uint32_t    iTextLen;    // its length
    };
    // Set by the caller: run type R hands each edit that changes a byte to
    // pOnEdit (with pOnEditCaller); with cEditsOnly set it writes no output.
    void (*pOnEdit)(void* pCaller, const stEdit& edit) = nullptr;
    void* pOnEditCaller = nullptr;
    char  cEditsOnly = 0;
    // Offset in the text as given of the place p of szCodeText: the text
    // lost a byte at each CR LF. Asked in increasing order, it walks the
    // line-end notes once (iOffsetMark notes passed, iOffsetShift bytes).
    size_t givenTextOffset(const char* p);
    uint32_t iOffsetMark = 0;
    size_t   iOffsetShift = 0;
    size_t   iGivenTextEnd = 0;  // the text as given ends here: its end, or its first zero byte
    // Turns CR LF and lone CR into LF in place, ends the text at its first
    // zero byte and makes sure it ends with a line feed; returns the length.
    uint32_t normaliseCodeText(uint32_t iSize);
    // Sets the scanner, the pass code, the first indentation record, the
    // first-step lists and the root record over the loaded code text.
    bool prepareCodeMatch();
    // Matches the loaded text and writes the output; false after printing
    // why the run failed.
    bool matchAndWrite();
    // Run type R writes the code after the first zero byte unchanged behind
    // the replaced text: keeps a copy of it before the text is normalised;
    // false after the warning when no memory is left for it.
    bool keepCodeTail(uint32_t iSize);
    // Run type R, before the text is normalised: notes every carriage
    // return of the file's text, and whether the text will get a line feed
    // at its end (bLfAdded); false after the warning when memory is short.
    bool markFileLineEnds(uint32_t iSize, bool& bLfAdded);
    // Run type R: keepCodeTail and markFileLineEnds.
    bool prepareFileBytes(bool& bLfAdded);
    char*    szCodeTail = nullptr;  // the code file from its first zero byte on (run type R)
    uint32_t iCodeTailLen = 0;      // its length; 0 when the file holds no zero byte
    // Run type R gives back every line end as the file had it. Each line
    // feed of the text that was not a lone line feed in the file is noted
    // here, in text order: its offset in the low 30 bits, what it was in the
    // top two (VORL_LINE_END_CRLF, _CR, or _NONE for the line feed the text
    // got at its end). Freed when the run ends.
    uint32_t* pLineEndMarks = nullptr;
    uint32_t  iLineEndMarkCount = 0;
    uint32_t  iLineEndMarkCap = 0;
    // The line end a translation's own line feeds are written with in R:
    // the one that ends the first line of the match being written.
    const char* pMatchLineEnd = "\n";
    uint32_t    iMatchLineEndLen = 1;
    const char* pMatchLineEndFor = nullptr;  // the line start it was taken for
    // Notes one line end of the text that the file wrote otherwise; false
    // after the warning when no memory is left.
    bool noteLineEnd(uint32_t iOffset, uint32_t iKind);
    // What the file had at the line feed at iOffset of the text: "\n",
    // "\r\n", "\r" or "" (its length in iLen).
    const char* fileLineEndAt(uint32_t iOffset, uint32_t& iLen) const;
    // The first mark at or after iOffset.
    uint32_t firstLineEndMarkFrom(uint32_t iOffset) const;
    bool releaseLineEndMarks();
    // The run's memory of the __ANY__ searches: made for the grammar's
    // nodes before matching (false after the warning when memory is
    // short), given back when the run ends.
    bool makeAnyFailures();
    bool releaseAnyFailures();
    // Where the run keeps what the searches of pAny found; null when the run
    // keeps nothing for it.
    stString** anyFailSlot(const stPath* pAny) const
    {
        bool bKept = pAnyFails && pAny->iAnyNo && pAny->iAnyNo <= pGrammar->iAnyNodeCount;
        return bKept ? &pAnyFails[pAny->iAnyNo - 1] : nullptr;
    }
    // Writes into the output buffer with the file's line ends (code text)
    // or the match's (other text); false when memory is short.
    bool writeKeepingLineEnds(const char* pText, uint32_t iLen);
    // Takes the line end of the line that begins at pLineStart as the one
    // the translation's line feeds are written with; always true.
    bool noteMatchLineEnd(const char* pLineStart);
    // The pass-code block for pPassStart..pPassEnd; always true.
    bool printPassCode();
    // The report of one match of run type F: its tree and lines, then its text.
    bool printFoundCode(const char* pName, uint32_t iNameLen);
    // The compile error report for the text from pCur to pFarthest; false.
    bool printCompileError();

    // ===== program/match/code_scanner.cpp (vorlgrammar) ====================
    // Steps over blanks, tabs and line ends, counting lines; always true.
    bool passKgf();
    // With pCur on a line feed: counts the line, measures the new line's
    // indentation and its relation to pIndentCur (blank and comment lines
    // keep the relation); always true.
    bool doWithFh();
    // Consumes the comment at pCur and records it for the next step record
    // (not inside pending pass code); false, consuming nothing, when no
    // comment starts there.
    bool isComment();
    bool passBlockCommentBody();
    // passKgf, then comments and blanks until neither follows; always true.
    bool passKgf_Comment();
    bool isCommentStart(const char* p);
    // Whether a comment marker begins with c: the cheap test before the
    // whole marker is compared, at every step of every attempt.
    bool mayBeginComment(char c) const
    {
        const CVorGrammar& g = *pGrammar;
        return (g.pLineComment && g.iLineCommentLen && c == g.pLineComment[0]) ||
               (g.pBlockCommentBegin && g.iBlockCommentBeginLen && c == g.pBlockCommentBegin[0]);
    }
    // True for a blank line and a line that begins with a comment.
    bool isSkipIndentLine(const char* pLine);
    static uint32_t countIndent(const char* pLine);
    // 0 same indentation as the record, 1 deeper, 2 shallower, 4 neither.
    static char indentRelation(const char* pText, uint32_t iLen, const stIndent* pLevel);
    static bool isBlankTabOrLf(char c) { return isBlankChar(c) || c == '\n'; }
    // Compares byte by byte, never reading past the text's zero byte.
    static bool textStartsWith(const char* p, const char* pWord, uint32_t iLen);
    bool markScan(stScanMark& m);
    // Puts the position back, indentation relation included, and forgets
    // the comments met since the mark: they are met again from there.
    bool rewindScan(const stScanMark& m);
    // Marks everything an attempt may change; undoing puts all of it back:
    // the position, the indentation record in force (records opened since
    // are released), the record the matcher appends to (records made since
    // are released) and the pending comments (those met since are dropped,
    // those met before stay pending even when a released record held them).
    bool markAttempt(stAttemptMark& m);
    bool undoAttempt(const stAttemptMark& m);
    // Drops from the pending comments those that begin at or after pFrom.
    bool dropCommentsFrom(const char* pFrom);
    // Gives a released record's comments back to the pool, all but those
    // before pCommentCut while an attempt is undone, which are kept.
    bool releaseRecordComments(stString* pList);
    bool keepPendingComment(stString* pNote);
    bool keepCommentsBefore(stString* pList, const char* pCut);
    // Makes pLevel current again and releases the records opened after it.
    bool rewindIndent(stIndent* pLevel);
    // doWithFh, then steps over the line feed.
    bool stepOverLineEnd();

    // ===== program/match/compile_info.cpp (vorlgrammar) ====================
    // A cleared step record of the walk w with the current line data, not
    // linked anywhere: content kind cKind, the object of pCurCompileInfo,
    // the column, repetition, priority and function attributes of the
    // walk's node, the other name of pNamed, and the matched text. Null
    // when the pool cannot grow.
    struct stWalk;
    stCompileInfo* newCompileInfo4Tree(const stWalk& w, char cKind, const stTreeCplLevel* pNamed, char* pText,
                                       uint32_t iTextLen);
    // The same for a line-side record.
    stCompileInfo* newCompileInfo4Line(char cType, char* pObjName, uint32_t iObjNameLen);
    stCompileInfo* newClearedCompileInfo();
    // Releases everything reachable from p, not p itself; always true.
    bool freeAllCompileInfo4OnePath(stCompileInfo* p);
    // Releases p with its siblings and everything below them.
    bool releaseCompileInfoChain(stCompileInfo* p);
    // Gives the current root head the pending pass code and opens the next
    // top-level match (a new root head with a placeholder, which becomes
    // pCurCompileInfo); false only when no record can be had.
    bool addCompileInfoHead();
    // Orders x's children after the first by priority, highest first,
    // equals in their order; always true.
    bool orderTreeNodeByPriority(stCompileInfo* x);
    // The same for the root heads after the first, by their tree's priority.
    bool orderCplInfoHeadByPriority();
    static stCompileInfo* sortByPriority(stCompileInfo* pList, bool bByFork);

    // ===== program/match/memo_table.cpp (vorlgrammar) ======================
    // The success memo: one (position, object) pair per slot.
    bool addSuccessText4ObjPoint(char* pPos, const void* pObj);
    bool isSuccessText4ObjPoint(const void* pObj);
    // The failure memo: objects that failed at a position, four probes per
    // position; nothing is kept in the indentation modes that check it.
    bool addFailText4ObjPoint(const void* pObj);
    bool addFailText4ObjAt(char* pPos, const void* pObj);
    bool isFailText4ObjPoint(const void* pObj);
    unsigned memoSlot(const char* pPos, unsigned iDistance);
    // The slots each table (0 success, 1 failure) took since it was last
    // cleared, so that a run over a small text clears a few slots instead
    // of both tables; past MEMO_DIRTY_MAX the whole table is cleared.
    static constexpr uint32_t MEMO_DIRTY_MAX = 256;
    uint16_t aMemoDirty[2][MEMO_DIRTY_MAX];
    uint32_t iMemoDirty[2] = {0, 0};
    bool noteMemoSlot(unsigned iTable, unsigned iSlot);
    // Empties both tables; always true.
    bool clearMemoTables();

    // ===== program/match/tree_driver.cpp (vorlgrammar) =====================
    // Without a tree: matches the whole text, true at its end, false where
    // nothing matched and fuzzy matching is off. With a tree: true when one
    // of its paths matched at the cursor (records under a new placeholder
    // below pCurCompileInfo), false with every record of the attempts
    // released.
    bool compileTextByTree(const stTree* pTree, const stPath* pCaller);
    // Matches one whole path from pStart, short path after short path,
    // repeating the N ones; false when it did not match.
    bool compileOnePath(const stPath* pStart, unsigned iCol, const stPath* pCaller);
    bool tryCandidateLists(const stTree* pTree, const stPath* pCaller, const stAttemptMark& turn);
    bool tryCandidateList(const stString* pList, bool bConst, const stTree* pTree, const stPath* pCaller,
                          const stAttemptMark& turn);
    bool reportTopLevelMatch();
    bool releaseReportedMatch();
    bool passOneTopLevelChar();
    // Steps over the run of bytes at the cursor that begin neither a match
    // nor a comment, as pass code; always true.
    bool passTopLevelRun();
    // Marks pBase as the bottom of the matcher's stack and takes the share
    // of the stack limit the matcher may use.
    bool setMatchStackBase(const char* pBase);
    // True (after one message) once nesting would overrun the stack.
    bool isNestingTooDeep();
    // Finds the start of the next short path; false with "Last node must be
    // NULL for 'e' path_node !" when a repetition ended on an 'e' separator.
    bool checkSeparatorEnd(const stPath* pStart, unsigned iCol, const stPath*& pNextStart);
    bool repeatShortPath(const stPath* pStart, unsigned iCol, bool& bRepeat, const stPath* pCaller, char cBar);
    bool passSplText();
    // The node after p, '+' members skipped.
    static const stPath* nextElement(const stPath* p);
    static char pathMark(const stPath* p, unsigned iCol) { return p->pCplLevel->pLine[iCol]; }
    static bool hasAttr(const stPath* p, uint32_t iBit) { return (p->pCplLevel->iAttr & iBit) != 0; }
    static char pathKind(const stPath* p) { return p->pCplLevel->cContentKind; }
    static bool isPlusMember(const stPath* p) { return p && p->pCplLevel->cPathChar == '+'; }
    static bool isSeparatorMark(char m) { return m == 'e' || m == 'E'; }
    static bool isInStepMark(char m) { return m == ' ' || m == 'e' || m == 'E'; }
    static bool isSameStepIdentity(const stCompileInfo* pInfo, const stTreeCplLevel* pLevel);
    char      cPassingComment = 0;  // 1 while the top level steps over a comment as pass code
    uintptr_t iStackBase = 0;     // address near the bottom of the matcher's stack
    uintptr_t iStackBudget = 0;   // bytes of stack below iStackBase the matcher may use
    char      cMatchAborted = 0;  // 1 once the code nested deeper than the stack allows

    // ===== program/match/path_start.cpp (vorlgrammar) ======================
    // Matches one repetition of the short path that starts at pStart: tries
    // its start alternatives and '+' members by phases of content kind.
    // True with the records appended and the cursor after the text.
    bool findFisrtNodeOfOneShortPath(const stPath* pStart, unsigned iCol, bool* pRepeat, const stPath* pCaller,
                                     uint32_t iRepeatNo);
    bool startShortPath(const stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo);
    bool tryStartPhases(const stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, stAttemptMark& base,
                        char cBar);
    bool tryStartCandidate(const stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, unsigned& iSkipped);
    bool isWhitespaceStartReady(const stPath* pNode);
    bool skipToNextStartPlace(stAttemptMark& base, char cBar);
    bool skipOnSameLine();

    // ===== program/match/path_walk.cpp (vorlgrammar) =======================
    // The locals of one walk along a short path, shared by its stages.
    struct stWalk {
        const stPath*  pNode;       // the node being matched
        unsigned       iCol;        // column index of the path
        bool*          pRepeat;     // cleared when a repetition has ended
        uint32_t       iRepeatNo;   // repetition number of the short path
        unsigned*      pSkipped;    // counts the optional steps skipped
        stCompileInfo* pEntry;      // the record the walk appends to
        stCompileInfo* pRec;        // the step record of the current step
        stCompileInfo* pBeforeRec;  // the record pRec follows
        const stPath*  pBarNode;    // the last node with a bar, slash or backslash
        unsigned       iMatched;    // steps matched so far
        bool           bCreate;     // the next pass makes a new step record
        bool           bFirst;      // no node has been settled yet
        bool           bEnter;      // false while an optional node is skipped
        bool           bDebug;      // debug output is on for this walk
        char           cSavedRel;   // cIndentRel when the walk began
        stScanMark     nodeStart;   // where the current node began
        stScanMark     lastEnd;     // where the last matched step ended, or the walk began
        char*          pBegin;      // where the walk began
    };
    // What a stage of the walk answers. Each value is a letter, so that a
    // debugger shows it readably.
    enum class WalkAnswer : char {
        Matched    = 'Y',  // the node matched
        NotMatched = 'N',  // it did not
        Again      = 'P',  // match the walk's node (again): after blanks, a comment, a move
        Move       = 'M',  // go on to the node now in the walk
        End        = 'E',  // the short path (or its repetition) has ended
        Failed     = 'F',  // the walk failed and has released its records
    };
    // Walks the short path from pNode, recording one step record per step.
    // True when it matched (also when every step was optional and skipped,
    // then without records and with the repeat flag cleared); false with
    // the records it made released. *pSkipped counts the skipped steps.
    bool go2NodesOfOneShortPath(const stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                unsigned* pSkipped);
    bool checkWalkEntry(const stPath* pNode, bool& bEnter);
    WalkAnswer settlePathNode(stWalk& w, bool bMatched);
    WalkAnswer moveToPathNode(stWalk& w);
    bool failWalk(stWalk& w, bool bNote, const char* szDebug);
    bool endWalk(stWalk& w);
    bool makeStepRecord(stWalk& w);
    bool dropLastRecord(stWalk& w);
    bool giveBackComments(stCompileInfo* pInfo);
    // Moves the pending comments from pFrom up to pTo to the record.
    bool takePendingComments(stCompileInfo* pRec, const char* pFrom, const char* pTo);
    bool noteFarthest();
    bool releaseAfter(stCompileInfo* pEntry);
    bool releaseWalk(stWalk& w);

    // ===== program/match/path_node_match.cpp (vorlgrammar) =================
    // Matches the walk's node by its content kind: Matched, NotMatched,
    // Again (a comment was stepped over), End (the repetition has ended).
    // A __\n__ node at the cursor; false when code stands before the line
    // end.
    bool matchLineEndNode(stWalk& w);
    WalkAnswer matchPathNode(stWalk& w);
    bool matchAnyNode(stWalk& w);
    bool recordAnyPiece(stWalk& w, char* pText, uint32_t iLen, const stTreeCplLevel* pNamed);
    bool takeAnyBreak(stWalk& w, char* pPiece, const stPath* pMarker);
    char scanAnyText(stWalk& w);
    const stPath* anyMarkerAt(const stPath* pAny);
    bool isAnyEndAt(const stPath* pEnd);
    bool isAnyBoundToFail(const stPath* pAny, uint32_t iPlain, uint32_t iLongest);
    bool failAnyAtTextEnd(const stPath* pAny, char* pFrom);
    bool rememberAnyFailure(const stPath* pAny, char* pFrom);
    uint64_t iAnyScanSteps = 0;  // positions the __ANY__ searches looked at; read by tests
    bool matchTreeNode(stWalk& w);
    bool matchLineNode(stWalk& w);
    WalkAnswer matchWordNode(stWalk& w);
    bool matchBlankRun(stWalk& w);

    // ===== program/match/indent_rule.cpp (vorlgrammar) =====================
    bool indentApplies(const stPath* pNode);
    uint32_t expectedIndent(const stPath* pNode);
    bool atLineContentStart(const char* p, const char* pLine, uint32_t iIndent);
    // Whether the current line may hold a node of a level, else why not.
    enum class IndentCheck : char {
        Fits          = 0,  // it may
        Misplaced     = 1,  // the line is indented otherwise
        NotInside     = 2,  // the line is not deeper than an enclosing level of smaller value
        TreeStillOpen = 3,  // a tree entered from an indented line is still being matched there
    };
    IndentCheck checkIndentRule(uint32_t iLevel);
    bool openIndentRecord(stWalk& w);
    bool pushIndentLevel(uint32_t iLevel);
    bool popIndentLevel();

    // ===== program/match/line_match.cpp (vorlgrammar) ======================
    // Reads an expression of pLine at the cursor; its records hang below the
    // current record. False after a code-file message, or silently.
    bool doWithOneLineNode(const stLine* pLine, const stPath* pNode, unsigned iCol);
    const char* firstExpressionByte(const stLine* pLine, const char* p, const char* pEnd) const;
    // Notes the code a finished expression covers on its first record and
    // gives it the comments met inside.
    bool keepExpressionSpan(const stLine* pLine, stCompileInfo* pHeader, const char* pFrom);
    // Handles the parenthesis at the cursor; false after "Miss content
    // before ')' !".
    bool doWithLRkh4Line(const stLine* pLine);
    // True when the expression must end at the cursor because the path's
    // next element begins there.
    bool checkLineEnd(const stPath* pNext, unsigned iCol);
    // Length of the STR match at p, 0 for none.
    uint32_t getStrObjLen(const stStr* pStr, const char* p);
    // False only between two word characters.
    bool isCanSplitHere4LineCpl(const char* p);
    static bool isWordChar(char c);
    // What a reading stage of an expression answers.
    enum class LineAnswer : char {
        Complete = 'T',  // the expression is complete
        Failed   = 'F',  // it failed (a message may have been printed)
        Continue = 'C',  // go on with the next stage
        Operand  = 'Y',  // an operand was read
    };
    bool makeLineElement(const stLine* pLine, ElemKind eKind);
    bool setResumePoint();
    bool passSplLineEnd(const stLine* pLine);
    bool matchLineWords(stString* pWords, bool bOperator);
    const stLineLevel* findBefAftLevel(const stLineLevel* pList);
    LineAnswer readLineOperand(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug);
    bool readSubTreeOperand(const stLine* pLine);
    bool readWordOperand(const stLine* pLine, bool bDebug);
    bool readStrOperand(const stLine* pLine, bool bDebug);
    LineAnswer readAfterOperand(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug);
    LineAnswer closeParens(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bOpenToo);
    LineAnswer readLineOperator(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug);
    bool isTwoBeforeOpenParen();
    LineAnswer lineFail(const char* szMessage, bool bWarning = false);
    bool makeWordsElement(const stLine* pLine, const stLineLevel* pLevel, ElemKind eKind, bool bDebug);

    // ===== program/match/explain.cpp (vorlgrammar) =========================
    // vorl --explain LINE[:COLUMN]: what the driver tried at one place, in
    // the order it tried it; the run writes nothing else.
    // Asks for the report (iLine 0: none); before the run.
    bool setExplainPlace(uint32_t iLine, uint32_t iColumn);
    // Finds the place in the loaded text; false after the message when the
    // line or the column is not there.
    bool findExplainPlace();
    // At each top-level turn while the place is ahead: the report's head
    // when the turn stands at the place, or why the driver never stood there.
    bool explainTurn(const char* pTurn);
    bool explainNotReached();
    // No candidate won the turn; cFate is what the run does then: 'P' pass
    // code, 'B' a blank, tab or line end stepped over, 'C' a comment
    // stepped over, 'E' a compile error.
    bool explainNoWinner(bool bMayStart, char cFate);
    // A top-level match was made at the turn: kept, for a place it takes in.
    bool noteExplainMatch(const stAttemptMark& turn);
    // The last line a match ending at the cursor takes in.
    uint32_t lastLineOfMatch(uint32_t iFirstLine) const;
    // A top-level candidate at the place, with why it was not tried (null
    // when it is tried), and how it ended.
    bool explainCandidate(const stPathHead* pHead, const char* szNotTried);
    bool explainCandidateEnd(bool bWon, uint32_t iFirstLine, bool bConsumed);
    // The matcher's notes while a candidate is tried.
    bool noteExplainStep(const stPath* pNode, const char* pAt, uint32_t iLine, bool bMatched, const char* szWhy);
    bool noteExplainSkip(const stPath* pNode);
    bool noteExplainRefusal(const stPath* pNode, const char* szWhy)
    {
        return cExplain != 'A' || noteExplainStep(pNode, pCur, iLineNo, false, szWhy);
    }
    // Which column (path) of a sub-path named by the candidate's own path
    // matched: a sub-path keeps its first success, so this is the column
    // the candidate goes on with. Sub-paths met deeper are not shown.
    bool explainSubPath(const stPathHead* pHead, const stAttemptMark& turn);
    uint32_t      iExplainDepth = 0;         // paths being walked below the candidate's own

    // The report in place of the run's messages and output, and back.
    bool beginExplain();
    bool finishExplain();
    FILE* pExplainQuiet = nullptr;  // where the run's own messages go meanwhile
    const char* explainWhy(const stPath* pNode) const;
    const char* strWhy(const stStr* pStr, const char* p) const;
    uint32_t columnOf(const char* p) const;
    bool printExplainCode(const char* p);
    bool printExplainStep(const stPath* pNode);
    // One step noted: the step, its tree, where it began or was tried, how
    // far it reached, its line, and why it failed.
    struct stExplainStep {
        const stPath* pNode;
        const stTree* pTree;
        const char*   pAt;
        const char*   pReach;
        uint32_t      iLine;
        const char*   szWhy;
    };
    bool printExplainNote(const char* szLabel, const stExplainStep& s);
    static constexpr unsigned EXPLAIN_SKIPS_MAX = 8;
    char          cExplain = 0;              // 0 no report, 'W' the place is ahead, 'A' at the place, 'D' done
    uint32_t      iExplainLine = 0;          // the place asked for
    uint32_t      iExplainColumn = 0;        // its column from 1; 0: the line's first character but blanks
    const char*   pExplainAt = nullptr;      // the place in the text
    FILE*         pExplainOut = nullptr;     // where the report goes
    unsigned      iExplainCandidate = 0;     // candidates reported at the place
    const stTree* pExplainTop = nullptr;     // the candidate's tree
    const stTree* pExplainTree = nullptr;    // the tree whose path is being walked
    stExplainStep explainMatched = {};       // the matched step that reached farthest
    stExplainStep explainFailed = {};        // the failed step tried farthest
    const stPath* aExplainSkipped[EXPLAIN_SKIPS_MAX] = {};  // CAN_SKIP steps of the candidate skipped
    unsigned      iExplainSkipped = 0;
    const char*   pExplainComment = nullptr; // a comment the place lies in
    uint32_t      iExplainCommentLine = 0;   // its first line
    const char*   pExplainMatchStart = nullptr;  // the last top-level match: where it began
    const char*   pExplainMatchName = nullptr;   // its tree
    uint32_t      iExplainMatchNameLen = 0;
    uint32_t      iExplainMatchFirst = 0;    // its lines
    uint32_t      iExplainMatchLast = 0;

    // ===== program/match/match_debug.cpp (vorlgrammar) =====================
    bool walkDebugOn(unsigned iCol);
    bool printWalkNode(const stPath* pNode, unsigned iCol);

    // ===== program/write/output_driver.cpp (vorlgrammar) ===================
    // Writes the listing (run type C) or the translation (T, R) of the
    // ordered matches into the output file; F writes nothing. False only
    // when a translation fails or no buffer can be had.
    bool outputCompileInfo();
    stString* pOutFirst = nullptr;  // first block of the output buffer
    // A block of iSize bytes behind the current one, recording iFree free
    // bytes; null after the warning when memory is short.
    stString* newOutBlock(uint32_t iSize, uint32_t iFree);
    // Where a listing row of at most iEstimate bytes is formatted.
    char* reserveListingRow(uint32_t iEstimate);
    // Writes the row formatted from pOutPos up to pEnd to the output file.
    bool finishListingRow(char* pEnd, uint32_t iEstimate);
    // Writes the translation gathered in the block to the output file.
    bool flushOutBuf();
    // Makes room for iLen more bytes of translation; false only when a
    // piece needs a block that cannot be had.
    bool doWithMem4WriteTranResult(uint32_t iLen);
    // Appends code text unchanged to the translation.
    bool writePassCode(const char* pText, uint32_t iLen);
    bool reverseRootHeads();
    bool writeListingOf(stCompileInfo* pHead);
    bool writeTranslationOf(stCompileInfo* pHead);
    bool writeOneMatch(stCompileInfo* pHead);
    bool beginOutput();
    bool releaseOutBlocks();

    // ===== program/write/cpl_listing.cpp (vorlgrammar) =====================
    // Writes the listing rows of x's children and everything below them;
    // always true.
    bool go2CompileInfoTree4Cpl(stCompileInfo* x);
    // The fields every step and element row of the listing begins with.
    struct stRowStart {
        uint32_t    iRow;      // row number
        char        cType;     // 'P' tree side, 'E' line side
        uint32_t    iLine;     // code line of the record
        const char* pLine;     // start of that line
        uint32_t    iIndent;   // blanks and tabs at its start
        uint32_t    iGroup;    // group of the row
        const char* pName;     // name of the object
        uint32_t    iNameLen;  // length of pName
    };
    // Row iRow of group iGroup with the line data and object of pData.
    static stRowStart rowStart(uint32_t iRow, const stCompileInfo* pData, uint32_t iGroup);
    // One step row; pOther null puts the ordinal iOtherLen in its place.
    bool writeResultList4Tree(const stRowStart& row, uint32_t iPathNo, const char* pOther, uint32_t iOtherLen,
                              const char* pText, uint32_t iTextLen);
    // One group end row.
    bool writeLastResult4Tree(uint32_t iRow, uint32_t iGroup, const char* pName, uint32_t iNameLen,
                              uint32_t iFirstRow);
    // Debug dump of x's children on standard output.
    bool printOneLineCompileInfo(stCompileInfo* x);
    static char* appendText(char* p, const char* pText, uint32_t iLen);
    static char* appendNum(char* p, uint32_t iValue);
    static char* appendIndentLetters(char* p, const char* pLine, uint32_t iIndent);
    static char* appendRowStart(char* p, const stRowStart& row);

    // ===== program/write/line_result.cpp (vorlgrammar) =====================
    // Reduces the expression's element chain at element e (called for every
    // element in order, the closing empty record included): a listing row
    // per reduction in run type C, a translation result otherwise.
    bool doWithCompileInfo4Line4CT(stCompileInfo* e, uint32_t iGroup);
    // One listing row of a reduction of the elements pLeft, pOp and
    // pRight, each of which may be missing (null).
    bool writeResultList4Line(const stRowStart& row, const stCompileInfo* pLeft, const stCompileInfo* pOp,
                              const stCompileInfo* pRight);
    bool unlinkElement(stCompileInfo* x);
    bool replaceByResult(stCompileInfo* pKeep, stCompileInfo* pLast, uint32_t iNo);
    uint32_t reduceLineGroup(const stCompileInfo* pLeft, const stCompileInfo* pOp, const stCompileInfo* pRight,
                             const stCompileInfo* pData, uint32_t iGroup);
    stCompileInfo* reduceToTheLeft(stCompileInfo* pRight, bool bAll, uint32_t iPriority,
                                   const stCompileInfo* pData, uint32_t iGroup);
    bool reduceParenGroup(stCompileInfo* e, uint32_t iGroup);
    stCompileInfo* applyPrefixes(stCompileInfo* x, const stCompileInfo* pData, uint32_t iGroup);
    bool parenthesise(stCompileInfo* x, uint32_t iPairs, uint32_t iGroup);

    // ===== program/write/line_tran_result.cpp (vorlgrammar) ================
    // Pushes the translation result numbered iNo on pLineTranList: the
    // operator's pieces (or its default order) with the operands filled in.
    // Each of the three elements may be missing (null).
    bool makeTranResult4OneLine(uint32_t iNo, const stCompileInfo* pLeft, const stCompileInfo* pOp,
                                const stCompileInfo* pRight);
    stString* newPiece(char cType, char* pText, uint32_t iLen, void* pLink);
    stString* copyTranPieces(const stString* pTran, char cKind, char* pVal, uint32_t iLen, stString* pLeft,
                             stString* pRight);
    stString* makeOperandPieces(const stCompileInfo* pOperand);
    bool wrapTranResult(uint32_t iNo, uint32_t iPairs);

    // ===== program/write/output_stream.cpp (vorlgrammar) ===================
    // Matches whose place in the output is known are written as they are
    // made, and their records released.
    bool beginStreamedOutput();
    bool streamTopLevelMatch();
    bool writeAndReleaseMatch();
    bool releaseHeldMessages();
    bool dropStreamedOutput();
    uint32_t firstOutPriority();
    // Where the output stage prints its messages.
    FILE* msgOut();
    bool printMsgStr(const char* szLabel, const char* pText, unsigned iLen);
    bool swapScratchPools();
    bool beginScratch();
    bool endScratch(bool bDone);
    bool rewindScratchNow();
    stNodePool<stString>      scratchStringPool = {};       // the writer's nodes for one streamed match
    stNodePool<stPath>        scratchPathPool = {};
    stNodePool<stCompileInfo> scratchCompileInfoPool = {};
    char                      cScratchKept = 0;             // 1 once the store may refer to them
    stString*                 pOrphans = nullptr;           // records taken out of their chains meanwhile
    bool noteOrphan(stCompileInfo* pRecord);
    stString* getKeptStringNode();
    bool freeKeptStringNode(stString*& pNode);
    char      cScratchActive = 0;  // 1 while the scratch pools stand in for the usual ones
    bool releaseOrphans();
    char     cStreamOutput = 0;      // 1 when matches are written as they are made
    char     cHoldMessages = 0;      // 1 while the output stage's messages wait for matching to end
    char     cOutputStopped = 0;     // 1 once a translation failed: nothing more is written
    FILE*    pHeldMsgs = nullptr;    // those messages meanwhile
    uint32_t iFirstOutPriority = 0;  // priority of the matches that come out first
    uint32_t iStoreWrites = 0;       // records put into the key and list store so far

    // ===== program/match/match_pack.cpp (vorlgrammar) ======================
    // Matches that wait for the end of the file keep their records packed
    // in bytes until they are written.
    bool packWaitingMatch();
    bool isPackedMatch(const stCompileInfo* pHead);
    bool unpackMatch(stCompileInfo* pHead);
    bool dropPackedMatches();
    bool collectPackRecords(stCompileInfo* pFirst);
    bool sortPackIndex();
    bool packPlaceOf(const stCompileInfo* p, uint64_t& iPlace);
    bool growPackRecords(size_t n);
    bool lookUpPrevElems(uint64_t iMark);
    bool putPackComments(unsigned char*& pOut, const stCompileInfo* p);
    bool putPackRecord(unsigned char*& pOut, size_t i, stPackSide* aSides);
    bool reservePackBytes(size_t iUsed, size_t i);
    bool packRecords(size_t& iLen);
    unsigned char* keepPackedBytes(const unsigned char* pBytes, size_t n);
    const unsigned char* getPackRecord(const unsigned char* p, size_t i, stPackSide* aSides);
    const unsigned char* getPackComments(const unsigned char* p, stCompileInfo* r);
    bool makePackRecords(const unsigned char* p, const unsigned char* pEnd);
    stPackChunk*    pPackChunk = nullptr;   // the packed bytes, newest block first
    stCompileInfo** pPackRecs = nullptr;    // records of the match being packed or made again
    stPackIndex*    pPackStack = nullptr;   // successors still to visit, with the place of the record before
    stPackIndex*    pPackIndex = nullptr;   // pPackRecs sorted by address
    unsigned char*  pPackBytes = nullptr;   // the match being packed
    uint64_t*       pPackLinks = nullptr;   // three links of each record made again
    size_t          iPackCount = 0;         // records in pPackRecs
    size_t          iPackRecsCap = 0, iPackStackCap = 0, iPackIndexCap = 0, iPackBytesCap = 0, iPackLinksCap = 0;

    // ===== program/write/output_file.cpp (vorlgrammar) =====================
    // The output file is written under a temporary name beside it and put in
    // its place when the run ends, so that an interrupted run leaves the old
    // file whole; devices, pipes and places where no file can be made beside
    // it are written directly. The code file is never replaced by a failed run.
    // Opens the output for writing; false after the open message.
    bool openOutputFile(const char* szPath);
    // Takes the caller's stream as the output; false after the open message
    // when there is none.
    bool useCallersOutput(FILE* pOut);
    // Ends the output: a run that went well (bRunOk), or one that failed on
    // any file but the code file, leaves what it wrote as the output file;
    // otherwise the old file stays. False after the write message when
    // writing or closing failed.
    bool closeOutputFile(bool bRunOk);
    // Writes n bytes to the output file; false, and noted, when they were
    // not all written.
    bool writeOutFile(const char* pText, size_t n);
    bool isSameFileAsCode(const char* szPath);
    bool resolveOutTarget(const char* szPath);
    bool openOutTemp();
    bool openOutDeferred(const char* szPath);
    bool commitOutTemp();
    bool commitOutDeferred();
    // The code file as its own output (-O f f): its bytes as the run read
    // them, so that a file changed meanwhile is never overwritten.
    bool keepCodeAsRead(const char* szOutPath);
    // True when the file at fd still holds exactly those bytes; otherwise
    // says so and is false.
    bool codeStillAsRead(int fd);
    char*  szCodeAsRead = nullptr;
    size_t iCodeAsReadLen = 0;
    bool copyOutTempOver();
    bool copyFileData(FILE* pFrom, FILE* pTo, uint64_t& iTotal);
    bool dropOutFile();
    bool endOutWrites(FILE*& pFile);
    bool printOutWriteFailed();
    const char* szOutPath = nullptr;  // the output file as given
    char*       szOutTarget = nullptr; // the file the output replaces, links followed (temporary mode)
    char*       szOutTemp = nullptr;  // the temporary file written meanwhile
    FILE*       pOutCodeFile = nullptr; // deferred mode: the code file, rewritten only at a good end
    char        cOutIsCode = 0;       // 1 when the output file is the code file
    char        cOutIsCallers = 0;    // 1 when the output is the caller's stream, which stays open
    char        cOutWriteFailed = 0;  // 1 once a write to the output file failed

    // ===== program/write/tran_output.cpp (vorlgrammar) =====================
    char     cLastOut = '\n';         // last byte of translation written; a line start at first
    char*    szOutLine = nullptr;     // the output line being written (indentation modes 2, 3)
    uint32_t iOutLineLen = 0;         // its length
    uint32_t iOutLineCap = 0;         // room in szOutLine
    bool noteOutLine(const char* pText, uint32_t iLen);
    // Appends translation text to the output buffer.
    bool writeOut(const char* pText, uint32_t iLen);
    bool outEndsWithAny(const char* szChars);
    bool writeBlankSeparator();
    bool writeCodeIndent(const stCompileInfo* r);
    bool writeOutIndent(const stTreeTranLevel* t);
    bool pushOutIndent(bool bFromLine, const char* pMore, uint32_t iMoreLen, uint32_t iExtra);
    bool popOutIndent();
    bool shortenOutIndent(const stTreeTranLevel* t);

    // ===== program/write/comment_keep.cpp (vorlgrammar) ====================
    // Writes the comments at the head of r's list that stood at the end of
    // the previous code line, and takes them off the list; always true.
    bool writeCommentAtLineEnd(stCompileInfo* r);
    // Writes the comments of r's list that stood on lines of their own, each
    // on a new line indented by the two texts; the list stays; always true.
    bool writeCommentAtLineStart(stCompileInfo* r, const char* pIndent1, uint32_t iIndent1Len,
                                 const char* pIndent2, uint32_t iIndent2Len);
    bool writeCommentIndents(const char* pIndent1, uint32_t iIndent1Len, const char* pIndent2,
                             uint32_t iIndent2Len);
    bool writeBlockCommentLines(const stString* p, const char* pIndent1, uint32_t iIndent1Len,
                                const char* pIndent2, uint32_t iIndent2Len);
    // Writes one comment after the code of its line; true for a line comment.
    bool writeCommentAfterCode(const stString* p);
    // The comments of step or expression r not written yet wait for the end
    // of the output line.
    bool queueStepComments(stCompileInfo* r);
    // Writes the waiting comments; true when the last was a line comment.
    bool flushEolComments();
    // Writes the waiting comments at the end of a translation; pAfter is
    // the code after an edit of R, null elsewhere. Always true.
    bool writeEolComments(const char* pAfter);

    // ===== program/write/replace_edits.cpp (vorlgrammar) ===================
    // The span of code an item matched; pFirst the first step holding code.
    struct stEditSpan {
        const char*          pFrom = nullptr;
        const char*          pTo = nullptr;
        const stCompileInfo* pFirst = nullptr;
    };
    // Run type R: the edits of the match x (its own, or its descendants'),
    // each written after the file's bytes in front of it.
    bool writeEditsOf(stCompileInfo* x);
    bool writeEdit(stCompileInfo* x);
    // The file's bytes after the last edit, and after the first zero byte.
    bool writeReplaceRest();
    bool writeEditGap(const char* pTo);
    bool editSpanOf(const stCompileInfo* x, stEditSpan& span) const;
    const char* firstCodeByte(const stCompileInfo* x, const stCompileInfo*& pStep) const;
    const char* lastCodeEnd(const stCompileInfo* x) const;
    bool spanOf(const stCompileInfo* x, stEditSpan& span) const;
    bool widenSpan(const char* pFrom, const char* pTo, stEditSpan& span) const;
    const stLine* lineOfRecord(const stCompileInfo* x) const;
    bool expressionTranslates(const stCompileInfo* x) const;
    uint32_t lineOfCodePlace(const char* p);
    bool dropCommentsBefore(stCompileInfo* x, const char* pFrom);
    bool appendEditBytes(const char* pText, uint32_t iLen);
    bool editChangesNothing(const char* pFrom, const char* pTo);
    bool reportEdit(const stCompileInfo* x, const stEditSpan& span, uint32_t iFirstLine);
    bool releaseEditBuf();
    const char* pEditCopiedTo = nullptr;  // the file's bytes are in the output up to here
    const char* pEditLineAt = nullptr;    // the place whose line lineOfCodePlace knows
    uint32_t    iEditLineNo = 1;          // that line
    char*       szEditBuf = nullptr;      // the text of the edit being made
    uint32_t    iEditLen = 0;             // its length
    uint32_t    iEditCap = 0;             // room in szEditBuf
    char        cEditCapture = 0;         // 1 while output text goes into szEditBuf

    // ===== program/write/tran_binding.cpp (vorlgrammar) ====================
    static stCompileInfo* entryRecord(const stPath* e);
    stPath* appendEntry(stPath* t, stCompileInfo* r);
    static unsigned countEntries(const stPath* t);
    stPath* copyTranPath(const stPath* pPath);
    static char tranMark(const stPath* t, unsigned iCol);
    static bool isSameOtherName(const char* pA, uint32_t iALen, const char* pB, uint32_t iBLen);
    unsigned collectRowMates(const stTree* pTree, const stTreeTranLevel* t, unsigned iCol,
                             const stTreeCplLevel** pLines, unsigned iMax);
    stCompileInfo* evalEntryRecord(const stTreeTranLevel* t, stCompileInfo* s);
    stCompileInfo* pExprRecords = nullptr;  // records made for expression values of the tree being written
    bool freeRowMates(const stTreeCplLevel** pMates, const stTreeCplLevel** pLocal);
    // Binds the translation line t to the steps from a on; false when a
    // value expression fails.
    bool bindTranLine(stPath* t, stCompileInfo* a, const stTree* pTree, unsigned iCol);
    stString* cutSegments(stPath* pPath, unsigned iCol);
    bool repeatEachEntry(stPath* t, unsigned k);
    bool repeatEntryChain(stPath* t, unsigned m);
    bool crossStarSegments(stString* pSegments);
    bool equaliseRows(stString* pSegments, unsigned iCol);
    bool emptyLastSeparators(stString* pSegments, unsigned iCol);
    bool releaseSegments(stString* pSegments);

    // ===== program/write/tran_segments.cpp (vorlgrammar) ===================
    // Writes every segment not marked 'n'; false when a translation fails.
    bool writeTreeTranResult(stString* pSegments);
    // Writes all rows of one segment, an 'n' segment after it after each row.
    bool writeTranRes4ShortPaths(stString* pSegment);
    // Writes all rows of an 'n' segment from a copy of it.
    bool writeTreeTranResult4n(stString* pSegment);
    bool writeTranRow(stString* pSegment);
    // The line end a __\n__ step matched; always true but for memory.
    bool writeMatchedLineEnd(const stCompileInfo* r);
    bool writeTranEntry(stPath* t, stPath* pRowFirst, stString* pSegment);
    bool passKeptComments(stCompileInfo* r, const stTreeTranLevel* t, stCompileInfo* r2,
                          const stTreeTranLevel* t2);
    bool writeLineBreakBefore(stCompileInfo* r, const stTreeTranLevel* t, bool bTextOnly);
    bool writeEntrySeparator(stCompileInfo* r, const stTreeTranLevel* t);
    bool writeSubObjectEntry(stCompileInfo* r, const stTreeTranLevel* t, bool bFirstSegment);

    // ===== program/write/tran_writer.cpp (vorlgrammar) =====================
    // Writes the translation of x (a tree match's placeholder or an
    // expression's first record); false when an expression fails.
    bool go2CompileInfoTree4Tran(stCompileInfo* x);
    // Writes the piece list of an expression's translation.
    bool writeObjectPiece(const stString* p);
    bool writeLineTranResult(stString* pPieces);
    const stPathHead* findPathHead4Record(const stCompileInfo* a);
    bool writeTreeMode(stCompileInfo* x, stPath* pCopy, const stTree* pTree, unsigned iCol);
    // A tree without translation of its own: its code as it stands, from
    // its first matched byte to its last, and its translated sub-objects.
    bool writeCopyMode(stCompileInfo* x);
    // The items of x, copying the code between them as it stands while
    // pCopiedTo says how far the code has been copied (null: the next item
    // takes a separator as a translation would).
    bool writeCopiedItems(stCompileInfo* x, const char*& pCopiedTo);
    bool writeCopiedSubObject(stCompileInfo* s, const char*& pCopiedTo);
    // Code from pFrom up to pTo as it stands, the comments s kept in it
    // with the translation's markers in T.
    bool writeCopiedCode(const char* pFrom, const char* pTo, const stCompileInfo* s);
    bool writeCopySeparator(stCompileInfo* s, const char* pFrom);
    // The line feeds from pFrom up to pTo.
    static uint32_t countLineFeeds(const char* pFrom, const char* pTo);
    // A sub-object with no translation of its own: a tree match without
    // translation path.
    bool isCopiedMatch(const stCompileInfo* x);
    // The code a step record holds: its text, or for a line end all that it
    // stepped over; false when it holds none.
    bool exactCodeOf(const stCompileInfo* s, const char*& pFrom, const char*& pTo) const;
    // The first code byte of a tree match's steps, through copied and
    // translated sub-trees; null when an expression or nothing comes first.
    const char* firstCodeOf(const stCompileInfo* x) const;
    bool isCodeText(const char* p) const
    {
        return p && szCodeText && p >= szCodeText && p < szCodeText + iCodeFileSize + 4;
    }
    bool writeLineMode(stCompileInfo* x);
    bool writeLineTranText(const char* pText, uint32_t iLen);

    // ===== program/expr/value_expr.cpp (vorlgrammar) =======================
    // Evaluates the value expression pExpr (a T_part line's) on pStep into
    // cExprResult, pExprText/iExprTextLen or pExprRecord; false after
    // printing the error. The parsed expression is left unchanged.
    bool runValueExpr(stExprInfo* pExpr, stCompileInfo* pStep);
    // -- value functions, each on the function item pFunc of a copy whose
    // later functions are already values; false after the message --
    bool runValueFunction(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    bool runValueIf(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    bool runValueIfnull(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    // The value of a parameter item: its text, or the step's matched text
    // for a written '?'. False when it has no value.
    static bool valueOfExprParam(const stExprInfo* pItem, const stCompileInfo* pStep, char*& pText, uint32_t& iLen);
    bool clearExprResult();
    bool storeExprResult(const stExprInfo* pItem);

    // ===== program/expr/attr_expr.cpp (vorlgrammar) ========================
    // Runs the attribute expressions of every step from pFirstStep on along
    // pNext; false at the first failure, after its message.
    bool runAttrExpr4OnePathCplInfo(stCompileInfo* pFirstStep);
    // Runs the whole chain of pStep's attribute expressions on a copy,
    // recording pStep in the key and list store; false after the message.
    bool runAttrExpr(stCompileInfo* pStep);
    // Runs one expression of the chain, from its head pHead; pNextHead
    // becomes the head of the next expression, or null after the last.
    bool runOneAttrExpr(uint32_t iLine, stExprInfo* pHead, stCompileInfo* pStep, stExprInfo*& pNextHead);
    // One attribute function; the recording ones leave pFunc a function
    // item, the reading ones turn it into their value.
    bool runAttrFunction(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    bool runAttrAddList(stExprInfo* pFunc, stCompileInfo* pStep, bool bAtHead);
    bool runAttrSetKey(stExprInfo* pFunc, stCompileInfo* pStep);

    // ===== program/expr/expr_store.cpp (vorlgrammar) =======================
    // The key and list store behind pStore and the work on the copies of
    // expression chains that both evaluators share.
    // iLen of an item whose pText holds a match record instead of text.
    static constexpr uint32_t EXPR_RECORD_MARK = 1000000000u;
    // cType of a written '?' parameter in the copy of a value expression.
    static constexpr char EXPR_MATCHED_PARAM = '?';
    // -- the store --
    // The list record named so; never the empty one kept for a new list.
    stString* findExprList(const char* pName, uint32_t iLen);
    // Gives the empty last list record the name and keeps a new empty one
    // behind it; null when no node can be had.
    stString* openExprList(const char* pName, uint32_t iLen);
    // Puts pStep into the list named so, in front or at the end, opening
    // the list when there is none; false when no node can be had.
    bool addExprListElement(const char* pName, uint32_t iLen, stCompileInfo* pStep, bool bAtHead);
    // Takes the first or the last element off pList; its record, or null
    // when the list is empty.
    stCompileInfo* takeExprListElement(stString* pList, bool bHead);
    // The newest key entry of that name, or, when pAlso is set, whose name
    // equals pAlso under cmpStr; null when none does.
    stCompileInfo* findExprKey(const char* pName, uint32_t iLen, const char* pAlso, uint32_t iAlsoLen);
    // Binds every key of that name to pStep and puts a new entry in front.
    bool setExprKey(const char* pName, uint32_t iLen, stCompileInfo* pStep);
    // -- the copy of an expression chain --
    // Copies every node met along pPrev from pFirst; with bMarkMatched a
    // written '?' parameter gets EXPR_MATCHED_PARAM. Null when no node can
    // be had.
    stExprInfo* copyExprChain(const stExprInfo* pFirst, bool bMarkMatched);
    // The nearest function item from pFrom back, pFrom included; null when
    // none is left before the expression's head.
    static stExprInfo* findExprFunction(stExprInfo* pFrom);
    // The parameters of pFunc: the items after it of its depth, up to the
    // head or an item of smaller depth.
    static bool isExprParamOf(const stExprInfo* pItem, const stExprInfo* pFunc);
    static unsigned countExprParams(const stExprInfo* pFunc);
    static stExprInfo* exprParam(const stExprInfo* pFunc, unsigned n);
    static bool isExprFunctionName(const stExprInfo* pFunc, const char* szName);
    // Gives pFunc's parameters back and closes the gap.
    bool dropExprParams(stExprInfo* pFunc);
    // Unlinks pItem from its expression and gives it back.
    bool takeOutExprItem(stExprInfo* pItem);
    // Drops pFunc's parameters and makes it a parameter one level up that
    // holds pText/iLen (a record with EXPR_RECORD_MARK, null for none).
    bool setExprValue(stExprInfo* pFunc, char* pText, uint32_t iLen);
    bool setExprRecordValue(stExprInfo* pFunc, stCompileInfo* pRecord);
    // The record an item holds, or null when it holds text or nothing.
    static stCompileInfo* exprRecordOf(const stExprInfo* pItem);
    // The name a parameter stands for: its text, a record's matched text,
    // the step's matched text for a marked '?'. False when it has no value.
    static bool exprNameOf(const stExprInfo* pItem, const stCompileInfo* pStep, char*& pName, uint32_t& iLen);
    // -- the functions both evaluators know --
    // gethead/gettail (bHead) and getkey (with the '?' rule for a marked
    // parameter): check for exactly one parameter, then turn pFunc into
    // the value.
    bool runTakeFromList(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep, bool bHead);
    bool runGetKey(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    static bool isStoreReader(const stExprInfo* pFunc);
    bool runStoreReader(uint32_t iLine, stExprInfo* pFunc, stCompileInfo* pStep);
    bool checkOneExprParam(uint32_t iLine, const stExprInfo* pFunc);
    // -- messages --
    // The syntax-file diagnostic on line iLine with the function's name as
    // the excerpt and szMessage, or szLead, the name and szTail, as the
    // message. The scanner is left alone: the translation, not the reading
    // of the syntax file, is running. False.
    bool retExprErrInfo(uint32_t iLine, const stExprInfo* pFunc, const char* szMessage);
    bool retExprNameErrInfo(uint32_t iLine, const stExprInfo* pFunc, const char* szLead, const char* szTail);
    bool printExprErrHead(uint32_t iLine, const stExprInfo* pFunc);
    bool retMissParamErr(uint32_t iLine, const stExprInfo* pFunc);
    bool retTooManyParamErr(uint32_t iLine, const stExprInfo* pFunc);
    bool retBadFunctionErr(uint32_t iLine, const stExprInfo* pFunc);
};

// Writes one edit of run type R as a line of JSON; false when the stream
// failed.
bool writeEditJson(FILE* pOut, const CVorRun::stEdit& edit);

#endif
