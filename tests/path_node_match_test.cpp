// Matching one node by kind: __ANY__ records its text as pieces, its
// markers and its line ends apart.
#include "match_support.h"

using NodeMatchTest = MatchTest;

TEST_F(NodeMatchTest, AnyTextAndItsMarkers)
{
    const char* szGrammar = "__DEF_PATH__ __CALL__\n1 | CALL\n  | __ANY__\n  + ,\n  | ;\n";
    const WalkCase cases[] = {
        {szGrammar, "CALL x, y;", "__CALL__{#1='CALL' #2=' x' #3=',' #2=' y' #4=';'} pass'\n'"},
        {szGrammar, "CALL ,;", "__CALL__{#1='CALL' #2=' ' #3=',' #4=';'} pass'\n'"},
        // A line end is a piece of its own, of length 0.
        {szGrammar, "CALL a\nb;", "__CALL__{#1='CALL' #2=' a' #2='' #2='b' #4=';'} pass'\n'"},
    };
    checkWalks(cases, sizeof cases / sizeof cases[0]);
}


// A search for the end of an __ANY__ text that ran into the end of the
// text is remembered on the node; a later search over that stretch must
// give what a full search would have given.
class AnyFailureTest : public MatchTest {
protected:
    stPath* anyNode()
    {
        for (stPathHead* h = ctx.grammar.pPathHeadList; h; h = h->pNext)
            for (stPath* p = h->pCplPath; p; p = p->pNext)
                if (p->pCplLevel->cContentKind == VORL_KIND_ANY)
                    return p;
        return nullptr;
    }

    // What one search leaves: its result, the cursor and line fields as
    // offsets, and its pieces as name=text.
    std::string searchFrom(stPath* pAny, size_t q)
    {
        char* t = ctx.szCodeText;
        ctx.pCur = t + q;
        ctx.iLineNo = 1;
        ctx.pLineStart = t;
        for (char* p = t; p < t + q; p++)
            if (*p == '\n') {
                ctx.iLineNo++;
                ctx.pLineStart = p + 1;
            }
        ctx.iIndentLen = CVorLanguage::countIndent(ctx.pLineStart);
        ctx.cCurKind = VORL_KIND_ANY;
        bool bRepeat = false;
        unsigned iSkipped = 0;
        CVorLanguage::stWalk w = {};
        w.pNode = pAny;
        w.pRepeat = &bRepeat;
        w.iRepeatNo = 1;
        w.pSkipped = &iSkipped;
        w.pEntry = ctx.pCurCompileInfo;
        EXPECT_TRUE(ctx.makeStepRecord(w));
        bool ok = ctx.matchAnyNode(w);
        std::string s = (ok ? "Y" : "N") + std::string(" at ") + std::to_string(ctx.pCur - t) + " line " +
                        std::to_string(ctx.iLineNo) + " from " + std::to_string(ctx.pLineStart - t) + " indent " +
                        std::to_string(ctx.iIndentLen) + ":";
        for (const stCompileInfo* p = w.pEntry->pNext; ok && p; p = p->pNext)
            s += " " + step(p);
        ctx.releaseAfter(w.pEntry);
        return s;
    }

    // Searches from every position in the order given, each compared with
    // a search that has nothing remembered.
    void checkEveryStart(const char* szGrammar, const std::string& sCode, const std::vector<size_t>& order)
    {
        restart();
        grammar(szGrammar);
        code(sCode);
        stPath* pAny = anyNode();
        ASSERT_NE(pAny, nullptr);
        for (size_t q : order) {
            stString** pSlot = ctx.anyFailSlot(pAny);
            ASSERT_NE(pSlot, nullptr);
            stString* pKept = *pSlot;
            *pSlot = nullptr;
            std::string sFull = searchFrom(pAny, q);
            *pSlot = pKept;
            EXPECT_EQ(searchFrom(pAny, q), sFull) << "start " << q << " in: " << sCode;
        }
    }

    // Texts of the tokens, picked at random with a fixed seed.
    static std::vector<std::string> texts(const std::vector<std::string>& tokens, unsigned iCount)
    {
        std::vector<std::string> v;
        uint32_t seed = 12345;
        for (unsigned i = 0; i < iCount; i++) {
            std::string s;
            for (unsigned k = 0; k < 30; k++) {
                seed = seed * 1103515245u + 12345u;
                s += tokens[(seed >> 16) % tokens.size()];
            }
            v.push_back(s);
        }
        return v;
    }
};

TEST_F(AnyFailureTest, RememberedFailureGivesWhatAFullSearchGives)
{
    struct {
        const char* szGrammar;
        std::vector<std::string> tokens;
    } cases[] = {
        // A marker of two characters that begins like the end: a later start
        // inside a marker the first search jumped sees another text.
        {"__DEF_PATH__ __T__\n1 | x\n  | __ANY__\n  + xa\n  | a;\n", {"x", "a", "xa", ";", " ", "\n", "b", "bb"}},
        // Markers of one and of three characters, an end with a '+' member.
        {"__DEF_PATH__ __T__\n1 | x\n  | __ANY__\n  + ,\n  + <<<\n  | >>\n  + ;\n",
         {"<", "<<", ",", ">", "\n", " ", "y", "yy", "zzz"}},
        // Code in any case against upper-cased patterns.
        {"__DEF_CASE_SENSITIVE__ N\n__DEF_PATH__ __T__\n1 | if\n  | __ANY__\n  + Th\n  | then\n",
         {"if", "th", "TH", "e", "N", "n", " ", "\n", "  \n", "x", "xx", "yyy", "zz"}},
        // End candidates that are fixed words: their text is looked for.
        {"__DEF_PATH__ __T__\n1 | x\n  | __ANY__\n  | __BLANK__\n  + __\\n__\n",
         {"x", "_", "__", "BLANK", "\\n", " ", "\n", "q"}},
    };
    for (const auto& c : cases) {
        for (const std::string& s : texts(c.tokens, 12)) {
            std::string sCode = s + "\n";
            size_t n = sCode.size();
            std::vector<size_t> up, down, mixed;
            for (size_t q = 0; q < n; q++) {
                up.push_back(q);
                down.push_back(n - 1 - q);
                mixed.push_back((q * 37) % n);
            }
            checkEveryStart(c.szGrammar, sCode, up);
            checkEveryStart(c.szGrammar, sCode, down);
            checkEveryStart(c.szGrammar, sCode, mixed);
        }
    }
}

// Code that lacks the end: each start of the path searches, but the text is
// looked at about once, also with a marker that a later start may stand in.
TEST_F(AnyFailureTest, SearchesWithoutAnEndLookAtTheTextOnce)
{
    struct {
        const char* szGrammar;
        const char* szBlock;
    } cases[] = {
        {"__DEF_PATH__ __IF__\n1 :kw | if\n  :cond / __ANY__\n  :then | then\n",
         "int f(int a) {\n  x = a + 1;\n  if (x > 2) y = 3;\n"},
        {"__DEF_PATH__ __IF__\n1 | if\n  / __ANY__\n  + ->\n  | then\n", "  if (p->q) p->r = 1;\n  s = t;\n"},
    };
    for (const auto& c : cases) {
        std::string sCode;
        for (int i = 0; i < 400; i++)
            sCode += c.szBlock;
        restart();
        grammar(c.szGrammar);
        code(sCode, 'F');
        ctx.iAnyScanSteps = 0;
        match();
        EXPECT_GT(ctx.iAnyScanSteps, sCode.size() / 2) << c.szBlock;
        EXPECT_LE(ctx.iAnyScanSteps, 2 * sCode.size()) << c.szBlock;
    }
}
