// Packing a waiting match and making its records again: every field and
// every link must come back as it was, whatever the records hold.
#include "match_support.h"

#include <cstdint>
#include <map>

class MatchPackTest : public MatchTest {
protected:
    // A run drops the packed bytes when its output is written.
    void TearDown() override
    {
        ctx.dropPackedMatches();
        MatchTest::TearDown();
    }

    // Every record hanging from the holder, in a fixed walk: its bytes with
    // the links blanked, its links as places in the walk, and its kept
    // comments. Two matches with the same picture hold the same records.
    static std::string picture(const stCompileInfo* r)
    {
        std::vector<const stCompileInfo*> recs;
        std::map<const stCompileInfo*, size_t> place;
        std::vector<const stCompileInfo*> todo{r->pNext};
        while (!todo.empty()) {
            const stCompileInfo* p = todo.back();
            todo.pop_back();
            for (; p; p = p->pNext) {
                place[p] = recs.size();
                recs.push_back(p);
                if (p->pFork)
                    todo.push_back(p->pFork);
            }
        }
        auto at = [&](const stCompileInfo* p) {
            auto it = place.find(p);
            return !p ? std::string("-") : it == place.end() ? std::string("outside") : std::to_string(it->second);
        };
        std::string s;
        for (const stCompileInfo* p : recs) {
            stCompileInfo c;
            std::memcpy(static_cast<void*>(&c), p, sizeof c);
            c.pFork = c.pNext = nullptr;
            c.pComment = nullptr;
            if (c.cType == 'E')
                c.pPrevElem = nullptr;
            s += std::string(reinterpret_cast<const char*>(&c), sizeof c);
            s += " fork " + at(p->pFork) + " next " + at(p->pNext);
            if (p->cType == 'E')
                s += " prev " + at(p->pPrevElem);
            for (const stString* k = p->cType == 'P' ? p->pComment : nullptr; k; k = k->pNext)
                s += " comment " + std::to_string(k->cType) + "'" + std::string(k->pText, k->iLen) + "'";
            s += "\n";
        }
        return s;
    }

    // Packs the match of head h as if it had just been made, and checks that
    // it was packed when bPacks, else left alone.
    void pack(stCompileInfo* h, bool bPacks)
    {
        stCompileInfo root = {};
        root.pNext = h;
        stCompileInfo* pSaved = ctx.pCompileInfoRoot;
        ctx.pCompileInfoRoot = &root;
        std::string before = picture(h->pFork);
        ctx.packWaitingMatch();
        ctx.pCompileInfoRoot = pSaved;
        EXPECT_EQ(ctx.isPackedMatch(h), bPacks);
        if (!bPacks) {
            EXPECT_EQ(picture(h->pFork), before);
            return;
        }
        EXPECT_EQ(h->pFork->pNext, nullptr);
        ASSERT_TRUE(ctx.unpackMatch(h));
        EXPECT_FALSE(ctx.isPackedMatch(h));
        EXPECT_EQ(picture(h->pFork), before);
    }

    std::vector<stCompileInfo*> heads()
    {
        std::vector<stCompileInfo*> v;
        for (stCompileInfo* p = ctx.pCompileInfoRoot->pNext; p; p = p->pNext)
            if (p->pFork && p->pFork->pNext)
                v.push_back(p);
        return v;
    }
};

// Matches of a grammar with sub-trees, expressions with prefixes and
// parentheses, repetitions and kept comments, packed one by one.
TEST_F(MatchPackTest, MatchedRecordsComeBackFieldForField)
{
    grammar(R"(__DEF_CASE_SENSITIVE__ N
__DEF_FUZZY__ Y
__DEF_TRY_KEEP_COMMENT__ Y
__DEF_LINE_COMMENT__ //
__DEF_LINES_COMMENT__ /* */

__DEF_STR__ __NAME__
<1,32>
[1,1]abcdefghijklmnopqrstuvwxyz
[0,31]abcdefghijklmnopqrstuvwxyz0123456789
[NO] if then end

__DEF_STR__ __NUMBER__
<1,9>
[1,9]0123456789

__DEF_EXPR__ __ARITH__
__ELE__ __NAME__
__ELE__ __NUMBER__
__OPR__ = 5
__OPR__ + 10
__OPR__ * 20
__BEF__ -
__SUB__ ( )

__DEF_SUB_PATH__ __ASSIGN__ 10
1 :target | __NAME__
  :eq | :=
  :value | __ARITH__
-----
1 :target | __NAME__
  :eq | =
  :value | __ARITH__

__DEF_PATH__ __IF__ 20
1 :kw | if
  :cond | __ARITH__
  :then | then
N :body | __ASSIGN__
1 :end | end
-----
1 :kw | if
  :cond | __ARITH__
N :body | __ASSIGN__
1 :end | end
)");
    code("if - (a + 1) * 2 = b then // why\n"
         "  /* first */ x := ((y))\n"
         "  // second\n"
         "  z := -(x + 3) * (4 + y)\n"
         "end\n"
         "if c then\n  q := 1\nend\n");
    match();
    std::vector<stCompileInfo*> v = heads();
    ASSERT_EQ(v.size(), 2u);
    std::string sBefore = rendered();
    for (stCompileInfo* h : v)
        pack(h, true);
    EXPECT_EQ(rendered(), sBefore);
}

// Records made by hand: a previous element that is neither the record
// before nor the one it follows, pointers too far apart for a difference,
// and the shapes that must stay unpacked.
TEST_F(MatchPackTest, UnusualLinksAndValues)
{
    auto rec = [&](char cType) {
        stCompileInfo* p = ctx.newClearedCompileInfo();
        p->cType = cType;
        return p;
    };
    auto build = [&]() {
        stCompileInfo* h = rec(0);
        stCompileInfo* r = rec('P');
        stCompileInfo* s = rec('P');
        stCompileInfo* e1 = rec('E');
        stCompileInfo* e2 = rec('E');
        stCompileInfo* e3 = rec('E');
        h->pFork = r;
        r->pNext = s;
        s->pFork = e1;
        e1->pNext = e2;
        e2->pNext = e3;
        e2->pFork = rec('P');
        e3->pPrevElem = e1;  // two back, past e2's fork
        e1->pVal = reinterpret_cast<char*>(UINT64_C(0xfffffffffffffff0));
        e2->pVal = reinterpret_cast<char*>(UINT64_C(0x10));
        e3->pVal = reinterpret_cast<char*>(UINT64_C(0x8000000000000010));
        e3->iLineNo = UINT32_MAX;
        e3->cKindTried = static_cast<char>(0xff);
        return h;
    };
    pack(build(), true);

    stCompileInfo* pOutside = rec('E');
    stCompileInfo* h = build();
    h->pFork->pNext->pFork->pNext->pNext->pPrevElem = pOutside;
    pack(h, false);

    h = build();
    stString* k = ctx.clearedNode(ctx.getStringNode());
    k->pText = const_cast<char*>("c");
    k->iLen = 1;
    k->pLink = k;
    h->pFork->pNext->pComment = k;
    pack(h, false);
    h->pFork->pNext->pComment = nullptr;

    h = build();
    h->pFork->pNext->pFork->pComment = k;  // a line element keeps no comments
    pack(h, false);
}
