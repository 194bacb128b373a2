// The records a grammar and its runs are made of, the pools and stacks they
// come from, and the constants and character classes that the loader and
// the runs share.
//
// Records are plain structures taken from fixed-size node pools; each pooled
// record ends with its own next link, which doubles as the pool's free-list
// link.
#ifndef VORL_RECORDS_H
#define VORL_RECORDS_H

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
    const void*  pObj;        // element levels: the TREE or STR object named; set when linking ends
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
    const void*     pContentObj;    // the TREE, LINE or STR object the content names; set when linking ends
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
    char             cRowMates;   // 1 when a line is a '+' line or has an M or P mark, so
                                  // that translation lines may have row mates; set when linking ends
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
    uint32_t    aFirstBytes[8];  // bit c set: a match of the path may begin with byte c where
                                 // no blank or comment stands; set when linking ends
    stPathHead* pNextOfTree;  // the tree's next path in pPathHeadList order
    stPathHead* pNext;      // next head of pPathHeadList; also the pool link
};

// Whether byte c is in a path head's aFirstBytes, or a set of that form.
inline bool hasFirstByte(const uint32_t* aBits, unsigned c)
{
    return ((aBits[c >> 5] >> (c & 31)) & 1u) != 0;
}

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
    union {
        const void* pObj;    // success table: the object
        stString*   pFails;  // failure table: the objects, one per node in pLink
    };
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

#endif
