// A run writes nothing into the grammar it was given: every record reachable
// from the loaded grammar, and the syntax text, have the same bytes after a
// run as before it, in every run type, for the shipped grammars and for the
// grammar of every golden case that runs a code file. What a run needs to
// remember (the __ANY__ searches, the first-step lists, its fuzzy setting)
// is its own, so that many runs can share one grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "grammar_runs.h"
#include "vorl_language.h"

namespace fs = std::filesystem;

namespace {

// FNV-1a over the bytes of every grammar record, each record once.
class GrammarHash {
public:
    explicit GrammarHash(const CVorLanguage& c)
    {
        // Hashes the syntax text plus four bytes past its size, so a run that writes just beyond
        // the loaded text also changes the value.
        bytes(c.grammar.szSynText, c.grammar.iSynFileSize + 4);
        bytes(c.grammar.aTopStartBytes, sizeof c.grammar.aTopStartBytes);
        bytes(&c.grammar.iAnyNodeCount, sizeof c.grammar.iAnyNodeCount);
        const CVorGrammar& g = c.grammar;
        // Each setting is copied into a local char and hashed as one byte, so a run that flips any
        // of these flags changes the value.
        for (char cSetting : {g.cCaseSensitive, g.cFuzzy, g.cTryKeepComment, g.cDebug, g.cIndentMode})
            bytes(&cSetting, 1);
        // The marker pointers themselves are hashed, not the text they point to, so a run that
        // repoints a marker changes the value.
        for (const char* pMarker : {g.pLineComment, g.pBlockCommentBegin, g.pBlockCommentEnd, g.pTranLineComment,
                                    g.pTranBlockCommentBegin, g.pTranBlockCommentEnd})
            bytes(&pMarker, sizeof pMarker);
        for (const stString* p : c.grammar.pPathsByType)
            strings(p);
        // Each top-level list is walked from its head; records reached again through another list
        // are skipped by the seen set.
        for (const stTree* t = c.grammar.pTreeList; t; t = t->pNext)
            tree(t);
        for (const stPathHead* h = c.grammar.pPathHeadList; h; h = h->pNext)
            head(h);
        for (const stStr* s = c.grammar.pStrList; s; s = s->pNext)
            str(s);
        for (const stLine* l = c.grammar.pLineList; l; l = l->pNext)
            line(l);
        strings(c.grammar.pAttrGroupList);
        strings(c.grammar.pDebugLimits);
    }
    uint64_t value() const { return hash_; }

private:
    // Starts at the 64-bit FNV offset basis; each byte is xored in and then multiplied by the
    // 64-bit FNV prime.
    uint64_t hash_ = 1469598103934665603ull;
    // Addresses already hashed: shared records count once, and a walk that meets a record again
    // stops, so a list that loops back on itself still ends.
    std::set<const void*> seen_;

    void bytes(const void* p, size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++)
            hash_ = (hash_ ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    bool first(const T* p)
    {
        // Null ends a walk, and so does a record seen before; otherwise the whole record is hashed
        // with its link pointers, so relinking also shows up.
        if (!p || !seen_.insert(p).second)
            return false;
        bytes(p, sizeof(T));
        return true;
    }
    void strings(const stString* p)
    {
        // The body is empty because first() does the hashing in the loop condition.
        for (; first(p); p = p->pNext) {
        }
    }
    void expr(const stExprInfo* e)
    {
        for (; first(e); e = e->pNext) {
        }
    }
    void path(const stPath* p)
    {
        if (!first(p))
            return;
        // Follows both the next step and the alternative, so every branch of a path is covered.
        path(p->pNext);
        path(p->pAlt);
    }
    void head(const stPathHead* h)
    {
        if (!first(h))
            return;
        path(h->pCplPath);
        path(h->pTranPath);
    }
    void tree(const stTree* t)
    {
        if (!first(t))
            return;
        for (const stTreeCplLevel* c = t->pCplLevels; first(c); c = c->pNext)
            expr(c->pExprList);
        for (const stTreeTranLevel* l = t->pTranLevels; first(l); l = l->pNext)
            expr(l->pExpr);
        for (const stString* p : t->pStartsByType)
            strings(p);
    }
    void str(const stStr* s)
    {
        if (!first(s))
            return;
        for (const stStrLevel* l = s->pLevels; first(l); l = l->pNext) {
        }
        strings(s->pNoWords);
    }
    void levels(const stLineLevel* l)
    {
        for (; first(l); l = l->pNext) {
            strings(l->pWords);
            strings(l->pTran);
        }
    }
    void line(const stLine* l)
    {
        if (!first(l))
            return;
        for (const stLineLevel* p : {l->pEleStrList, l->pEleList, l->pEleWordList, l->pOprList, l->pBefList,
                                     l->pAftList})
            levels(p);
    }
};

}  // namespace

TEST(RunKeepsGrammarTest, NoRunTypeWritesIntoTheGrammar)
{
    // Naming the directory by process id keeps parallel test processes from sharing one output
    // file.
    fs::path out = fs::temp_directory_path() / ("vorl_keep_" + std::to_string(::getpid()));
    fs::create_directories(out);
    ::setenv("VORL_HOME", repoDir().c_str(), 1);
    std::vector<GrammarRun> all = grammarRuns();
    ASSERT_GT(all.size(), 20u);
    unsigned iLoaded = 0;
    for (const GrammarRun& r : all) {
        // Each run type gets a newly loaded context, so one type's run cannot hide another's
        // writes.
        for (char cType : {'C', 'T', 'R', 'F'}) {
            CVorLanguage c;
            c.initStart();
            ::testing::internal::CaptureStdout();
            bool bLoaded = c.readSynFile(r.sSyntax.c_str());
            // The hash is taken right after loading and before the run; a grammar that fails to
            // load is not compared.
            uint64_t iBefore = bLoaded ? GrammarHash(c).value() : 0;
            if (bLoaded)
                c.compileCodeFile(cType, r.sCode.c_str(), (out / "out.vorl").c_str());
            // Flushed before the capture ends so nothing the run printed reaches the test's own
            // output.
            std::fflush(stdout);
            ::testing::internal::GetCapturedStdout();
            if (bLoaded) {
                iLoaded++;
                EXPECT_EQ(GrammarHash(c).value(), iBefore) << cType << " " << r.sSyntax << " on " << r.sCode;
            }
            c.initEnd();
        }
    }
    // More than 80 loaded grammar and type pairs are required, so the test cannot pass by loading
    // almost nothing.
    EXPECT_GT(iLoaded, 80u);
    fs::remove_all(out);
}
