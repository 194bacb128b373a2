// Match records: the two orderings by priority, releasing a sub-tree and
// opening the next top-level match.
#include "match_support.h"

#include <random>
#include <vector>

// Checks how match records are reordered, released and opened, with a fixture built on MatchTest.
// chain hangs new records with the given priorities behind a placeholder and stamps each with its
// creation index. order prints a chain as priority.index pairs. byInsertion builds the expected
// order on its own, so a test can compare what orderTreeNodeByPriority printed against it. The
// other tests drive the context's list of heads, the pass code attached when a head is opened, and
// the release of a long flat chain.
class CompileInfoTest : public MatchTest {
protected:
    // A record with the given priorities chained after a placeholder.
    stCompileInfo* chain(stCompileInfo* pHolder, const std::vector<unsigned>& prios)
    {
        stCompileInfo* pLast = pHolder;
        for (size_t i = 0; i < prios.size(); i++) {
            stCompileInfo* p = ctx.newClearedCompileInfo();
            p->iPriority = prios[i];
            // Storing the creation index lets order() show whether records of equal priority kept
            // their relative order.
            p->iLineNo = static_cast<uint32_t>(i);  // remembers the order made
            pLast->pNext = p;
            pLast = p;
        }
        // The placeholder itself is returned; the new records follow it through pNext, and its own
        // priority stays as the caller set it.
        return pHolder;
    }
    static std::string order(const stCompileInfo* p)
    {
        std::string s;
        for (; p; p = p->pNext)
            s += std::to_string(p->iPriority) + "." + std::to_string(p->iLineNo) + " ";
        return s;
    }
    // The ordering as insertion after the last record of greater or equal
    // priority, the first record fixed.
    static std::vector<std::pair<unsigned, unsigned>> byInsertion(const std::vector<unsigned>& prios)
    {
        std::vector<std::pair<unsigned, unsigned>> v;
        for (unsigned i = 0; i < prios.size(); i++) {
            size_t at = 0;
            // Using >= steps past every entry of equal priority, so a later record lands behind
            // its equals; e.g. {0,5,0,5} gives (5,1),(5,3),(0,0),(0,2).
            while (at < v.size() && v[at].first >= prios[i])
                at++;
            v.insert(v.begin() + static_cast<long>(at), {prios[i], i});
        }
        return v;
    }
};

TEST_F(CompileInfoTest, OrderingKeepsEqualPrioritiesInTheirOrder)
{
    stCompileInfo* x = ctx.newClearedCompileInfo();
    stCompileInfo* pHolder = ctx.newClearedCompileInfo();
    pHolder->iLineNo = 99;
    x->pFork = chain(pHolder, {0, 5, 0, 5});
    ctx.orderTreeNodeByPriority(x);
    // The placeholder, stamped 99, keeps the front; behind it priority 5 comes before 0, and each
    // pair keeps its creation order, 1 then 3 and 0 then 2.
    EXPECT_EQ(order(x->pFork), "0.99 5.1 5.3 0.0 0.2 ");

    // Only the placeholder, or a single child: nothing moves.
    x->pFork = chain(ctx.newClearedCompileInfo(), {});
    ctx.orderTreeNodeByPriority(x);
    EXPECT_EQ(order(x->pFork), "0.0 ");
    x->pFork->pNext = nullptr;
    chain(x->pFork, {7});
    ctx.orderTreeNodeByPriority(x);
    EXPECT_EQ(order(x->pFork), "0.0 7.0 ");
}

TEST_F(CompileInfoTest, OrderingEqualsInsertionOnLongRandomChains)
{
    // A fixed seed makes every run check the same chains, and priorities taken modulo 5 give many
    // ties.
    std::mt19937 rng(7);
    for (unsigned n : {2u, 3u, 17u, 1000u, 4097u}) {
        std::vector<unsigned> prios(n);
        for (unsigned& p : prios)
            p = rng() % 5;
        stCompileInfo* x = ctx.newClearedCompileInfo();
        x->pFork = chain(ctx.newClearedCompileInfo(), prios);
        ctx.orderTreeNodeByPriority(x);
        std::string want = "0.0 ";
        for (auto& e : byInsertion(prios))
            want += std::to_string(e.first) + "." + std::to_string(e.second) + " ";
        // The placeholder shares line number 0 with the first record.
        EXPECT_EQ(order(x->pFork), want) << n;
    }
}

TEST_F(CompileInfoTest, RootListComesOutByTreePriorityBehindTheEmptyHead)
{
    grammar("");
    code("x\n");
    for (unsigned prio : {1u, 3u, 2u}) {
        ctx.pCurCompileInfo->iPriority = prio;
        ctx.addCompileInfoHead();
    }
    // Each pass set the priority of the current head and then opened a new one, so the head opened
    // last still has priority 0 and must stay first, while 1, 3, 2 come out as 3 2 1.
    ctx.orderCplInfoHeadByPriority();
    std::string got;
    for (stCompileInfo* h = ctx.pCompileInfoRoot; h; h = h->pNext)
        got += std::to_string(h->pFork->iPriority) + " ";
    EXPECT_EQ(got, "0 3 2 1 ");
}

TEST_F(CompileInfoTest, NewHeadTakesPendingPassCodeOnlyWhenThereIsSome)
{
    grammar("");
    code("abc\n");
    stCompileInfo* pFirst = ctx.pCompileInfoRoot;
    ctx.addCompileInfoHead();
    // With pPassEnd not moved there is no pending pass code, so the head that was current gets no
    // comment.
    EXPECT_EQ(pFirst->pComment, nullptr);
    // Marking two characters as passed makes the next opening attach them, "ab", to the head that
    // was the root until then.
    ctx.pPassEnd = ctx.szCodeText + 2;
    stCompileInfo* pSecond = ctx.pCompileInfoRoot;
    ctx.addCompileInfoHead();
    ASSERT_NE(pSecond->pComment, nullptr);
    EXPECT_EQ(text(pSecond->pComment->pText, pSecond->pComment->iLen), "ab");
    EXPECT_EQ(ctx.pCurCompileInfo, ctx.pCompileInfoRoot->pFork);
    EXPECT_EQ(ctx.pCurCompileInfo->cType, 'P');
}

TEST_F(CompileInfoTest, ReleasingALongFlatChainUsesNoStack)
{
    stCompileInfo* pTop = ctx.newClearedCompileInfo();
    stCompileInfo* pLast = pTop;
    // A chain this long checks that the release walks pNext without recursing along it.
    for (int i = 0; i < 300000; i++) {
        pLast->pNext = ctx.newClearedCompileInfo();
        pLast = pLast->pNext;
    }
    pTop->pFork = ctx.newClearedCompileInfo();
    ctx.freeAllCompileInfo4OnePath(pTop);
    EXPECT_EQ(pTop->pNext, nullptr);
    EXPECT_EQ(pTop->pFork, nullptr);
    // Released records are handed out again, newest first.
    EXPECT_EQ(ctx.newClearedCompileInfo(), pLast);
    // Releasing the emptied record again and releasing null must both just return.
    ctx.freeAllCompileInfo4OnePath(pTop);
    ctx.freeAllCompileInfo4OnePath(nullptr);
}
