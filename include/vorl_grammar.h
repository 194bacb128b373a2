// The grammar: what a syntax file becomes once it is read and linked.
//
// Loading (CVorLanguage::readSynFile) builds it; after that nothing changes
// it until it is released. Every run of it holds it as const, so one grammar
// may be shared by any number of runs, in any number of threads at once:
// what a run changes lives in the run (CVorRun).
#ifndef VORL_GRAMMAR_H
#define VORL_GRAMMAR_H

#include "vorl_records.h"

// The grammar's fields, with their first values; CVorGrammar adds what it
// does, and release() gives every field its first value again from here.
struct stGrammarFields {
    // The syntax file's text and four zero bytes. The grammar keeps it: the
    // names, words and marks of its records point into it.
    char*    szSynText = nullptr;
    uint32_t iSynFileSize = 0;  // its size in bytes

    // Definitions, each list newest first
    stStr*      pStrList = nullptr;        // STR objects
    stLine*     pLineList = nullptr;       // LINE objects
    stTree*     pTreeList = nullptr;       // TREE objects
    stString*   pAttrGroupList = nullptr;  // attribute groups
    stPathHead* pPathHeadList = nullptr;   // compile paths of all trees, sorted
    // Look-up indexes. Loading keeps each definition index up to date with
    // its list (from the list's newest record back); the head index is made
    // once the heads are sorted.
    stNameIndex strIndex;                  // STR objects by name
    stNameIndex lineIndex;                 // LINE objects by name
    stNameIndex treeIndex;                 // trees by name
    stNameIndex headIndex;                 // path heads by tree name and column
    // Made when linking ends, from the grammar alone.
    stString*   pPathsByType[9] = {};      // per content kind: the ways a compile path can begin
    char        aTopStartBytes[256] = {};  // 1 for the bytes a top-level match can begin with
    char        aTopPassBytes[256] = {};   // 1 for the bytes that begin neither a top-level match nor a comment
    uint32_t    iAnyNodeCount = 0;         // __ANY__ nodes of the compile paths, numbered from 1

    // Settings of the syntax file
    char      cCaseSensitive = 1;        // 1: compare case-sensitively
    char      cFuzzy = 1;                // 1: code no rule matches is passed over
    char      cTryKeepComment = 1;       // 1: keep code comments in the output
    char      cDebug = 0;                // 1: the matcher prints its debug output
    stString* pDebugLimits = nullptr;    // limits of that output, newest first
    char      cIndentMode = 0;           // 0 NULL, 1 COMPILER, 2 TRANSLATOR, 3 COMPILER_TRANSLATOR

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

    // The pools its records live in, handed over by the loader when loading
    // ends; the grammar frees them with the syntax text.
    stNodePool<stString>        stringPool = {};         // texts, lists, expression nodes
    stNodePool<stStr>           strPool = {};            // STR objects
    stNodePool<stStrLevel>      strLevelPool = {};       // runs of STR objects
    stNodePool<stLine>          linePool = {};           // LINE objects
    stNodePool<stLineLevel>     lineLevelPool = {};      // levels of LINE objects
    stNodePool<stTree>          treePool = {};           // TREE objects
    stNodePool<stTreeCplLevel>  treeCplLevelPool = {};   // compile-part lines
    stNodePool<stTreeTranLevel> treeTranLevelPool = {};  // translation-part lines
    stNodePool<stPath>          pathPool = {};           // path nodes
    stNodePool<stPathHead>      pathHeadPool = {};       // path heads
    stNodePool<stCompileInfo>   compileInfoPool = {};    // records the loader made
};

struct CVorGrammar : stGrammarFields {
    // The loader fills it; release() gives it back (the destructor frees
    // nothing, so that the pool layer stands alone).
    CVorGrammar() {}
    ~CVorGrammar() {}
    CVorGrammar(const CVorGrammar&) = delete;
    CVorGrammar& operator=(const CVorGrammar&) = delete;

    // The matcher checks the indentation of the code (COMPILER modes).
    bool isCodeIndentMode() const { return cIndentMode == 1 || cIndentMode == 3; }
    // The writer indents the output by its own levels (TRANSLATOR modes).
    bool isOutIndentMode() const { return cIndentMode == 2 || cIndentMode == 3; }

    // ===== grammar/grammar.cpp (vorlgrammar) ===============================
    // The defined object of that exact name, or null. They answer from the
    // index once it is up to date with its list, else by walking the list
    // (the loader could not grow the index): the same answer, only slower.
    const stStr* findStr(const char* pName, unsigned iLen) const;
    const stLine* findLine(const char* pName, unsigned iLen) const;
    const stTree* findTree(const char* pName, unsigned iLen) const;
    // Frees the pools, the indexes and the syntax text, and gives every
    // field its first value; always true.
    bool release();
};

#endif
