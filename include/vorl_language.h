// The program's entry: CVorLanguage loads a syntax file into its grammar and
// runs it over code files.
//
// A CVorLanguage is a run (CVorRun) of the grammar it holds, so that vorl
// loads and runs with one object as it always has: initStart, readSynFile,
// compileCodeFile, initEnd. Loading is done by its members below, with a
// scratch of their own that is given back when loading ends. Other runs of
// the same grammar are made with CVorRun::open(language.grammar).
//
// The header of each record type is vorl_records.h, of the grammar
// vorl_grammar.h, of a run vorl_run.h. The members stand in one block per
// source file; the banner of a block names the file that defines its
// members and the library it belongs to.
#ifndef VORL_LANGUAGE_H
#define VORL_LANGUAGE_H

#include "vorl_run.h"

class CVorLanguage : public CVorRun {
public:
    CVorLanguage() { pGrammar = &grammar; }
    ~CVorLanguage() {}
    CVorLanguage(const CVorLanguage&) = delete;
    CVorLanguage& operator=(const CVorLanguage&) = delete;

    // The grammar being loaded, and once loaded the one this object runs.
    CVorGrammar grammar;

    // The loader's scratch, given back when loading ends (beginRuns)
    FILE*       pSynFile = nullptr;    // open syntax file, until initEnd
    char*       pToken = nullptr;      // start of the token read last
    uint16_t    iTokenLen = 0;         // length of that token
    stString*   pLoopStack = nullptr;  // tree names on the way of the loop check
    stNameIndex otherNameIndex;        // C_part lines of one tree by other name
    // The walk of one tree's compile part for its translation lines.
    struct stTranScan {
        stTree*         pTree = nullptr;      // the tree walked
        stTreeCplLevel* pNext = nullptr;      // its next line to walk; null at the end
        char*           pLastMark = nullptr;  // per column: the last '1'/'N' walked
        char*           pEvent = nullptr;     // per column: '0', '*' or 0 for none yet
        uint32_t        iCap = 0;             // columns the two arrays hold
    };
    stTranScan tranScan;
    // The definition records are taken from the grammar's own pools from
    // the start; the run's three pools, which loading uses too, are handed
    // over to the grammar when loading ends.

    // ===== arena/node_pool.cpp (vorlarena) =================================
    // The pool operations of the definition records, on the grammar's pools
    // (see CVorRun).
    bool initStrPool(unsigned iInit, unsigned iGrow);
    bool addStrPool(unsigned iCount);
    bool dropStrPool();
    bool rewindStrPool();
    stStr* getStrNode();
    bool freeStrNode(stStr*& p);
    bool freeStrList(stStr*& p);

    bool initStrLevelPool(unsigned iInit, unsigned iGrow);
    bool addStrLevelPool(unsigned iCount);
    bool dropStrLevelPool();
    bool rewindStrLevelPool();
    stStrLevel* getStrLevelNode();
    bool freeStrLevelNode(stStrLevel*& p);
    bool freeStrLevelList(stStrLevel*& p);

    bool initLinePool(unsigned iInit, unsigned iGrow);
    bool addLinePool(unsigned iCount);
    bool dropLinePool();
    bool rewindLinePool();
    stLine* getLineNode();
    bool freeLineNode(stLine*& p);
    bool freeLineList(stLine*& p);

    bool initLineLevelPool(unsigned iInit, unsigned iGrow);
    bool addLineLevelPool(unsigned iCount);
    bool dropLineLevelPool();
    bool rewindLineLevelPool();
    stLineLevel* getLineLevelNode();
    bool freeLineLevelNode(stLineLevel*& p);
    bool freeLineLevelList(stLineLevel*& p);

    bool initTreePool(unsigned iInit, unsigned iGrow);
    bool addTreePool(unsigned iCount);
    bool dropTreePool();
    bool rewindTreePool();
    stTree* getTreeNode();
    bool freeTreeNode(stTree*& p);
    bool freeTreeList(stTree*& p);

    bool initTreeCplLevelPool(unsigned iInit, unsigned iGrow);
    bool addTreeCplLevelPool(unsigned iCount);
    bool dropTreeCplLevelPool();
    bool rewindTreeCplLevelPool();
    stTreeCplLevel* getTreeCplLevelNode();
    bool freeTreeCplLevelNode(stTreeCplLevel*& p);
    bool freeTreeCplLevelList(stTreeCplLevel*& p);

    bool initTreeTranLevelPool(unsigned iInit, unsigned iGrow);
    bool addTreeTranLevelPool(unsigned iCount);
    bool dropTreeTranLevelPool();
    bool rewindTreeTranLevelPool();
    stTreeTranLevel* getTreeTranLevelNode();
    bool freeTreeTranLevelNode(stTreeTranLevel*& p);
    bool freeTreeTranLevelList(stTreeTranLevel*& p);

    bool initPathHeadPool(unsigned iInit, unsigned iGrow);
    bool addPathHeadPool(unsigned iCount);
    bool dropPathHeadPool();
    bool rewindPathHeadPool();
    stPathHead* getPathHeadNode();
    bool freePathHeadNode(stPathHead*& p);
    bool freePathHeadList(stPathHead*& p);

    // ===== grammar/context.cpp (vorlgrammar) ===============================
    // Gives every field its first value, opens the object's run (stacks,
    // memo tables, pools, sentinel nodes) and creates the loader's pools;
    // always true (a failed allocation of the run has printed its warning,
    // and the run fails on it).
    bool initStart();
    // Drops the stacks and pools, frees both texts and the memo tables and
    // closes the three files, whatever of them a run acquired; always true.
    bool initEnd();
    // Hands the records' pools over to the grammar when loading is done,
    // gives back the loader's scratch and makes the run's own pools; false
    // after the warning when memory is short.
    bool beginRuns();
    // Empties the look-up indexes and the translation lines' scan, whose
    // entries point into the pools and the syntax text; always true.
    bool clearNameIndexes();

    // ===== grammar/syn_file.cpp (vorlgrammar) ==============================
    // Finds szName (empty: "VORL.syn") in $VORL_HOME/etc, loads it whole and
    // builds the grammar. False after printing why: no VORL_HOME, a missing,
    // empty, too large or unreadable file, no memory, or the first error of
    // the text; true leaves iLineNo at 1 for the code file.
    bool readSynFile(const char* szName);
    // The same for the syntax file at szPath, VORL_HOME aside.
    bool readSynPath(const char* szPath);
    // The same for iLen bytes of syntax text in memory, which are copied;
    // false after "The syntax text is empty !" or "... too large !" too.
    bool readSynText(const char* pText, size_t iLen);
    // Reads the loaded syntax text into the grammar and links it.
    bool buildGrammar();
    // False after a syntax error at the line of the text's first zero
    // byte, which the readers would take for its end.
    bool refuseZeroByte();
    bool composeSynPath(const char* szHome, const char* szName, char* szPath);
    const char* findHomeDir();

    // ===== grammar/lexical.cpp (vorlgrammar) ===============================
    // Character tests on the byte at pCur.
    bool isLetter();
    bool isName();
    bool isVisible();
    // Reads the run of name characters at pCur as the token (pToken,
    // iTokenLen) and steps past it; false with "The string is too long."
    // when it is longer than VORL_MAX_NAME_TOKEN.
    bool getCmpStr();
    // Reads the run of digits at pCur as the token, possibly empty; always
    // true, the callers bound the number.
    bool getInt();
    // getInt, and the value of the digits into iValue (0 when there are
    // none); false with szTooLong when there are more than
    // VORL_MAX_NUMBER_DIGITS.
    bool getBoundedInt(uint32_t& iValue, const char* szTooLong);
    // The value of the iLen decimal digits at p.
    static uint32_t digitsValue(const char* p, unsigned iLen);
    // Reads the run of visible characters at pCur as the token; false with
    // "The string is too long." when its length does not fit the token.
    bool getVisibleStr();
    // True when the n bytes at s are a keyword or a leading part of one
    // (n = 0 too): names no definition may take.
    bool isKeyword(const char* s, unsigned n);
    // Brings the three definition indexes up to date with their lists, once
    // the grammar is linked; false when one cannot grow (the look-ups then
    // walk the lists).
    bool syncNameIndexes();
    // The defined object of that exact name, or null.
    stStr* findStrName(const char* pName, unsigned iLen);
    stLine* findLineName(const char* pName, unsigned iLen);
    stTree* findTreeName(const char* pName, unsigned iLen);
    stString* findAttrGroupName(const char* pName, unsigned iLen);
    // True when p begins with szWord.
    static bool startsWith(const char* p, const char* szWord);

    // ===== grammar/make_syn_tree.cpp (vorlgrammar) =========================
    // Reads the settings, comments and definitions from pCur to the end of
    // the syntax text, then links the grammar. False after the diagnostic of
    // the first error.
    bool makeSynTree();
    bool skipSynComment();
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
    // -- line and comment steps shared by the readers --
    static bool isSynCommentMark(const char* p);
    bool skipToLineEnd();
    bool passSynLineEnd();
    bool endsLineHere();

    // ===== grammar/str_object.cpp (vorlgrammar) ============================
    // Reads a STR body from the line after its header; the name is the
    // token. True rests on the last character consumed (its line end, or the
    // zero byte); false after the diagnostic.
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

    // ===== grammar/line_object.cpp (vorlgrammar) ===========================
    // Reads a LINE body from the line after its header; the name is the
    // token. True rests on the line feed of the empty line that ends it, or
    // at the end of the text; false after the diagnostic.
    bool createNewLine();
    // -- LINE reader helpers --
    char lineLevelKind();
    bool readLineLevel(stLine* pLine, char cKind);
    bool readLineEleLevel(stLine* pLine);
    bool readLineOprLevel(stLine* pLine, char cKind);
    bool readLineLevelWords(stLineLevel* pLevel);
    bool checkOprLevelWords(stLineLevel* pLevel, char*& pTranStart);
    bool checkBefAftLevelWords(stLineLevel* pLevel, char cKind, char*& pTranStart);
    bool sortLineLevels(stLine* pLine);
    bool readLineSubLevel(stLine* pLine);
    bool readLineSplLevel(stLine* pLine);
    bool readLineSplTran(stLine* pLine);
    bool finishLineObject(stLine* pLine);
    bool reachLineLevelContent(char cKind);
    stLineLevel* newLineLevel();
    stString* newLineTextNode(char* pText, unsigned iLen);

    // ===== grammar/line_tran.cpp (vorlgrammar) =============================
    // Reads the translation part at pText ("<<<" or ">>>") of a level of
    // kind cKind ('E', 'B', 'A', 'O') into pLevel->pTran. For 'E' the
    // reading position moves past the part; for the others, read after their
    // line, it stays. False after the diagnostic.
    bool readTranPartOfLineLevel(char* pText, stLineLevel* pLevel, char cKind);
    // -- line translation helpers --
    static bool isLineTranTextEnd(const char* p);
    bool readLineTranNames(char*& p, stLineLevel* pLevel, const char** pNames, unsigned* iLens);
    bool scanLineTranText(char* p, stLineLevel* pLevel, char cKind, const char** pNames, const unsigned* iLens);
    char matchLineTranMarker(const char* p, const char** pNames, const unsigned* iLens, unsigned& iLen);
    bool checkLineTranMarker(char cMark, char cKind, char* pName, unsigned iLen, stLineLevel* pLevel);
    bool endLineTranOfEle(char* p);

    // ===== grammar/attr_group.cpp (vorlgrammar) ============================
    // Reads the attribute words of a group named by the token up to an empty
    // line or the end of the text; false after the diagnostic (an unknown
    // word, or words of both line kinds).
    bool createNewAttrGroup();
    // -- attribute words of both line kinds and the groups that name them --
    struct stAttrWord {
        const char* szWord;  // the attribute word as written
        uint32_t    iBit;    // its bit
    };
    static uint32_t findAttrWordBit(const stAttrWord* pWords, unsigned iCount, const char* p, unsigned iLen);
    bool addAttrGroupBits(uint32_t& iAttr);
    bool readAttrGroupWord(stString* pGroup, bool& bFound);
    bool finishAttrGroup(stString* pGroup);

    // ===== grammar/debug_limit.cpp (vorlgrammar) ===========================
    // Reads the debug limits after the Y or N of __DEF_DEBUG__ into
    // pDebugLimits; true rests on the first character that is no part of
    // them. False after the diagnostic.
    bool readDebugLimit();
    // -- debug limit helpers --
    stString* openDebugLimit();
    bool closeDebugLimit(stString* pLimit, char cClose, const char* szMessage);
    bool readDebugTreeLimit();
    bool readDebugLineRange();
    bool passDebugLimitComma();

    // ===== grammar/expr_object.cpp (vorlgrammar) ===========================
    // Reads the expression whose function name is the token and whose '('
    // is at pCur; returns its head, pCur after the closing ')'. Null after
    // the diagnostic, or when no node could be taken.
    stExprInfo* createOneExprInfo();
    // -- expression helpers --
    static bool isLeadingPartOfAny(const char* p, unsigned n, const char* const* pNames, unsigned iCount);
    bool appendExprItem(stExprInfo* pHead, stExprInfo* pItem);
    // Hangs pHead at the end of the chain from pFirst. pEnd is the caller's
    // place in that chain (null at first): the walk to the end starts there,
    // so that a line of many expressions is chained in one pass.
    bool appendExprChain(stExprInfo*& pFirst, stExprInfo* pHead, stExprInfo*& pEnd);
    bool readExprQuoted(stExprInfo* pItem);
    bool readExprItem(stExprInfo* pHead, uint32_t& iDepth);

    // ===== grammar/tree_object.cpp (vorlgrammar) ===========================
    // Reads a tree body ('P' path, 'p' sub-path, header priority iPriority)
    // from the line after its header; the name is the token. True rests
    // before the line end of the empty line that ends it, at the end of the
    // text, or where its translation part ended; false after the diagnostic.
    bool createNewTree(char cKind, unsigned iPriority);
    // -- compile-part lines and mark columns --
    static bool isTreePathChar(char c);
    bool isTreeEmptyLineAhead(char*& pEnd);
    stTreeCplLevel* takeTreeCplLevel(stTree* pTree, stTreeCplLevel* pLast, unsigned iPathLines);
    bool readTreeFirstMarks(stTree* pTree, unsigned iPathLines);
    bool readTreeLaterMarks(stTree* pTree, char* pRow, bool& bZero, bool& bEnd);
    bool endTreeCplPart(stTree* pTree);
    bool readTreeTranAfterCpl(stTree* pTree);

    // ===== grammar/tree_cpl_items.cpp (vorlgrammar) ========================
    // The items after the marks of a compile-part line.
    bool readTreeCplLine(stTree* pTree, stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero, bool bEnd);
    bool readTreeOtherName(stTree* pTree, stTreeCplLevel* pLevel);
    bool readTreePriority(stTreeCplLevel* pLevel);
    bool readTreeCplAttrs(stTreeCplLevel* pLevel);
    bool isOtherNameTaken(stTree* pTree, stTreeCplLevel* pLevel, const char* pName, unsigned iLen);
    bool readTreeCplAttrItem(stTreeCplLevel* pLevel, stExprInfo*& pChainEnd);
    bool readTreeStrAttr(stTreeCplLevel* pLevel);
    bool readTreePathChar(stTreeCplLevel* pLevel, stTreeCplLevel* pPrev, bool bZero, bool bEnd);
    bool readTreeCplContent(stTree* pTree, stTreeCplLevel* pLevel);

    // ===== grammar/tree_tran.cpp (vorlgrammar) =============================
    // Reads the translation part of pTree from the line after "-----" into
    // pTree->pTranLevels, checking each line's marks against the compile
    // part. True rests before the line end of the empty line that ends it,
    // or at the end of the text; false after the diagnostic.
    bool readTranPartOfTree(stTree* pTree);
    // -- translation-part lines and their marks --
    stTreeTranLevel* takeTreeTranLevel(stTree* pTree, stTreeTranLevel*& pLast, char cGroupStart);
    bool checkTreeTranGroupMarks(stTree* pTree, bool bSeparator);
    bool readTreeTranSeparator(stTree* pTree, stTreeTranLevel*& pLast);
    bool readTreeTranLine(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark);
    stTreeCplLevel* findCplLevelByOtherName(stTree* pTree, const char* pName, unsigned iLen);
    bool advanceTranScan(const stTreeCplLevel* p, uint32_t iColumns);
    bool restartTranScan(stTree* pTree);
    bool findTreeTranMatch(stTree* pTree, stTreeTranLevel* pLevel, char* pGroup, char* pLastMark,
                           stTreeCplLevel*& pMatch);
    bool checkTreeTranMarks(stTree* pTree, stTreeTranLevel* pLevel, const char* pGroup, const char* pLastMark);

    // ===== grammar/tree_tran_items.cpp (vorlgrammar) =======================
    // The items after the marks of a translation-part line.
    bool readTreeTranName(stTreeTranLevel* pLevel);
    bool readTreeTranAttrs(stTreeTranLevel* pLevel);
    bool readTreeTranContent(stTreeTranLevel* pLevel, const stTreeCplLevel* pMatch);
    bool markExprSameAsContent(stExprInfo* pHead, const stTreeCplLevel* pMatch);
    bool setTreeTranText(stTreeTranLevel* pLevel, char* pText, uint32_t iLen, const stTreeCplLevel* pMatch);
    bool endTreeTranLine();

    // ===== grammar/link_names.cpp (vorlgrammar) ============================
    // The linking steps in their order, run at the end of the syntax text;
    // false after the diagnostic of the first step that fails.
    bool runLinkingSteps();
    // Sorts the element levels of every LINE object by what their word names,
    // checks the operator words, and gives every tree line its content kind
    // (constant words upper-cased when case does not count). False after the
    // diagnostic of the first faulty word.
    bool completeAllDefInfo();
    // Orders each run of '+' alternatives of every tree by content kind (the
    // longer constant first), so that the matcher tries them in a fixed
    // order. False, silently, only when no node can be taken for sorting.
    bool orderByCkwflag4TreeLevel();
    // -- name resolution and level ordering helpers --
    static void convert2Upper(char* p, unsigned iLen);
    bool reportTreeEleTran(stLineLevel* pLevel);
    bool sortEleLevels4Line(stLine* pLine);
    bool checkOprWords4Levels(stLineLevel* pLevels, const char* szMessage);
    char getContentKind(stTreeCplLevel* pLevel);
    static bool precedesCplLevel(const stTreeCplLevel* x, const stTreeCplLevel* y);
    bool orderPlusRun(stTreeCplLevel* pFirst, stTreeCplLevel*& pAfter);

    // ===== grammar/cpl_paths.cpp (vorlgrammar) =============================
    // Turns every mark column of every tree into a compile path, rewriting
    // group marks in the syntax text, and sorts pPathHeadList. False only
    // after the diagnostic of a line the tree reader should have refused.
    bool makeCplTree2Paths();
    // -- compile path building --
    struct stPathCursors {
        stPath* pChainEnd;   // the node the next blank-marked line is appended to
        stPath* pStart;      // the last node placed by a '1', 'N', 'e' or 'E' mark
        stPath* pGroupStart; // first member of the current column group
        char    cToggle1;    // letter of the last '1' group: 'I' or 'J'
        char    cToggleN;    // letter of the last 'N' group: 'M' or 'P'
    };
    stPath* newCplPathNode(stTreeCplLevel* pLevel);
    static stPath* lastOfNextChain(stPath* pNode);
    static bool isGroupLetter(char cMark);
    bool addGroupMember(stPathHead* pHead, stPath* pNode, unsigned iCol, stPath* pStart,
                        stPath*& pGroupStart, char& cToggle1, char& cToggleN);
    bool placeCplLevel(stPathHead* pHead, stTreeCplLevel* pLevel, unsigned iCol, stPathCursors& cursors);
    bool foldCplPath(stPath* pFirst, unsigned iCol);
    bool buildCplPath4Column(stTree* pTree, unsigned iCol, stPathHead*& pHead);
    bool makeCplPath4Column(stTree* pTree, unsigned iCol);
    bool sortPathHeads();
    bool indexPathHeads();

    // ===== grammar/cpl_paths_check.cpp (vorlgrammar) =======================
    // Runs the loop check for every tree, then the __ANY__ check for every
    // path; false after printing the first fault.
    bool checkCplTreePaths();
    // False, after printing the way round, when the tree of that name can
    // reach itself before consuming code.
    bool checkCplTreeInfLoop(stTree* pRoot);
    // One tree on the loop check's way: where its walk has got to.
    struct stLoopFrame {
        stTree*     pTree;  // the tree whose paths are followed
        stPathHead* pHead;  // its path being looked at; null when all are done
        stPath*     pNode;  // the next member of that path's first column group
    };
    struct stLoopWalk {
        stLoopFrame* pFrames;  // from the tree checked to the one being walked
        size_t       iDepth;   // frames in use
        size_t       iCap;     // room for frames
    };
    bool enterLoopTree(stTree* pTree);
    bool pushLoopFrame(stLoopWalk& walk, stTree* pTree);
    stTree* nextLoopChild(stLoopFrame& frame);
    bool popLoopStack();
    // False, after printing the fault, when an __ANY__ element reachable
    // from pNode in column iColumn (iPathNo - 1) is badly ended.
    bool checkEndOfLine_Any(stPathHead* pHead, stPath* pNode, unsigned iColumn);
    // Prints the path from pNode for debugging a grammar, alternatives after
    // a rule of dashes; always true. Nothing in a run calls it.
    bool printOnePath(stPath* pNode, unsigned iColumn);
    // -- check helpers --
    bool releaseLoopStack();
    static bool isSameName(const char* pA, unsigned iALen, const char* pB, unsigned iBLen);
    bool printInfLoop(const char* pName, unsigned iLen, stString* pEqual);
    bool printAnyError(stPathHead* pHead, stTreeCplLevel* pLevel, const char* szMessage);
    static stPath* lastPlusMember(stPath* pNode);
    bool checkAnyEnds(stPathHead* pHead, stPath* pAny, unsigned iColumn);
    // The walk of one path's nodes by the __ANY__ check: a stack of nodes
    // still to visit and the set of nodes met (open addressing).
    struct stNodeWalk {
        stPath** pStack;     // nodes still to visit, the next on top
        size_t   iDepth;     // nodes on the stack
        size_t   iStackCap;  // room on the stack
        stPath** pSeen;      // the nodes met, null in free slots
        size_t   iSeen;      // nodes in the set
        size_t   iSeenCap;   // slots, a power of two
    };
    bool pushWalkNode(stNodeWalk& walk, stPath* pNode);
    stPath* popWalkNode(stNodeWalk& walk);
    bool markWalkNode(stNodeWalk& walk, stPath* pNode, bool& bOk);

    // ===== grammar/tran_paths.cpp (vorlgrammar) ============================
    // Gives the path head of every column a translation part marks its
    // translation path. False after the diagnostic of a column without a
    // compile path or translated twice.
    bool makeTranTree2Paths();
    // -- translation path helpers --
    stPathHead* findPathHead(stTree* pTree, unsigned iPathNo);
    bool checkTranLevel(stTreeTranLevel* pLevel, unsigned iCol);
    stPath* newTranPathNode(stTreeTranLevel* pLevel);
    bool makeTranPath4Column(stTree* pTree, stTreeTranLevel* pGroup, unsigned iCol);

    // ===== grammar/path_starts.cpp (vorlgrammar) ===========================
    // The last linking steps; they depend on the grammar alone, so every run
    // of the grammar shares what they make.
    // One entry per member of the first step of every start alternative of
    // every path, pushed on the front of pPathsByType[kind - 1], then the
    // lists of each tree; false after the warning when no node can be had.
    bool makePathHeadListByType();
    // Copies the entries of each first-step list into lists of each tree,
    // in the same order, so that a sub-tree attempt walks its own paths
    // only; false after the warning when no node can be had.
    bool makePathStartsByTree();
    // Marks in aTopStartBytes the bytes a top-level match can begin with;
    // always true.
    bool markTopStartBytes();
    bool resolveContentObjects();
    bool markPathFirstBytes();
    bool markRowMateTrees();
    bool addPathFirstBytes(const stPath* pStart, unsigned iCol, uint32_t* aBits, unsigned iDepth);
    bool addTreeFirstBytes(const stTree* pTree, uint32_t* aBits, unsigned iDepth);
    // Marks in aTopPassBytes the bytes that begin neither a top-level match
    // nor a comment; always true.
    bool markTopPassBytes();

};

#endif
