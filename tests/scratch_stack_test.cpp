// The two chunked scratch stacks: counting, the spare chunk, going back.
#include "test_support.h"

TEST(ScratchStack, FreshStackIsEmpty)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initLogicSck(50));
    ASSERT_TRUE(ctx.initStackSck(30));
    EXPECT_EQ(ctx.countUsedLogicSck(), 0u);
    EXPECT_FALSE(ctx.isLogicSckUsed());
    EXPECT_EQ(ctx.countUsedStackSck(), 0u);
    EXPECT_FALSE(ctx.isStackSckUsed());
    // An empty stack has no top: going back zero places gives null.
    EXPECT_EQ(ctx.goBackLogicSck(0), nullptr);
    ctx.dropLogicSck();
    ctx.dropStackSck();
}

TEST(ScratchStack, SecondChunkIsKeptAsSpareAndReused)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initLogicSck(50));
    stSckChunk* pFirst = ctx.logicSck.pCurChunk;
    // Fifty-one pushes into chunks of fifty put the last element alone in a second chunk, linked
    // back to the first.
    for (unsigned i = 0; i < 51; i++) {
        ASSERT_TRUE(ctx.pushLogicSck());
        // Going back zero places reaches the element just pushed.
        ctx.goBackLogicSck(0)->iValue = i;
    }
    EXPECT_EQ(ctx.countUsedLogicSck(), 51u);
    stSckChunk* pSecond = ctx.logicSck.pCurChunk;
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(pSecond->pPrev, pFirst);

    // Popping that lone element steps back into the first chunk, whose top holds 49.
    ASSERT_TRUE(ctx.popLogicSck());
    EXPECT_EQ(ctx.logicSck.pCurChunk, pFirst);
    EXPECT_EQ(pFirst->pNext, pSecond) << "the emptied chunk stays as a spare";
    EXPECT_EQ(ctx.countUsedLogicSck(), 50u);
    EXPECT_TRUE(ctx.isLogicSckUsed());
    EXPECT_EQ(ctx.goBackLogicSck(0)->iValue, 49u);

    ASSERT_TRUE(ctx.pushLogicSck());
    EXPECT_EQ(ctx.logicSck.pCurChunk, pSecond) << "the spare is reused";
    EXPECT_EQ(ctx.goBackLogicSck(0)->iValue, 0u) << "a pushed element is cleared";
    ctx.dropLogicSck();
}

TEST(ScratchStack, GoingBackCrossesChunkBorders)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initLogicSck(50));
    for (unsigned i = 0; i < 51; i++) {
        ASSERT_TRUE(ctx.pushLogicSck());
        ctx.goBackLogicSck(0)->iValue = i;
    }
    EXPECT_EQ(ctx.goBackLogicSck(0)->iValue, 50u);
    // Going back counts down from the top: 1 lands in slot 49 of the first chunk and 50 in its
    // slot 0; only 51 elements exist, so 51 is past the bottom.
    EXPECT_EQ(ctx.goBackLogicSck(1)->iValue, 49u) << "last slot of the first chunk";
    EXPECT_EQ(ctx.goBackLogicSck(50)->iValue, 0u) << "first slot of the first chunk";
    EXPECT_EQ(ctx.goBackLogicSck(51), nullptr) << "below the bottom";
    ctx.dropLogicSck();

    // Several full chunks of the value stack.
    ASSERT_TRUE(ctx.initStackSck(30));
    // A hundred elements in chunks of thirty fill three chunks and put ten in a fourth.
    for (unsigned i = 0; i < 100; i++) {
        ASSERT_TRUE(ctx.pushStackSck());
        ctx.goBackStackSck(0)->iLen = i;
    }
    EXPECT_EQ(ctx.countUsedStackSck(), 100u);
    for (unsigned n = 0; n < 100; n++)
        ASSERT_EQ(ctx.goBackStackSck(n)->iLen, 99u - n) << n;
    ctx.dropStackSck();
}

TEST(ScratchStack, PoppingToEmptyAndBeyondIsHarmless)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initStackSck(2));
    // Five pushes with chunks of two span three chunks; the pops below empty all of them.
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(ctx.pushStackSck());
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(ctx.popStackSck());
    EXPECT_EQ(ctx.countUsedStackSck(), 0u);
    EXPECT_FALSE(ctx.isStackSckUsed());
    // Popping an empty stack still reports success and leaves the count at zero.
    EXPECT_TRUE(ctx.popStackSck());
    EXPECT_EQ(ctx.countUsedStackSck(), 0u);
    ASSERT_TRUE(ctx.pushStackSck());
    EXPECT_EQ(ctx.countUsedStackSck(), 1u);
    ctx.dropStackSck();
}
