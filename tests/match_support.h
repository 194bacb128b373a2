// Shared fixture of the matcher tests: a grammar loaded from text, a code
// text prepared as a loaded code file would be, and the match records
// rendered as one line of text so that each behaviour's cases fit a table.
#ifndef VORL_MATCH_SUPPORT_H
#define VORL_MATCH_SUPPORT_H

#include "test_support.h"

#include <cstdlib>
#include <cstring>
#include <string>

// A grammar, a code text and the match records it gives.
struct WalkCase {
    const char* szGrammar;
    const char* szCode;
    const char* szWant;
};

class MatchTest : public VorlTest {
protected:
    // Each case on a fresh context.
    void checkWalks(const WalkCase* pCases, size_t n)
    {
        for (size_t i = 0; i < n; i++) {
            restart();
            grammar(pCases[i].szGrammar);
            code(pCases[i].szCode);
            match();
            EXPECT_EQ(rendered(), pCases[i].szWant) << pCases[i].szCode;
        }
    }

    std::string sGrammarOut;

    // Loads the grammar; the test fails when it is refused.
    void grammar(const std::string& s)
    {
        bool ok = false;
        sGrammarOut = readSyntax(s, ok);
        ASSERT_TRUE(ok) << sGrammarOut;
    }

    // Puts the code into a buffer the context owns, as the loader would,
    // and prepares the scanner, the first-step lists and the root record.
    void code(const std::string& s, char cRun = 'C')
    {
        ctx.cRunType = cRun;
        ctx.cRunFuzzy = (cRun == 'R' || cRun == 'F') ? 1 : ctx.grammar.cFuzzy;
        ctx.szCodeText = static_cast<char*>(std::malloc(s.size() + 4));
        std::memcpy(ctx.szCodeText, s.data(), s.size());
        std::memset(ctx.szCodeText + s.size(), 0, 4);
        ctx.normaliseCodeText(static_cast<uint32_t>(s.size()));
        ASSERT_TRUE(ctx.prepareCodeMatch());
        char cHere = 0;
        ctx.setMatchStackBase(&cHere);
    }

    // Matches the whole code text; returns what was printed.
    std::string match(bool* pOk = nullptr)
    {
        capture();
        bool ok = ctx.compileTextByTree(nullptr, nullptr);
        if (pOk)
            *pOk = ok;
        return captured();
    }

    // Matches the code, orders the matches and writes the output as a run
    // does; returns what the output file holds.
    std::string output()
    {
        ctx.pOutFile = std::tmpfile();
        match();
        ctx.orderCplInfoHeadByPriority();
        ctx.outputCompileInfo();
        std::fflush(ctx.pOutFile);
        std::rewind(ctx.pOutFile);
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, ctx.pOutFile)) > 0)
            s.append(buf, n);
        return s;
    }

    static std::string text(const char* p, uint32_t n) { return p ? std::string(p, n) : std::string(); }

    // A step: its other name (or #ordinal), "*n" from the second repetition
    // on, then "=" and its text, its sub-match or its expression; "-" for
    // the empty record of a skipped step.
    static std::string step(const stCompileInfo* p)
    {
        std::string s = p->pOtherName ? text(p->pOtherName, p->iOtherNameLen) : "#" + std::to_string(p->iOtherNameLen);
        if (p->iRepeatNo > 1)
            s += "*" + std::to_string(p->iRepeatNo);
        s += "=";
        if (p->pFork && p->cKind == VORL_KIND_TREE)
            return s + holder(p->pFork);
        if (p->pFork)
            return s + line(p->pFork);
        if (!p->pText)
            return s + "-";
        return s + "'" + text(p->pText, p->iTextLen) + "'";
    }

    // A tree match: NAME{step step ...}.
    static std::string holder(const stCompileInfo* p)
    {
        std::string s = text(p->pObjName, p->iObjNameLen) + "{";
        for (const stCompileInfo* q = p->pNext; q; q = q->pNext)
            s += (q == p->pNext ? "" : " ") + step(q);
        return s + "}";
    }

    // An expression: its elements after the header, in reading order;
    // operands as their text, operators and prefix or suffix words as <w>,
    // the closing empty record left out.
    static std::string line(const stCompileInfo* pHeader)
    {
        std::string s = "[";
        for (const stCompileInfo* q = pHeader->pNext; q && q->cKind; q = q->pNext) {
            if (q != pHeader->pNext)
                s += " ";
            switch (q->cKind) {
            case 'C':
            case 'S': s += text(q->pVal, q->iValLen); break;
            case 'P': s += holder(q->pFork); break;
            case 'O':
            case 'B':
            case 'A': s += std::string(1, q->cKind) + "<" + text(q->pWords->pText, q->pWords->iLen) + ">"; break;
            default: s += std::string(1, q->cKind);
            }
        }
        return s + "]";
    }

    // Every top-level match in code order, each with the pass code in
    // front of it as pass'...', and the pass code left after the last.
    std::string rendered()
    {
        std::vector<const stCompileInfo*> heads;
        for (const stCompileInfo* p = ctx.pCompileInfoRoot; p; p = p->pNext)
            heads.push_back(p);
        std::string s;
        for (size_t i = heads.size(); i-- > 0;) {
            const stCompileInfo* h = heads[i];
            if (!h->pFork || !h->pFork->pNext)
                continue;
            if (!s.empty())
                s += " ";
            if (h->pComment)
                s += "pass'" + text(h->pComment->pText, h->pComment->iLen) + "' ";
            s += holder(h->pFork);
        }
        if (ctx.pPassEnd != ctx.pPassStart)
            s += (s.empty() ? "" : " ") + std::string("pass'") +
                 text(ctx.pPassStart, static_cast<uint32_t>(ctx.pPassEnd - ctx.pPassStart)) + "'";
        return s;
    }
};

#endif
