// The memo tables: probing at four distances, taking over the last probed
// slot, and no failure memo while indentation is checked.
#include "match_support.h"

class MemoTableTest : public MatchTest {
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        grammar("");
        code(std::string(10000, 'x'));
    }
    char* at(unsigned k) { return ctx.szCodeText + k; }
    bool failedAt(unsigned k, void* pObj)
    {
        ctx.pCur = at(k);
        return ctx.isFailText4ObjPoint(pObj);
    }
};

TEST_F(MemoTableTest, CollidingFailuresProbeFourSlotsThenTakeOverTheLast)
{
    int a = 0, b = 0;
    // Positions 2021 apart share their first slot; each later one takes the
    // next free slot at distance 300, 600 and 900.
    const unsigned k = 10;
    for (unsigned i = 0; i < 4; i++)
        ctx.addFailText4ObjAt(at(k + i * 2021), &a);
    ctx.addFailText4ObjAt(at(k), &b);
    for (unsigned i = 0; i < 4; i++)
        EXPECT_EQ(ctx.pFailMemo[k + i * 300].pPos, at(k + i * 2021)) << i;
    EXPECT_TRUE(failedAt(k, &a));
    EXPECT_TRUE(failedAt(k, &b));
    EXPECT_TRUE(failedAt(k + 3 * 2021, &a));
    EXPECT_FALSE(failedAt(k + 2021, &b));
    EXPECT_FALSE(failedAt(k + 1, &a));
    // A fifth colliding position takes over the slot probed last.
    ctx.addFailText4ObjAt(at(k + 4 * 2021), &b);
    EXPECT_EQ(ctx.pFailMemo[k + 900].pPos, at(k + 4 * 2021));
    EXPECT_FALSE(failedAt(k + 3 * 2021, &a));
    EXPECT_TRUE(failedAt(k + 4 * 2021, &b));
    EXPECT_FALSE(failedAt(k + 4 * 2021, &a));
    EXPECT_TRUE(failedAt(k + 2 * 2021, &a));
}

TEST_F(MemoTableTest, NoFailureMemoWhileIndentationIsChecked)
{
    int a = 0;
    for (char cMode : {1, 3}) {
        ctx.grammar.cIndentMode = cMode;
        ctx.addFailText4ObjAt(at(42), &a);
        EXPECT_FALSE(failedAt(42, &a)) << int(cMode);
    }
    ctx.grammar.cIndentMode = 2;
    ctx.addFailText4ObjAt(at(42), &a);
    EXPECT_TRUE(failedAt(42, &a));
}

TEST_F(MemoTableTest, SuccessMemoHoldsOnePairPerSlot)
{
    int a = 0, b = 0;
    ctx.addSuccessText4ObjPoint(at(7), &a);
    ctx.pCur = at(7);
    EXPECT_TRUE(ctx.isSuccessText4ObjPoint(&a));
    EXPECT_FALSE(ctx.isSuccessText4ObjPoint(&b));
    ctx.addSuccessText4ObjPoint(at(7 + 2021), &b);
    EXPECT_FALSE(ctx.isSuccessText4ObjPoint(&a));
}

// Clearing forgets every slot taken, whether the run took a few (cleared one
// by one) or more than are noted (the whole table is cleared).
TEST_F(MemoTableTest, ClearingForgetsEverySlotTakenFewOrMany)
{
    int a = 0;
    for (unsigned iTaken : {3u, 255u, 256u, 257u, 2000u}) {
        for (unsigned k = 0; k < iTaken; k++) {
            ctx.addFailText4ObjAt(at(k), &a);
            ctx.addSuccessText4ObjPoint(at(k), &a);
        }
        ctx.clearMemoTables();
        unsigned iLeft = 0;
        for (unsigned s = 0; s < VORL_MEMO_SLOTS; s++)
            iLeft += (ctx.pFailMemo[s].pPos != nullptr) + (ctx.pSuccessMemo[s].pPos != nullptr);
        EXPECT_EQ(0u, iLeft) << iTaken << " slots taken";
        EXPECT_FALSE(failedAt(0, &a)) << iTaken;
    }
}
