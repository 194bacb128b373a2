// The expression reader: the shape of the chain it builds, the separators it
// accepts and the diagnostics it gives.
#include "test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class ExprTest : public VorlTest {
protected:
    // Reads the function name at the start of the text the way the tree
    // readers do, then the expression; stores what was printed.
    stExprInfo* parse(const std::string& s, std::string& sOut, unsigned iLine = 7)
    {
        setText(s);
        ctx.iLineNo = iLine;
        capture();
        stExprInfo* pHead = nullptr;
        if (ctx.getCmpStr())
            pHead = ctx.createOneExprInfo();
        sOut = captured();
        return pHead;
    }

    // The items of one expression in text order as "F:name:depth" words,
    // checking on the way that the pNext and pPrev links agree.
    static std::string items(stExprInfo* pHead)
    {
        std::vector<stExprInfo*> nodes;
        for (stExprInfo* p = pHead->pPrev; p; p = p->pPrev)
            nodes.insert(nodes.begin(), p);
        std::string s;
        for (size_t i = 0; i < nodes.size(); i++) {
            stExprInfo* pWant = i + 1 < nodes.size() ? nodes[i + 1] : pHead;
            EXPECT_EQ(nodes[i]->pNext, pWant) << "item " << i;
            if (!s.empty())
                s += ' ';
            s += std::string(1, nodes[i]->cType) + ":" + str(nodes[i]->pText, nodes[i]->iLen) + ":" +
                 std::to_string(nodes[i]->iDepth);
        }
        return s;
    }
};

TEST_F(ExprTest, ExampleChainHasHeadThenItemsInTextOrder)
{
    std::string sOut;
    stExprInfo* pHead = parse("ifnull(getkey(key1), \"none\") rest", sOut, 12);
    ASSERT_NE(pHead, nullptr) << sOut;
    EXPECT_EQ(sOut, "");
    EXPECT_EQ(pHead->cType, 0);
    EXPECT_EQ(pHead->pText, text.data());
    EXPECT_EQ(pHead->iLen, 28u);
    EXPECT_EQ(pHead->iDepth, 12u);
    EXPECT_EQ(pHead->pNext, nullptr);
    EXPECT_EQ(items(pHead), "F:ifnull:1 F:getkey:2 P:key1:2 P:none:1");
    EXPECT_EQ(ctx.pCur, text.data() + 28);
}

TEST_F(ExprTest, AcceptedForms)
{
    struct Case {
        const char* szText;
        const char* szItems;
        unsigned    iLen;
    };
    const Case cases[] = {
        {"getkey(x)", "F:getkey:1 P:x:1", 9},
        {"getkey()", "F:getkey:1", 8},
        {"gethead(lst,'a b, c')", "F:gethead:1 P:lst:1 P:a b, c:1", 21},
        {"gethead(lst 'x')", "F:gethead:1 P:lst:1 P:x:1", 16},
        {"getkey(,x)", "F:getkey:1 P:x:1", 10},
        {"getkey(\"x\")", "F:getkey:1 P:x:1", 11},
        {"getkey(`x`)", "F:getkey:1 P:x:1", 11},
        {"getkey(^x^)", "F:getkey:1 P:x:1", 11},
        {"getkey('e')", "F:getkey:1 P:e:1", 11},
        {"getkey(x,   b)", "F:getkey:1 P:x:1 P:b:1", 14},
        {"if(a1,b,c)", "F:if:1 P:a1:1 P:b:1 P:c:1", 10},
        {"ifnull(getkey(x),gethead(b, c), y)", "F:ifnull:1 F:getkey:2 P:x:2 F:gethead:2 P:b:2 P:c:2 P:y:1", 34},
        {"and(or(not(x)))", "F:and:1 F:or:2 F:not:3 P:x:3", 15},
        {"getkey(getkeys)", "F:getkey:1 P:getkeys:1", 15},
        {"set(ge(x))", "F:set:1 F:ge:2 P:x:2", 10},
        {"getkey('')", "F:getkey:1 P::1", 10},
    };
    for (const Case& c : cases) {
        std::string sOut;
        stExprInfo* pHead = parse(c.szText, sOut);
        ASSERT_NE(pHead, nullptr) << c.szText << "\n" << sOut;
        EXPECT_EQ(sOut, "") << c.szText;
        EXPECT_EQ(items(pHead), c.szItems) << c.szText;
        EXPECT_EQ(pHead->iLen, c.iLen) << c.szText;
        EXPECT_EQ(ctx.pCur, text.data() + c.iLen) << c.szText;
    }
}

TEST_F(ExprTest, RefusedForms)
{
    struct Case {
        const char* szText;
        const char* szExcerpt;
        const char* szMessage;
    };
    const Case cases[] = {
        {"gethead(lst , x)", "gethead(lst ,", "Syntax error !"},
        {"gethead(lst,,x)", "gethead(lst,,", "Syntax error !"},
        {"getkey(x )", "getkey(x )", "Syntax error !"},
        {"getkey( )", "getkey( )", "Syntax error !"},
        {"getkey(x,)", "getkey(x,)", "Syntax error !"},
        {"getkey(x,\tb)", "getkey(x,\t", "Syntax error !"},
        {"getkey(x\tb)", "getkey(x\t", "Syntax error !"},
        {"getkey(?)", "getkey(?", "Syntax error !"},
        {"getkey(x+b)", "getkey(x+", "Syntax error !"},
        {"getkey(x\n)", "getkey(x\n", "Syntax error !"},
        {"getkey(x", "getkey(x", "Syntax error !"},
        {"getkey(e)", "getkey(e", "Miss '(' here !"},
        {"getkey(x, no)", "getkey(x, no", "Miss '(' here !"},
        {"getkey(getkey x)", "getkey(getkey", "Miss '(' here !"},
        {"getkey (x)", "getkey", "Miss '(' here !"},
        {"getkey", "getkey", "Miss '(' here !"},
    };
    for (const Case& c : cases) {
        std::string sOut;
        EXPECT_EQ(parse(c.szText, sOut, 3), nullptr) << c.szText;
        EXPECT_EQ(sOut, synErr(3, c.szExcerpt, c.szMessage)) << c.szText;
    }
}

TEST_F(ExprTest, NameOverTokenLimitIsTooLong)
{
    std::string sOut;
    std::string sName(1025, 'k');
    EXPECT_EQ(parse("getkey(" + sName + ")", sOut, 2), nullptr);
    EXPECT_EQ(sOut, synErr(2, std::string(109, 'k') + ")", "The string is too long."));
}

// A quote left open runs to the line end, which closes it and is counted as a
// line; reading goes on on the next line.
TEST_F(ExprTest, OpenQuoteEndsAtLineEnd)
{
    std::string sOut;
    stExprInfo* pHead = parse("getkey('ab\ncd)", sOut, 4);
    ASSERT_NE(pHead, nullptr) << sOut;
    EXPECT_EQ(items(pHead), "F:getkey:1 P:ab:1 P:cd:1");
    EXPECT_EQ(ctx.iLineNo, 5u);
    EXPECT_EQ(ctx.pLineStart, text.data() + 11);
    EXPECT_EQ(pHead->iDepth, 4u);

    EXPECT_EQ(parse("getkey('ab", sOut, 4), nullptr);
    EXPECT_EQ(sOut, synErr(4, "getkey('ab", "Syntax error !"));
}

// Several expressions of one line hang together so that one walk along pPrev
// from the first head meets all of them.
TEST_F(ExprTest, ExpressionsOfOneLineFormOneChain)
{
    std::string sOut;
    stExprInfo* pFirst = nullptr;
    stExprInfo* pEnd = nullptr;
    const char* texts[] = {"setkey(k, b)", "addtail(l, c)", "delkey(k)"};
    std::vector<stExprInfo*> heads;
    for (const char* sz : texts) {
        stExprInfo* pHead = parse(sz, sOut);
        ASSERT_NE(pHead, nullptr) << sOut;
        heads.push_back(pHead);
        ctx.appendExprChain(pFirst, pHead, pEnd);
    }
    ASSERT_EQ(pFirst, heads[0]);
    std::vector<stExprInfo*> walk;
    for (stExprInfo* p = pFirst; p; p = p->pPrev)
        walk.push_back(p);
    ASSERT_EQ(walk.size(), 11u);
    const char* types = "\0PPF\0PPF\0PF";
    for (size_t i = 0; i < walk.size(); i++)
        EXPECT_EQ(walk[i]->cType, types[i]) << i;
    EXPECT_EQ(walk[4], heads[1]);
    EXPECT_EQ(walk[8], heads[2]);
    // A further head leads on to the first item of the expression above it.
    EXPECT_EQ(heads[1]->pNext, walk[3]);
    EXPECT_EQ(heads[2]->pNext, walk[7]);
    EXPECT_EQ(heads[0]->pNext, nullptr);

    // Giving the first head back returns every node of the line to the pool.
    stString* pFreeBefore = ctx.stringPool.pFree;
    ctx.freeExprInfoList(pFirst);
    stString* p = ctx.stringPool.pFree;
    for (size_t i = 0; i < walk.size(); i++, p = p->pNext)
        EXPECT_EQ(reinterpret_cast<stExprInfo*>(p), walk[i]) << i;
    EXPECT_EQ(p, pFreeBefore);
}

}  // namespace
