// The one context of a vorl run and every record it builds.
//
// All state of a run lives in one CVorLanguage object; every operation of the
// program and of its two libraries is a member of that class. Records are
// plain structures taken from fixed-size node pools; each pooled record ends
// with its own next link, which doubles as the pool's free-list link.
//
// The members of the class stand in one block per source file, in the order
// arena, grammar, program; the banner of a block names the file that defines
// its members and the library it belongs to.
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
// Most digits of a number in the syntax file (lengths, priorities, line
// numbers): seven keep every value far inside 32 bits.
const unsigned VORL_MAX_NUMBER_DIGITS = 7u;
// Slots in each of the two memo tables of the matcher.
const unsigned VORL_MEMO_SLOTS = 2021u;

// ---------------------------------------------------------------------------
// Character classes of the syntax and code text
// ---------------------------------------------------------------------------

// Class bits of a byte; a byte may be in several classes. Bytes from 128 up
// belong to names and visible text, so that text in any 8-bit encoding can
// be read; carriage returns stay in the syntax text and count as blanks.
const unsigned char VORL_CC_DIGIT   = 0x01;  // '0' to '9'
const unsigned char VORL_CC_LETTER  = 0x02;  // 'a' to 'z', 'A' to 'Z' and '_'
const unsigned char VORL_CC_SMALL   = 0x04;  // 'a' to 'z', the bytes case folding changes
const unsigned char VORL_CC_HIGH    = 0x08;  // 128 to 255
const unsigned char VORL_CC_VISIBLE = 0x10;  // 33 to 126 and 128 to 255
const unsigned char VORL_CC_SPACE   = 0x20;  // blank and tab, which part the words of a line
const unsigned char VORL_CC_CR      = 0x40;  // carriage return

// The class bits of every byte value, sixteen to a row.
static const unsigned char VORL_CHAR_CLASSES[256] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00,  // 0x00: tab, CR
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0x10
    0x20, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,  // 0x20: blank
    0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,  // 0x30: digits
    0x10, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12,  // 0x40: capitals
    0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x10, 0x10, 0x10, 0x10, 0x12,  // 0x50: '_'
    0x10, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16,  // 0x60: small
    0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x10, 0x10, 0x10, 0x10, 0x00,  // 0x70: DEL
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0x80
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0x90
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xA0
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xB0
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xC0
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xD0
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xE0
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  // 0xF0
};

// ---------------------------------------------------------------------------
// General nodes of the string pool
// ---------------------------------------------------------------------------

// The general node: a piece of text inside one of the two file buffers, or an
// element of a list whose owner gives the fields their meaning.
struct stString {
    char*     pText;   // not terminated; iLen bytes
    uint32_t  iLen;    // length of pText in bytes
    char      cType;   // tag defined by the list's owner
    uint32_t  iNum;    // number defined by the list's owner
    void*     pLink;   // second link, defined by the owner
    stString* pNext;   // list link; also the pool link
};

// Turns round a singly linked list along its pNext links and returns the
// new first node: lists built by pushing on the front come back in the
// order their nodes were made.
template <class T>
inline T* reverseList(T* pList)
{
    T* pOut = nullptr;
    while (pList) {
        T* pNext = pList->pNext;
        pList->pNext = pOut;
        pOut = pList;
        pList = pNext;
    }
    return pOut;
}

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
    char*       pText;   // head: the outermost function name; item: its name or quoted text
    uint32_t    iLen;    // head: the whole expression up to its ')'; item: length of pText
    char        cType;   // 'F' function item, 'P' parameter item, 0 head
    uint32_t    iDepth;  // head: syntax-file line number; item: parenthesis depth
    stExprInfo* pNext;   // next item in text order; the last item points to the head
    stExprInfo* pPrev;   // previous item (head: the last item); also the pool link
};

// ---------------------------------------------------------------------------
// Definitions read from the syntax file
// ---------------------------------------------------------------------------

// One character run of a STR object.
struct stStrLevel {
    uint32_t    iMin;         // fewest characters of the run; 0 makes it optional
    uint32_t    iMax;         // most characters of the run
    char        cChars[128];  // 1 where the ASCII character may appear
    uint8_t     bNonAscii;    // 1 when bytes 0x80..0xFF may appear
    stStrLevel* pNext;        // next run in file order; also the pool link
};

// A STR object: a lexical item as rows of character runs.
struct stStr {
    char*       pName;        // name, inside the syntax text
    uint32_t    iNameLen;     // length of pName
    uint32_t    iMinLen;      // least total length of a match, at least 1
    uint32_t    iMaxLen;      // greatest total length of a match
    stStrLevel* pLevels;      // the runs in file order
    stString*   pNoWords;     // excluded words, newest first
    stStr*      pNext;        // next STR object, newest first; also the pool link
};

// One level line of a LINE object.
struct stLineLevel {
    uint32_t     iLineNo;     // syntax-file line of the level
    uint32_t     iHeldWords;  // operator levels: words the line held, for the match order
    stString*    pWords;      // element word or operator words, in file order
    stString*    pTran;       // translation pieces; null without a part
    uint32_t     iPriority;   // operator levels only
    stLineLevel* pNext;       // next level of the same list; also the pool link
};

// A LINE object: operands, operators with priorities, brackets.
struct stLine {
    char*        pName;         // name, inside the syntax text
    uint32_t     iNameLen;      // length of pName
    stLineLevel* pEleStrList;   // element levels naming a STR object (filled by linking)
    stLineLevel* pEleList;      // element levels: all while reading, the TREE ones after linking
    stLineLevel* pEleWordList;  // element levels that are plain words (filled by linking)
    stLineLevel* pOprList;      // __OPR__ levels in match order
    stLineLevel* pBefList;      // __BEF__ levels in match order
    stLineLevel* pAftList;      // __AFT__ levels in match order
    char*        pSpl;          // split word of the __SPL__ line; null without one
    uint32_t     iSplLen;       // length of pSpl
    char*        pSplTran;      // text after ">>>" on the __SPL__ line; null without one
    uint32_t     iSplTranLen;   // length of pSplTran
    char*        pSub1;         // first word of the __SUB__ line
    uint32_t     iSub1Len;      // length of pSub1
    char*        pSub2;         // second word of the __SUB__ line; set once one was read
    uint32_t     iSub2Len;      // length of pSub2
    stLine*      pNext;         // next LINE object, newest first; also the pool link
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

// One line of a tree's compile part.
struct stTreeCplLevel {
    char*           pLine;          // first iColumns characters are the marks
    char*           pOtherName;     // the name after ':'; null when none
    uint32_t        iOtherNameLen;  // the line ordinal while pOtherName is null
    uint32_t        iPriority;      // the number after '^'; 0 when none
    uint32_t        iAttr;          // VORL_ATTR_* bits and the bits of named groups
    stExprInfo*     pExprList;      // function attributes as one expression chain
    stStr*          pStr;           // the STR object named after '%'; null when none
    char            cPathChar;      // '|', '/', '\\' or '+'
    char*           pContent;       // the content word; with STRING the rest of the line
    uint32_t        iContentLen;    // length of pContent
    char            cContentKind;   // VORL_KIND_*; 0 until the grammar is linked
    uint32_t        iLineNo;        // syntax-file line of the line
    uint32_t        iIndent;        // blanks after the path character in the compiler indent modes
    stTreeCplLevel* pNext;          // next compile-part line; also the pool link
};

// One line of a tree's translation part.
struct stTreeTranLevel {
    char             cGroupStart;     // 1 on the first line of each group, else 0
    char*            pLine;           // first iColumns characters are the marks
    char*            pOtherName;      // the compile-part line this line translates
    uint32_t         iOtherNameLen;   // length of pOtherName
    char             cBy;            // 'b' by(...), 'v' byv(...), 0 plain
    uint32_t         iAttr;           // VORL_TATTR_* bits and the bits of named groups
    stExprInfo*      pExpr;           // the value expression of an EXPR line; else null
    char             cPathChar;       // '|', '/' or '\\'
    char*            pAfterPathChar;  // the character after the path character
    uint32_t         iIndent;         // blanks and tabs before the content
    char*            pContent;       // null: write the matched code
    uint32_t         iContentLen;     // length of pContent
    uint32_t         iLineNo;         // syntax-file line of the line
    stTreeTranLevel* pNext;           // next translation-part line; also the pool link
};

// A TREE object: a statement structure drawn as columns of marks.
struct stPathHead;

struct stTree {
    char             cKind;       // 'P' path, 'p' sub-path
    char*            pName;       // name, inside the syntax text
    uint32_t         iNameLen;    // length of pName
    uint32_t         iPriority;   // the number on the header line; 0 when none
    uint32_t         iColumns;    // mark columns, that is paths
    stTreeCplLevel*  pCplLevels;  // compile-part lines in file order
    stTreeTranLevel* pTranLevels; // translation-part lines; null without a part
    stPathHead*      pFirstHead;  // its first path in pPathHeadList order, once sorted
    stString*        pStartsByType[9];  // pPathsByType's entries of its own paths, in their order
    char             cLoopMark;   // loop check: 0 not met, 1 on the way, 2 found sound
    stTree*          pNext;       // next tree, newest first; also the pool link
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

// What a line feed of the code text was in the code file (run type R).
const uint32_t VORL_LINE_END_CRLF = 1;  // a carriage return and a line feed
const uint32_t VORL_LINE_END_CR   = 2;  // a lone carriage return
const uint32_t VORL_LINE_END_NONE = 3;  // nothing: the text got it at its end

// ---------------------------------------------------------------------------
// Paths and match records
// ---------------------------------------------------------------------------

// One node of a compile or translation path.
struct stPath {
    stTreeCplLevel*  pCplLevel;   // compile paths: the line of the node; else null
    stTreeTranLevel* pTranLevel;  // translation paths: the line of the node; else null
    stPath*          pNext;       // the node that follows; null at the path's end
    uint32_t         iAnyNo;      // __ANY__ nodes: their number from 1 (see pAnyFails); else 0
    stPath*          pAlt;        // next member of the same column group; also the pool link
};

// One path: one mark column of one tree.
struct stPathHead {
    stTree*     pTree;      // the tree of the path
    uint32_t    iPathNo;    // 1-based column of the path
    stPath*     pCplPath;   // first node of the compile path
    stPath*     pTranPath;  // first node of the translation path; null without one
    stPathHead* pNextOfTree;  // the tree's next path in pPathHeadList order
    stPathHead* pNext;      // next head of pPathHeadList; also the pool link
};

// One entry of a name index: a byte string and a number together are the key.
struct stNameSlot {
    const char* pName;  // not copied; null in a free slot
    uint32_t    iLen;   // length of pName
    uint32_t    iNum;   // second part of the key, defined by the index's owner
    void*       pObj;   // what the key stands for
};

// A hash index with open addressing, so that looking a name up does not walk
// a list. The names are not copied: they live in the syntax text.
struct stNameIndex {
    stNameSlot* pSlots = nullptr;   // iCap slots; null before the first entry
    uint32_t    iCap = 0;           // a power of two
    uint32_t    iCount = 0;         // slots in use
    const void* pOwner = nullptr;   // what the entries belong to, defined by the owner
    const void* pSynced = nullptr;  // the last record added, defined by the owner
};

// One match record; a few fields mean different things on the tree side
// ('P') and the line side ('E').
struct stCompileInfo {
    // Pointers first, then the 32-bit fields, then the letters: a file's
    // worth of records stays in memory until output, so no byte is padding.
    char*    pLineStart;  // start of the code line when the record was made
    char*    pStrName;  // 'S' elements: name of the STR object
    char*    pObjName;  // name of the tree or LINE object that made the record
    // line side: matched code, or the element word of 'P' elements; tree
    // steps that matched a line end (__\n__): where the code they stepped
    // over ends (the start of the next code line); root heads: where the
    // match ended in the code
    char*    pVal;
    union { char* pOtherName; stString* pWords; };  // tree steps: the matched line's name; operators: level words
    union { char* pText; stCompileInfo* pPrevElem; };  // tree steps: matched code; line side: previous element
    stExprInfo*    pExpr;  // tree steps: the matched line's function attributes
    stString*      pTran;  // line side: the level's translation pieces
    stString*      pComment;  // tree steps: comments met before; root heads: pass code before the match
    stCompileInfo* pFork;  // first child
    stCompileInfo* pNext;  // next sibling or next element; also the pool link
    // tree steps: repetition of the short path, from 1; line side: pairs of
    // parentheses around a lone operand, which leave no element of their own
    union { uint32_t iRepeatNo; uint32_t iParenPairs; };
    uint32_t iLineNo;  // code line when the record was made
    uint32_t iIndentLen;  // blanks and tabs at the start of that line
    uint32_t iStrNameLen;  // length of pStrName
    uint32_t iObjNameLen;  // length of pObjName
    uint32_t iPriority;  // tree placeholder: tree priority; tree step: the line's '^' priority
    union { uint32_t iPathNo; uint32_t iValLen; };  // tree steps: 1-based path; line side: length of pVal
    union { uint32_t iOtherNameLen; uint32_t iOprPriority; };  // length of pOtherName (or ordinal); 'O': priority
    uint32_t       iTextLen;  // tree steps: length of the matched code
    char     cType;  // 'P' tree side, 'E' line side
    char     cKind;  // tree steps: content kind entered with; line side: element letter (ElemKind)
    char     cKindTried;  // tree steps: content kind tried last, or the one that matched
    char     cPacked;  // top-level holder: 1 while the match's records are packed in pVal
};

// The element kinds of a line-side record, kept in its cKind as the letter
// of each value, so that the record's layout stays a run of chars.
enum class ElemKind : char {
    None       = 0,    // no element: a missing operand or operator, the closing empty record
    Str        = 'S',  // an operand matched by a STR object
    Const      = 'C',  // an operand that is an element word
    Reduced    = '?',  // a reduced group, iValLen its number; a written expression's first element, pTran its pieces
    SubTree    = 'P',  // an operand matched by a tree; pFork holds its match
    Prefix     = 'B',  // __BEF__ words
    Operator   = 'O',  // __OPR__ words
    Suffix     = 'A',  // __AFT__ words
    OpenParen  = '(',
    CloseParen = ')',
};
inline ElemKind elemKind(const stCompileInfo* p) { return static_cast<ElemKind>(p->cKind); }
inline char elemLetter(ElemKind k) { return static_cast<char>(k); }
inline void setElemKind(stCompileInfo* p, ElemKind k) { p->cKind = elemLetter(k); }

// A block of packed matches; the bytes follow the header.
struct stPackChunk {
    stPackChunk* pPrev;  // block filled before this one
    size_t       iCap;   // bytes the block holds
    size_t       iUsed;  // bytes taken so far
};

// A record of the match being packed, with its place in the packed bytes.
struct stPackIndex {
    const stCompileInfo* pRec;
    uint32_t             iPlace;
};

struct stPackSide;

// One slot of a memo table: a code position and what is known there.
struct stMemoSlot {
    char* pPos;  // the code position the slot is for; null while free
    void* pObj;  // success table: the object; failure table: list of objects
};

// ---------------------------------------------------------------------------
// Storage blocks
// ---------------------------------------------------------------------------

// Chunk header; the node slots follow it in the same allocation.
struct stPoolChunk {
    stPoolChunk* pPrev;  // older chunk of the same pool
    stPoolChunk* pNext;  // newer chunk of the same pool
};

// The state of one node pool.
template <class T>
struct stNodePool {
    stPoolChunk* pNewest;     // chunk allocated last
    uint32_t     iInitCount;  // nodes of the first chunk
    uint32_t     iGrowCount;  // nodes of every further chunk
    T*           pFree;       // head of the free list
};

// Elements of the two scratch stacks; the stacks only clear and move them.
struct stLogic {
    void*    pObj;    // object of the element
    uint32_t iValue;  // number of the element
    char     cOp;     // operator letter of the element
};

struct stStack {
    void*    pObj;   // object of the element
    char*    pText;  // text of the element
    uint32_t iLen;   // length of pText
    char     cType;  // tag of the element
};

// Chunk header of a scratch stack; the element slots follow it.
struct stSckChunk {
    stSckChunk* pPrev;  // chunk below this one
    stSckChunk* pNext;  // spare chunk above this one, if any
};

// The state of one scratch stack.
template <class T>
struct stSck {
    stSckChunk* pCurChunk;   // chunk that holds the top element
    T*          pTop;        // null while the current chunk holds nothing
    uint32_t    iChunkSize;  // elements per chunk
    uint32_t    iFreeSlots;  // slots still free in the current chunk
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
    FILE*    pSynFile = nullptr;       // open syntax file, until initEnd
    uint32_t iSynFileSize = 0;         // size of the syntax file in bytes
    char*    szSynText = nullptr;      // the syntax file and four zero bytes
    FILE*    pCodeFile = nullptr;      // open code file, until initEnd
    uint32_t iCodeFileSize = 0;        // size of the code file as read from disk
    char*    szCodeText = nullptr;     // the code with normalised line ends, zero-ended
    FILE*    pOutFile = nullptr;       // the output file
    // Where the context's messages go: diagnostics, pass code, found code,
    // compile errors, debug output. Standard output unless the caller that
    // embeds the libraries chooses another stream.
    FILE*    pMsgSink = stdout;

    // Scanner
    char*       pCur = nullptr;        // the character being examined
    char*       pLineStart = nullptr;  // first character of the current line
    uint32_t    iLineNo = 1;           // current line, counted from 1
    uint32_t    iIndentLen = 0;        // blanks and tabs opening the current code line
    char        cIndentRel = 0;        // that indentation against pIndentCur: 0 same, 1 deeper, 2 shallower, 4 neither
    char*       pToken = nullptr;      // start of the token read last
    uint16_t    iTokenLen = 0;         // length of that token
    const char* szMsg = nullptr;       // message of the diagnostic printed last

    // Definitions and grammar
    stStr*      pStrList = nullptr;        // STR objects, newest first
    stLine*     pLineList = nullptr;       // LINE objects, newest first
    stTree*     pTreeList = nullptr;       // TREE objects, newest first
    stString*   pAttrGroupList = nullptr;  // attribute groups, newest first
    stPathHead* pPathHeadList = nullptr;   // compile paths of all trees, sorted
    stString*   pLoopStack = nullptr;      // tree names on the way of the loop check
    // Look-up indexes. Each definition index holds its list from its newest
    // record back and is brought up to date on the next look-up, since the
    // lists only grow at the front; the head index is made once the heads
    // are sorted; the other-name index holds the tree being read.
    stNameIndex strIndex;                  // STR objects by name
    stNameIndex lineIndex;                 // LINE objects by name
    stNameIndex treeIndex;                 // trees by name
    stNameIndex headIndex;                 // path heads by tree name and column
    stNameIndex otherNameIndex;            // C_part lines of one tree by other name
    // The walk of one tree's compile part for its translation lines.
    struct stTranScan {
        stTree*         pTree = nullptr;      // the tree walked
        stTreeCplLevel* pNext = nullptr;      // its next line to walk; null at the end
        char*           pLastMark = nullptr;  // per column: the last '1'/'N' walked
        char*           pEvent = nullptr;     // per column: '0', '*' or 0 for none yet
        uint32_t        iCap = 0;             // columns the two arrays hold
    };
    stTranScan tranScan;
    stString*   pPathsByType[9] = {};      // per content kind: the ways a compile path can begin
    char        aTopStartBytes[256] = {};  // 1 for the bytes a top-level match can begin with
    uint32_t    iAnyNodeCount = 0;         // __ANY__ nodes of the compile paths, numbered from 1

    // Settings of the syntax file
    char      cCaseSensitive = 1;        // 1: compare case-sensitively
    char      cFuzzy = 1;                // 1: code no rule matches is passed over
    char      cTryKeepComment = 1;       // 1: keep code comments in the output
    char      cDebug = 0;                // 1: the matcher prints its debug output
    stString* pDebugLimits = nullptr;    // limits of that output, newest first
    char      cIndentMode = 0;           // 0 NULL, 1 COMPILER, 2 TRANSLATOR, 3 COMPILER_TRANSLATOR
    // The matcher checks the indentation of the code (COMPILER modes).
    bool isCodeIndentMode() const { return cIndentMode == 1 || cIndentMode == 3; }
    // The writer indents the output by its own levels (TRANSLATOR modes).
    bool isOutIndentMode() const { return cIndentMode == 2 || cIndentMode == 3; }

    // Comment markers of the code file, pointers into szSynText
    char*    pLineComment = nullptr;              // line-comment marker; null when not declared
    uint32_t iLineCommentLen = 0;                 // its length
    char*    pBlockCommentBegin = nullptr;        // block-comment begin marker
    uint32_t iBlockCommentBeginLen = 0;           // its length
    char*    pBlockCommentEnd = nullptr;          // block-comment end marker
    uint32_t iBlockCommentEndLen = 0;             // its length
    char*    pTranLineComment = nullptr;          // line-comment marker written in translations
    uint32_t iTranLineCommentLen = 0;             // its length
    char*    pTranBlockCommentBegin = nullptr;    // block-comment begin written in translations
    uint32_t iTranBlockCommentBeginLen = 0;       // its length
    char*    pTranBlockCommentEnd = nullptr;      // block-comment end written in translations
    uint32_t iTranBlockCommentEndLen = 0;         // its length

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
    // Run type R: the code a top-level match without translation covers
    // beyond its steps, set by the lead and taken by the copy: it is copied
    // from where the lead stopped to where the match ended.
    const char* pLeadCopiedTo = nullptr;
    const char* pLeadCopyEnd = nullptr;
    stString* pOutIndent = nullptr;       // current output indentation level

    // Expression evaluation
    stString*      pStore = nullptr;        // key and list store of the expressions
    char*          pExprText = nullptr;     // value expression result as text
    uint32_t       iExprTextLen = 0;        // its length
    char           cExprResult = 0;         // 'S' the result is text, 'P' a match record
    stCompileInfo* pExprRecord = nullptr;   // value expression result as a match record

    // Node pools and scratch stacks
    stNodePool<stString>        stringPool = {};         // also holds stExprInfo and stIndent nodes
    stNodePool<stStr>           strPool = {};            // STR objects
    stNodePool<stStrLevel>      strLevelPool = {};       // runs of STR objects
    stNodePool<stLine>          linePool = {};           // LINE objects
    stNodePool<stLineLevel>     lineLevelPool = {};      // levels of LINE objects
    stNodePool<stTree>          treePool = {};           // TREE objects
    stNodePool<stTreeCplLevel>  treeCplLevelPool = {};   // compile-part lines
    stNodePool<stTreeTranLevel> treeTranLevelPool = {};  // translation-part lines
    stNodePool<stPath>          pathPool = {};           // path nodes
    stNodePool<stPathHead>      pathHeadPool = {};       // path heads
    stNodePool<stCompileInfo>   compileInfoPool = {};    // match records
    // Once loading is done (beginRuns), the grammar's records stay in these
    // and the three pools above serve the runs alone.
    stNodePool<stString>        grammarStringPool = {};
    stNodePool<stPath>          grammarPathPool = {};
    stNodePool<stCompileInfo>   grammarCompileInfoPool = {};
    stSck<stLogic>              logicSck = {};           // the logic stack
    stSck<stStack>              stackSck = {};           // the value stack

    // ===== arena/node_clear.cpp (vorlarena) ================================
    // Nodes taken from the pools, for the readers, the linking steps and the
    // matcher alike.
    // A taken node keeps the bytes of its last use: these clear it. The pool
    // answers null when it cannot grow; clearedNodeOrWarn then also prints
    // the warning of a failed allocation.
    template <class T>
    static T* clearedNode(T* pNode) { return static_cast<T*>(clearNodeBytes(pNode, sizeof(T))); }
    template <class T>
    T* clearedNodeOrWarn(T* pNode) { return static_cast<T*>(clearNodeBytesOrWarn(pNode, sizeof(T))); }
    static void* clearNodeBytes(void* pNode, size_t iSize);
    void* clearNodeBytesOrWarn(void* pNode, size_t iSize);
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
    bool dropPool(stPoolChunk* pNewest);

    // The six operations of each pooled record type: the generic ones on the
    // type's pool block. init: false when the first chunk cannot be had; add:
    // one more chunk; drop: frees the pool and clears its block; get: a node
    // with its old contents, or null; free*Node and free*List: give back and
    // empty the caller's pointer, always true.
    bool initStringPool(unsigned iInit, unsigned iGrow);
    bool addStringPool(unsigned iCount);
    bool dropStringPool();
    stString* getStringNode();
    bool freeStringNode(stString*& p);
    bool freeStringList(stString*& p);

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

    // ===== arena/shared_nodes.cpp (vorlarena) ==============================
    // Expression nodes and indentation levels go back to the string pool;
    // each empties the caller's pointer and returns true.
    bool freeExprInfoNode(stExprInfo*& p);
    bool freeExprInfoList(stExprInfo*& p);
    bool freeIndentNode(stIndent*& p);
    bool freeIndentList(stIndent*& p);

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

    // ===== grammar/context.cpp (vorlgrammar) ===============================
    // Gives every field its first value, creates the pools, the stacks, the
    // sentinel nodes and the two memo tables; always true (failed allocations
    // are not examined).
    bool initStart();
    // Drops the stacks and pools, frees both texts and the memo tables and
    // closes the three files, whatever of them a run acquired; always true.
    bool initEnd();
    // The nodes every run starts from (comment list, output indentation,
    // key and list store, indentation values); always true.
    bool makeRunSentinels();
    // Every field of a run back to its first value; the nodes and buffers
    // they pointed to are someone else's to give back. Always true.
    bool resetRunFields();
    // The run's pools and its starting nodes; false after the warning when
    // a pool cannot be made.
    bool makeRunPools();
    // Sets the grammar's pools apart when loading is done and makes the
    // run's; false after the warning when memory is short.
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
    // Reads the file at szPath whole into a new buffer szText with four
    // zero bytes after it; pFile stays open for initEnd. False after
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
    // True when the first n bytes of a and b are equal: exactly with case
    // sensitivity on, else with a's small letters matching b's capitals.
    bool cmpStr(const char* a, const char* b, unsigned n);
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
    stExprInfo* takeExprInfoNode();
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

    // ===== program/match/debug_limit_check.cpp (vorl) ======================
    // True when debug output applies to tree pName, path iValue (1-based) on
    // the current code line: the line lies in some range when ranges are
    // given, and the tree and path are named when tree limits are given.
    bool inDebugLimit(const char* pName, unsigned iLen, unsigned iValue);

    // ===== program/run_reset.cpp (vorl) =====================================
    // After a run (whether it ended well or not), brings the context back to
    // where loading left it, so that the next run over another text behaves
    // as the first one did: closes and frees the run's files and buffers,
    // drops the run's pools and makes them anew, clears the memo tables and
    // puts every field of the run back to its first value. Kept on purpose:
    // the grammar and its pools, the memo tables (cleared) and the stacks'
    // chunks. False after the warning when the new pools cannot be had; the
    // context must not run again then.
    bool resetRun();
    bool releaseRunFiles();
    bool releaseRunPools();

    // ===== program/match/code_file.cpp (vorl) ==============================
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
        return pAnyFails && pAny->iAnyNo && pAny->iAnyNo <= iAnyNodeCount ? &pAnyFails[pAny->iAnyNo - 1] : nullptr;
    }
    // Writes into the output buffer with the file's line ends (code text)
    // or the match's (other text); false when memory is short.
    bool writeKeepingLineEnds(const char* pText, uint32_t iLen);
    // Takes the line end of the line that begins at pLineStart as the one
    // the translation's line feeds are written with; always true.
    bool noteMatchLineEnd(const char* pLineStart);
    // The pass-code block for pPassStart..pPassEnd; always true.
    bool printPassCode();
    // The compile error report for the text from pCur to pFarthest; false.
    bool printCompileError();

    // ===== program/match/code_scanner.cpp (vorl) ===========================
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
    // passKgf, then comments and blanks until neither follows; always true.
    bool passKgf_Comment();
    bool isCommentStart(const char* p);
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

    // ===== program/match/compile_info.cpp (vorl) ===========================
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

    // ===== program/match/memo_table.cpp (vorl) =============================
    // The success memo: one (position, object) pair per slot.
    bool addSuccessText4ObjPoint(char* pPos, void* pObj);
    bool isSuccessText4ObjPoint(void* pObj);
    // The failure memo: objects that failed at a position, four probes per
    // position; nothing is kept in the indentation modes that check it.
    bool addFailText4ObjPoint(void* pObj);
    bool addFailText4ObjAt(char* pPos, void* pObj);
    bool isFailText4ObjPoint(void* pObj);
    unsigned memoSlot(const char* pPos, unsigned iDistance);

    // ===== program/match/tree_driver.cpp (vorl) ============================
    // Without a tree: matches the whole text, true at its end, false where
    // nothing matched and fuzzy matching is off. With a tree: true when one
    // of its paths matched at the cursor (records under a new placeholder
    // below pCurCompileInfo), false with every record of the attempts
    // released.
    bool compileTextByTree(stTree* pTree, stPath* pCaller);
    // Matches one whole path from pStart, short path after short path,
    // repeating the N ones; false when it did not match.
    bool compileOnePath(stPath* pStart, unsigned iCol, stPath* pCaller);
    bool tryCandidateLists(stTree* pTree, stPath* pCaller, const stAttemptMark& turn);
    bool tryCandidateList(stString* pList, bool bConst, stTree* pTree, stPath* pCaller, const stAttemptMark& turn);
    bool reportTopLevelMatch();
    bool releaseReportedMatch();
    bool passOneTopLevelChar();
    // Marks pBase as the bottom of the matcher's stack and takes the share
    // of the stack limit the matcher may use.
    bool setMatchStackBase(const char* pBase);
    // True (after one message) once nesting would overrun the stack.
    bool isNestingTooDeep();
    // Finds the start of the next short path; false with "Last node must be
    // NULL for 'e' path_node !" when a repetition ended on an 'e' separator.
    bool checkSeparatorEnd(stPath* pStart, unsigned iCol, stPath*& pNextStart);
    bool repeatShortPath(stPath* pStart, unsigned iCol, bool& bRepeat, stPath* pCaller, char cBar);
    bool passSplText();
    // The node after p, '+' members skipped.
    static stPath* nextElement(stPath* p);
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

    // ===== program/match/path_start.cpp (vorl) =============================
    // Matches one repetition of the short path that starts at pStart: tries
    // its start alternatives and '+' members by phases of content kind.
    // True with the records appended and the cursor after the text.
    bool findFisrtNodeOfOneShortPath(stPath* pStart, unsigned iCol, bool* pRepeat, stPath* pCaller,
                                     uint32_t iRepeatNo);
    bool startShortPath(stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo);
    bool tryStartPhases(stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, stAttemptMark& base,
                        char cBar);
    bool tryStartCandidate(stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo, unsigned& iSkipped);
    bool isWhitespaceStartReady(stPath* pNode);
    bool skipToNextStartPlace(stAttemptMark& base, char cBar);
    bool skipOnSameLine();

    // ===== program/match/path_walk.cpp (vorl) ==============================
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
    bool go2NodesOfOneShortPath(stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                unsigned* pSkipped);
    bool checkWalkEntry(stPath* pNode, bool& bEnter);
    WalkAnswer settlePathNode(stWalk& w, bool bMatched);
    WalkAnswer moveToPathNode(stWalk& w);
    bool failWalk(stWalk& w, bool bNote, const char* szDebug);
    bool endWalk(stWalk& w);
    bool makeStepRecord(stWalk& w);
    bool dropLastRecord(stWalk& w);
    bool giveBackComments(stCompileInfo* pInfo);
    bool noteFarthest();
    bool releaseAfter(stCompileInfo* pEntry);
    bool releaseWalk(stWalk& w);

    // ===== program/match/path_node_match.cpp (vorl) ========================
    // Matches the walk's node by its content kind: Matched, NotMatched,
    // Again (a comment was stepped over), End (the repetition has ended).
    // A __\n__ node at the cursor; false when code stands before the line
    // end.
    bool matchLineEndNode(stWalk& w);
    WalkAnswer matchPathNode(stWalk& w);
    bool matchAnyNode(stWalk& w);
    bool recordAnyPiece(stWalk& w, char* pText, uint32_t iLen, const stTreeCplLevel* pNamed);
    bool takeAnyBreak(stWalk& w, char* pPiece, stPath* pMarker);
    char scanAnyText(stWalk& w);
    stPath* anyMarkerAt(stPath* pAny);
    bool isAnyEndAt(stPath* pEnd);
    bool isAnyBoundToFail(const stPath* pAny, uint32_t iPlain, uint32_t iLongest);
    bool failAnyAtTextEnd(stPath* pAny, char* pFrom);
    bool rememberAnyFailure(stPath* pAny, char* pFrom);
    uint64_t iAnyScanSteps = 0;  // positions the __ANY__ searches looked at; read by tests
    bool matchTreeNode(stWalk& w);
    bool matchLineNode(stWalk& w);
    WalkAnswer matchWordNode(stWalk& w);
    bool matchBlankRun(stWalk& w);

    // ===== program/match/indent_rule.cpp (vorl) ============================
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

    // ===== program/match/line_match.cpp (vorl) =============================
    // Reads an expression of pLine at the cursor; its records hang below the
    // current record. False after a code-file message, or silently.
    bool doWithOneLineNode(stLine* pLine, stPath* pNode, unsigned iCol);
    // Handles the parenthesis at the cursor; false after "Miss content
    // before ')' !".
    bool doWithLRkh4Line(stLine* pLine);
    // True when the expression must end at the cursor because the path's
    // next element begins there.
    bool checkLineEnd(stPath* pNext, unsigned iCol);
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
    bool makeLineElement(stLine* pLine, ElemKind eKind);
    bool setResumePoint();
    bool passSplLineEnd(stLine* pLine);
    bool matchLineWords(stString* pWords, bool bOperator);
    stLineLevel* findBefAftLevel(stLineLevel* pList);
    LineAnswer readLineOperand(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    bool readSubTreeOperand(stLine* pLine);
    bool readWordOperand(stLine* pLine, bool bDebug);
    bool readStrOperand(stLine* pLine, bool bDebug);
    LineAnswer readAfterOperand(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    LineAnswer closeParens(stLine* pLine, stPath* pNext, unsigned iCol, bool bOpenToo);
    LineAnswer readLineOperator(stLine* pLine, stPath* pNext, unsigned iCol, bool bDebug);
    bool isTwoBeforeOpenParen();
    LineAnswer lineFail(const char* szMessage, bool bWarning = false);
    bool makeWordsElement(stLine* pLine, stLineLevel* pLevel, ElemKind eKind, bool bDebug);

    // ===== program/match/match_debug.cpp (vorl) ============================
    bool walkDebugOn(unsigned iCol);
    bool printWalkNode(stPath* pNode, unsigned iCol);

    // ===== program/write/output_driver.cpp (vorl) ==========================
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
    // Run type R: the code after the last match and after the first zero byte.
    bool writeReplaceRest();
    bool reverseRootHeads();
    bool writeListingOf(stCompileInfo* pHead);
    bool writeTranslationOf(stCompileInfo* pHead);
    bool writeOneMatch(stCompileInfo* pHead);
    bool beginOutput();
    const char* firstStepStart(const char* p, const stCompileInfo* pFirst);
    bool writeReplaceLead(const stCompileInfo* pHead);
    bool releaseOutBlocks();

    // ===== program/write/cpl_listing.cpp (vorl) ============================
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

    // ===== program/write/line_result.cpp (vorl) ============================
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

    // ===== program/write/line_tran_result.cpp (vorl) =======================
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

    // ===== program/write/output_stream.cpp (vorl) ==========================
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
    bool dropScratchNow();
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

    // ===== program/match/match_pack.cpp (vorl) =============================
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

    // ===== program/write/output_file.cpp (vorl) ============================
    // The output file is written under a temporary name beside it and put in
    // its place when the run ends, so that an interrupted run leaves the old
    // file whole; devices, pipes and places where no file can be made beside
    // it are written directly. The code file is never replaced by a failed run.
    // Opens the output for writing; false after the open message.
    bool openOutputFile(const char* szPath);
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
    char        cOutWriteFailed = 0;  // 1 once a write to the output file failed

    // ===== program/write/tran_output.cpp (vorl) ============================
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

    // ===== program/write/comment_keep.cpp (vorl) ===========================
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

    // ===== program/write/tran_binding.cpp (vorl) ===========================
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

    // ===== program/write/tran_segments.cpp (vorl) ==========================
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

    // ===== program/write/tran_writer.cpp (vorl) ============================
    // Writes the translation of x (a tree match's placeholder or an
    // expression's first record); false when an expression fails.
    bool go2CompileInfoTree4Tran(stCompileInfo* x);
    // Writes the piece list of an expression's translation.
    bool writeObjectPiece(const stString* p);
    bool writeLineTranResult(stString* pPieces);
    stPathHead* findPathHead4Record(const stCompileInfo* a);
    bool writeTreeMode(stCompileInfo* x, stPath* pCopy, const stTree* pTree, unsigned iCol);
    // A tree without translation of its own: its code as it stands, from
    // its first matched byte to its last, and its translated sub-objects.
    bool writeCopyMode(stCompileInfo* x);
    // The items of x, copying the code between them as it stands while
    // pCopiedTo says how far the code has been copied (null: the next item
    // takes a separator as a translation would).
    bool writeCopiedItems(stCompileInfo* x, const char*& pCopiedTo);
    bool writeCopiedSubObject(stCompileInfo* s, const char*& pCopiedTo);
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

    // ===== program/expr/value_expr.cpp (vorl) ==============================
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

    // ===== program/expr/attr_expr.cpp (vorl) ===============================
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

    // ===== program/expr/expr_store.cpp (vorl) ==============================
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

#endif
