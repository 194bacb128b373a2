// Node pools: reuse order, growth by whole chunks, release, and the types
// that share the string pool.
#include "test_support.h"

#include <cstring>

namespace {

// Walks from the given chunk back through pPrev to the oldest one and counts every chunk on the
// way; a null start counts 0. The tests pass pool.pNewest, so the result is the number of chunks
// the pool holds.
unsigned chunkCount(const stPoolChunk* p)
{
    unsigned n = 0;
    for (; p; p = p->pPrev)
        n++;
    return n;
}

// The operations of one pooled type, so that every pool runs the same checks.
template <class T>
struct PoolOps {
    // Label that SCOPED_TRACE puts on every failure, so a report names the pooled type that
    // failed.
    const char* szName;
    // Sets up the pool with an initial node count and a growth count, in that order, as checkPool
    // shows by reading back iInitCount 3 and iGrowCount 2.
    bool (CVorLanguage::*init)(unsigned, unsigned);
    bool (CVorLanguage::*drop)();
    T* (CVorLanguage::*get)();
    // Takes the caller's pointer by reference; the test expects it to be emptied after the node
    // goes back.
    bool (CVorLanguage::*freeOne)(T*&);
    bool (CVorLanguage::*freeChain)(T*&);
    // The pools stand in different places, some directly in the context and most under
    // ctx.grammar, so each type supplies a function that reaches its own pool.
    stNodePool<T>& (*block)(CVorLanguage&);  // where the pool stands
};

// Last in, first out; a chain comes back in chain order; growth adds exactly
// one chunk of the growth count when the free list runs dry.
template <class T>
void checkPool(const PoolOps<T>& ops)
{
    SCOPED_TRACE(ops.szName);
    CVorLanguage ctx;
    // Three nodes go in the first chunk and two in each added chunk; the counts below all follow
    // from these numbers.
    ASSERT_TRUE((ctx.*ops.init)(3, 2));
    stNodePool<T>& pool = ops.block(ctx);
    EXPECT_EQ(pool.iInitCount, 3u);
    EXPECT_EQ(pool.iGrowCount, 2u);
    // Kept so that a change of pNewest shows that a chunk was added.
    stPoolChunk* pFirstChunk = pool.pNewest;

    T* a = (ctx.*ops.get)();
    T* b = (ctx.*ops.get)();
    T* c = (ctx.*ops.get)();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool.pNewest, pFirstChunk) << "three nodes fit the first chunk";
    // Three gets use up the first chunk exactly, so the free list is empty and nothing has grown
    // yet.
    EXPECT_EQ(pool.pFree, nullptr);

    // The fourth get finds the free list empty and adds one chunk of two nodes. It hands out one
    // of them and leaves the other free, and links the new chunk both ways to the old one.
    T* d = (ctx.*ops.get)();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(pool.pNewest, pFirstChunk);
    EXPECT_EQ(pool.pNewest->pPrev, pFirstChunk);
    EXPECT_EQ(pFirstChunk->pNext, pool.pNewest);
    EXPECT_EQ(chunkCount(pool.pNewest), 2u);

    // freeOne empties b, so its address is saved to compare with the next get.
    T* pKeep = b;
    EXPECT_TRUE((ctx.*ops.freeOne)(b));
    EXPECT_EQ(b, nullptr) << "the caller's pointer is emptied";
    EXPECT_EQ((ctx.*ops.get)(), pKeep) << "last in, first out";

    // Chain a -> c -> d, give it back, take three: chain order.
    CVorLanguage::poolLink(a) = c;
    CVorLanguage::poolLink(c) = d;
    CVorLanguage::poolLink(d) = nullptr;
    // freeChain empties pChain as well, so the three addresses are copied first. The chain runs
    // through poolLink, the link field the pool itself uses.
    T* pChain = a;
    T* pA = a;
    T* pC = c;
    T* pD = d;
    EXPECT_TRUE((ctx.*ops.freeChain)(pChain));
    EXPECT_EQ(pChain, nullptr);
    // The returned chain goes to the head of the free list in chain order. Later gets therefore
    // return a, c and d before any older free node.
    EXPECT_EQ((ctx.*ops.get)(), pA);
    EXPECT_EQ((ctx.*ops.get)(), pC);
    EXPECT_EQ((ctx.*ops.get)(), pD);
    // The node that was free before the chain came back is handed out after it.
    T* pRest = (ctx.*ops.get)();
    // Traced: the growth left one node free, b was taken back at once, and the chain was used up.
    // The node returned now is the one that has been free since the growth.
    EXPECT_TRUE(pRest != pA && pRest != pC && pRest != pD && pRest != pKeep);
    // Every get since the fourth was served from freed nodes, so the pool still has two chunks.
    EXPECT_EQ(pool.pNewest, pFirstChunk->pNext) << "no growth while nodes were free";
    // Dropping releases every chunk, so the pool is left with no chunk at all.
    EXPECT_TRUE((ctx.*ops.drop)());
    EXPECT_EQ(pool.pNewest, nullptr);
}

}  // namespace

// The same checks run on eleven pooled types. Each lambda returns a reference to that type's pool
// so checkPool can inspect its counts and chunks.
TEST(NodePool, EveryPooledTypeReusesLastInFirstOutAndGrowsByChunks)
{
    checkPool(PoolOps<stString>{"string", &CVorLanguage::initStringPool, &CVorLanguage::dropStringPool,
                                &CVorLanguage::getStringNode, &CVorLanguage::freeStringNode,
                                &CVorLanguage::freeStringList,
                     [](CVorLanguage& c) -> auto& { return c.stringPool; }});
    checkPool(PoolOps<stStr>{"str", &CVorLanguage::initStrPool, &CVorLanguage::dropStrPool,
                             &CVorLanguage::getStrNode, &CVorLanguage::freeStrNode,
                             &CVorLanguage::freeStrList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.strPool; }});
    checkPool(PoolOps<stStrLevel>{"str level", &CVorLanguage::initStrLevelPool, &CVorLanguage::dropStrLevelPool,
                                  &CVorLanguage::getStrLevelNode, &CVorLanguage::freeStrLevelNode,
                                  &CVorLanguage::freeStrLevelList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.strLevelPool; }});
    checkPool(PoolOps<stLine>{"line", &CVorLanguage::initLinePool, &CVorLanguage::dropLinePool,
                              &CVorLanguage::getLineNode, &CVorLanguage::freeLineNode,
                              &CVorLanguage::freeLineList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.linePool; }});
    checkPool(PoolOps<stLineLevel>{"line level", &CVorLanguage::initLineLevelPool, &CVorLanguage::dropLineLevelPool,
                                   &CVorLanguage::getLineLevelNode, &CVorLanguage::freeLineLevelNode,
                                   &CVorLanguage::freeLineLevelList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.lineLevelPool; }});
    checkPool(PoolOps<stTree>{"tree", &CVorLanguage::initTreePool, &CVorLanguage::dropTreePool,
                              &CVorLanguage::getTreeNode, &CVorLanguage::freeTreeNode,
                              &CVorLanguage::freeTreeList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.treePool; }});
    checkPool(PoolOps<stTreeCplLevel>{"tree cpl level", &CVorLanguage::initTreeCplLevelPool,
                                      &CVorLanguage::dropTreeCplLevelPool, &CVorLanguage::getTreeCplLevelNode,
                                      &CVorLanguage::freeTreeCplLevelNode, &CVorLanguage::freeTreeCplLevelList,
                                      [](CVorLanguage& c) -> auto& { return c.grammar.treeCplLevelPool; }});
    checkPool(PoolOps<stTreeTranLevel>{"tree tran level", &CVorLanguage::initTreeTranLevelPool,
                                       &CVorLanguage::dropTreeTranLevelPool, &CVorLanguage::getTreeTranLevelNode,
                                       &CVorLanguage::freeTreeTranLevelNode, &CVorLanguage::freeTreeTranLevelList,
                                       [](CVorLanguage& c) -> auto& { return c.grammar.treeTranLevelPool; }});
    checkPool(PoolOps<stPath>{"path", &CVorLanguage::initPathPool, &CVorLanguage::dropPathPool,
                              &CVorLanguage::getPathNode, &CVorLanguage::freePathNode,
                              &CVorLanguage::freePathList,
                     [](CVorLanguage& c) -> auto& { return c.pathPool; }});
    checkPool(PoolOps<stPathHead>{"path head", &CVorLanguage::initPathHeadPool, &CVorLanguage::dropPathHeadPool,
                                  &CVorLanguage::getPathHeadNode, &CVorLanguage::freePathHeadNode,
                                  &CVorLanguage::freePathHeadList,
                     [](CVorLanguage& c) -> auto& { return c.grammar.pathHeadPool; }});
    checkPool(PoolOps<stCompileInfo>{"compile info", &CVorLanguage::initCompileInfoPool,
                                     &CVorLanguage::dropCompileInfoPool, &CVorLanguage::getCompileInfoNode,
                                     &CVorLanguage::freeCompileInfoNode, &CVorLanguage::freeCompileInfoList,
                                     [](CVorLanguage& c) -> auto& { return c.compileInfoPool; }});
}

// With 1000 for both counts, the 1001st get is the first one that must add a chunk.
TEST(NodePool, StringPoolGrowsOnlyAtTheThousandAndFirstNode)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initStringPool(1000, 1000));
    stPoolChunk* pFirst = ctx.stringPool.pNewest;
    for (int i = 0; i < 1000; i++)
        ASSERT_NE(ctx.getStringNode(), nullptr);
    EXPECT_EQ(ctx.stringPool.pNewest, pFirst);
    ASSERT_NE(ctx.getStringNode(), nullptr);
    ASSERT_NE(ctx.stringPool.pNewest, pFirst);
    EXPECT_EQ(ctx.stringPool.pNewest->pPrev, pFirst);
    // 999 nodes of the second chunk are still free.
    unsigned iFree = 0;
    // The free list of the string pool chains through pNext. The new chunk gave up one of its 1000
    // nodes, so 999 are left to count.
    for (stString* p = ctx.stringPool.pFree; p; p = p->pNext)
        iFree++;
    EXPECT_EQ(iFree, 999u);
    ctx.dropStringPool();
}

// A get does not clear the node, so a reused node still carries the fields set before it was
// freed. A caller that needs a blank node must clear it itself.
TEST(NodePool, TakenNodeKeepsItsOldContentsUntilCleared)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initStringPool(4, 4));
    stString* p = ctx.getStringNode();
    p->pText = const_cast<char*>("abc");
    p->iLen = 3;
    p->cType = 'x';
    p->iNum = 7;
    stString* pSame = p;
    ctx.freeStringNode(p);
    stString* q = ctx.getStringNode();
    ASSERT_EQ(q, pSame);
    EXPECT_EQ(q->iLen, 3u);
    EXPECT_EQ(q->cType, 'x');
    EXPECT_EQ(q->iNum, 7u);
    // Zeroing the whole node resets every field, the links included, as the checks that follow
    // show.
    std::memset(static_cast<void*>(q), 0, sizeof(*q));
    EXPECT_EQ(q->pText, nullptr);
    EXPECT_EQ(q->iLen, 0u);
    EXPECT_EQ(q->cType, 0);
    EXPECT_EQ(q->iNum, 0u);
    EXPECT_EQ(q->pLink, nullptr);
    EXPECT_EQ(q->pNext, nullptr);
    ctx.dropStringPool();
}

// Expression and indentation nodes are taken from the string pool and cast to their own types.
// Their own free functions return them to that pool, so the same address is handed out again.
TEST(NodePool, ExpressionAndIndentNodesGoBackToTheStringPool)
{
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initStringPool(8, 8));
    stExprInfo* pExpr = reinterpret_cast<stExprInfo*>(ctx.getStringNode());
    void* pExprAddr = pExpr;
    ctx.freeExprInfoNode(pExpr);
    EXPECT_EQ(pExpr, nullptr);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), pExprAddr);

    stIndent* pIndent = reinterpret_cast<stIndent*>(ctx.getStringNode());
    void* pIndentAddr = pIndent;
    ctx.freeIndentNode(pIndent);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), pIndentAddr);

    // An expression chain is linked through pPrev and comes back whole, in
    // chain order.
    stExprInfo* e1 = reinterpret_cast<stExprInfo*>(ctx.getStringNode());
    stExprInfo* e2 = reinterpret_cast<stExprInfo*>(ctx.getStringNode());
    e1->pPrev = e2;
    e2->pPrev = nullptr;
    void* a1 = e1;
    void* a2 = e2;
    ctx.freeExprInfoList(e1);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), a1);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), a2);

    // Indentation levels chain through pNext.
    stIndent* i1 = reinterpret_cast<stIndent*>(ctx.getStringNode());
    stIndent* i2 = reinterpret_cast<stIndent*>(ctx.getStringNode());
    i1->pNext = i2;
    i2->pNext = nullptr;
    void* b1 = i1;
    void* b2 = i2;
    // freeIndentList follows pNext instead, again coming back in chain order.
    ctx.freeIndentList(i1);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), b1);
    EXPECT_EQ(static_cast<void*>(ctx.getStringNode()), b2);
    ctx.dropStringPool();
}

TEST(NodePool, ReleasingAGrownPoolFreesEveryChunk)
{
    // The sanitizer build reports a chunk freed twice or left behind.
    CVorLanguage ctx;
    ASSERT_TRUE(ctx.initPathPool(2, 2));
    // Traced: two nodes fit the first chunk, and each growth adds two more. Nodes 3, 5 and 7 each
    // need a new chunk, which makes four chunks in all with one node still free.
    for (int i = 0; i < 7; i++)
        ASSERT_NE(ctx.getPathNode(), nullptr);
    EXPECT_EQ(chunkCount(ctx.pathPool.pNewest), 4u);
    // After the drop, neither a chunk nor a free node is left, so the unused node from the last
    // chunk is gone too.
    EXPECT_TRUE(ctx.dropPathPool());
    EXPECT_EQ(ctx.pathPool.pNewest, nullptr);
    EXPECT_EQ(ctx.pathPool.pFree, nullptr);
}
