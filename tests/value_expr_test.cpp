// Value expressions of translation lines: what getkey, gethead, gettail, if
// and ifnull yield from the store that attribute expressions filled, the '?'
// parameter, and the errors.
#include "expr_eval_support.h"

#include <string>
#include <vector>

namespace {

// Fixture over ExprEvalTest, whose helpers (restart, attr, value, result, chain, step, synErr) all
// work on the shared ctx; every scenario and case below starts with restart().
class ValueExprTest : public ExprEvalTest {};

// An attribute expression run for a step that matched the code.
struct Recorded {
    const char* szExpr;
    // A code with a leading '*', such as *sub, marks a step with a sub-object; gethead hands it
    // back whole as <sub> rather than as the text 'sub'.
    const char* szCode;
};

// A value expression evaluated on a step that matched the code, and its
// result: - no value, 'text', <code of the record>.
struct Evaluated {
    const char* szExpr;
    const char* szCode;
    const char* szWant;
};

struct Scenario {
    const char*            szWhat;
    // Copied into ctx.grammar.cCaseSensitive before any record runs; the last scenario, the only
    // one with 0, expects getkey('?') on code Name to find key name.
    char                   cCaseSensitive;
    // All records run before any evaluation, and evals run in order, so each gethead or gettail
    // sees the list as the evals before it left it.
    std::vector<Recorded>  records;
    std::vector<Evaluated> evals;
};

TEST_F(ValueExprTest, ValuesFromTheStore)
{
    // Calls run from right to left, traced: with list a, b, the right gethead(l) takes 'a' and the
    // left one takes 'b', so ifnull yields 'b' and the list is then empty.
    const Scenario scenarios[] = {
        {"gethead takes from the front until the list is empty",
         1,
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}},
         {{"gethead(l)", "x", "'a'"}, {"gethead(l)", "x", "'b'"}, {"gethead(l)", "x", "-"}}},
        {"gettail takes from the end",
         1,
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}, {"addtail(l)", "c"}},
         {{"gettail(l)", "x", "'c'"}, {"gettail(l)", "x", "'b'"}, {"gettail(l)", "x", "'a'"}, {"gettail(l)", "x", "-"}}},
        {"gettail and gethead on one list",
         1,
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}, {"addtail(l)", "c"}},
         {{"gettail(l)", "x", "'c'"}, {"gethead(l)", "x", "'a'"}, {"gettail(l)", "x", "'b'"}, {"gethead(l)", "x", "-"}}},
        {"gettail on one element empties the list",
         1,
         {{"addtail(l)", "a"}},
         {{"gettail(l)", "x", "'a'"}, {"gethead(l)", "x", "-"}, {"gettail(l)", "x", "-"}}},
        {"a list never filled, and names of another length",
         1,
         {{"addtail(lst)", "a"}},
         {{"gethead(m)", "x", "-"}, {"gettail(ls)", "x", "-"}, {"gethead(lsts)", "x", "-"}, {"gethead(lst)", "x", "'a'"}}},
        {"a step with a sub-object is handed on whole, a plain one as its code",
         1,
         {{"addtail(l)", "*sub"}, {"addtail(l)", "plain"}},
         {{"gethead(l)", "x", "<sub>"}, {"gethead(l)", "x", "'plain'"}}},
        {"getkey gives the record of the later setkey and leaves the store alone",
         1,
         {{"setkey(k)", "a"}, {"setkey(k)", "b"}},
         {{"getkey(k)", "x", "<b>"}, {"getkey(k)", "x", "<b>"}, {"getkey(kk)", "x", "-"}, {"getkey('')", "x", "-"}}},
        {"if chooses by the length of its first parameter",
         1,
         {{"setkey(k)", "a"}},
         {{"if('', 'x', 'y')", "c", "'y'"},
          {"if('0', 'x', 'y')", "c", "'x'"},
          {"if(getkey(k), 'x', 'y')", "c", "'x'"},
          {"if(getkey(j), 'x', 'y')", "c", "'y'"},
          {"if(getkey(k), getkey(k), 'y')", "c", "<a>"},
          {"if('c', getkey(j), 'y')", "c", "-"}}},
        {"ifnull takes the first parameter with a value",
         1,
         {{"setkey(x)", "a"}, {"setkey(y)", "b"}},
         {{"ifnull(getkey(x), getkey(y), 'z')", "c", "<a>"},
          {"ifnull(getkey(w), getkey(y), 'z')", "c", "<b>"},
          {"ifnull(getkey(v), getkey(w), 'z')", "c", "'z'"},
          {"ifnull(getkey(w))", "c", "-"},
          {"ifnull('', 'z')", "c", "''"},
          {"ifnull(getkey(w), '?')", "m", "'m'"}}},
        {"calls run from right to left",
         1,
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}},
         {{"ifnull(gethead(l), gethead(l))", "c", "'b'"}, {"gethead(l)", "c", "-"}}},
        {"a written ? stands for the matched code",
         1,
         {{"addtail(l)", "a"}},
         {{"gethead('?')", "m", "-"},
          {"gethead('?')", "l", "'a'"},
          {"if('?', 'x', 'y')", "", "'y'"},
          {"if('c', '?', 'y')", "m", "'m'"},
          {"ifnull('?')", "abc", "'abc'"}}},
        {"a value that is the text ? is not the matched code",
         1,
         {{"addtail(l)", "?"}},
         {{"ifnull(gethead(l))", "m", "'?'"}}},
        {"a record names a list or key by its code",
         1,
         {{"setkey(k)", "lst"}, {"addtail(lst)", "a"}, {"setkey(ref)", "k"}},
         {{"getkey(getkey(ref))", "c", "<lst>"},
          {"gethead(getkey(k))", "c", "'a'"},
          {"gethead(getkey(none))", "c", "-"}}},
        {"getkey of ? compares with case sensitivity on exactly",
         1,
         {{"setkey(name)", "a"}},
         {{"getkey('?')", "name", "<a>"}, {"getkey('?')", "NAME", "-"}}},
        {"getkey of ? lets a small letter of the key match a capital of the code",
         0,
         {{"setkey(name)", "a"}, {"setkey(NAME)", "b"}},
         {{"getkey('?')", "NAME", "<b>"},
          {"getkey('?')", "Name", "<a>"},
          {"getkey('?')", "name", "<a>"},
          {"getkey('?')", "nam", "-"},
          {"getkey(NAMe)", "c", "-"}}},
    };
    for (const Scenario& sc : scenarios) {
        // restart() comes first so that each scenario begins from a fresh ctx before its own
        // records fill the store.
        restart();
        ctx.grammar.cCaseSensitive = sc.cCaseSensitive;
        for (const Recorded& r : sc.records) {
            bool ok = false;
            // ASSERT rather than EXPECT ends the test at the first failed record, before any
            // evaluation reads a half-filled store.
            attr(r.szExpr, r.szCode, &ok);
            ASSERT_TRUE(ok) << sc.szWhat << ": " << r.szExpr;
        }
        for (const Evaluated& e : sc.evals) {
            bool ok = false;
            // value returns error text, so an empty string means no error; ok starts false here,
            // so EXPECT_TRUE shows that value set it.
            EXPECT_EQ(value(e.szExpr, e.szCode, &ok), "") << sc.szWhat << ": " << e.szExpr;
            EXPECT_TRUE(ok) << sc.szWhat << ": " << e.szExpr;
            // result() is compared in the szWant notation, so "-", 'a' and <a> tell apart no
            // value, a text and a record.
            EXPECT_EQ(result(), e.szWant) << sc.szWhat << ": " << e.szExpr << " on " << e.szCode;
        }
    }
}

TEST_F(ValueExprTest, Errors)
{
    // szName is the function the message blames; in nested calls such as ifnull(getkey(), 'z') it
    // is the inner one.
    struct Case {
        const char* szExpr;
        const char* szName;
        const char* szMessage;
    };
    // A bare if() expects the plain missing-parameter message, but inside ifnull it expects a
    // count: "Miss 3 parameters". if(x) lacks 2 and if(x, y) lacks 1.
    const Case cases[] = {
        {"getkey()", "getkey", "Miss parameter for function 'getkey' !"},
        {"gettail()", "gettail", "Miss parameter for function 'gettail' !"},
        {"ifnull()", "ifnull", "Miss parameter for function 'ifnull' !"},
        {"if()", "if", "Miss parameter for function 'if' !"},
        {"ifnull(getkey(), 'z')", "getkey", "Miss parameter for function 'getkey' !"},
        {"ifnull(ifnull(), 'z')", "ifnull", "Miss parameter for function 'ifnull' !"},
        {"getkey(x, y)", "getkey", "Too many parameters for function 'getkey' !"},
        {"gethead(x y)", "gethead", "Too many parameters for function 'gethead' !"},
        {"ifnull(gettail(x, y))", "gettail", "Too many parameters for function 'gettail' !"},
        {"ifnull(if(), 'z')", "if", "Miss 3 parameters for function 'if' !"},
        {"if(x)", "if", "Miss 2 parameters for function 'if' !"},
        {"if(x, y)", "if", "Miss 1 parameters for function 'if' !"},
        {"if(w, x, y, z)", "if", "Too many parameters for function 'if' !"},
        {"setkey(x)", "setkey", "Bad function 'setkey' here !"},
        {"addtail(x)", "addtail", "Bad function 'addtail' here !"},
        {"delkey(x)", "delkey", "Bad function 'delkey' here !"},
        {"eq(x, y)", "eq", "Bad function 'eq' here !"},
        {"get(x)", "get", "Bad function 'get' here !"},
        {"ifnull(x, gethe(y))", "gethe", "Bad function 'gethe' here !"},
    };
    for (const Case& c : cases) {
        restart();
        // ok starts true, so the EXPECT_FALSE below shows that value cleared it on error.
        bool ok = true;
        // The same 12 goes to both value and synErr, so the expected error text is built from the
        // number the call received.
        EXPECT_EQ(value(c.szExpr, "code", &ok, 12), synErr(12, c.szName, c.szMessage)) << c.szExpr;
        EXPECT_FALSE(ok) << c.szExpr;
    }
}

// The line's expression serves every step it is bound to: evaluating it
// leaves it as read and gives the nodes of its copy back.
TEST_F(ValueExprTest, ParsedExpressionIsLeftAsRead)
{
    // Walks back from pHead->pPrev and prepends each node, so the string lists the nodes after the
    // head in reverse pPrev order as type, text, depth.
    auto items = [](const stExprInfo* pHead) {
        std::string s;
        for (const stExprInfo* p = pHead->pPrev; p; p = p->pPrev)
            s = std::string(1, p->cType) + std::string(p->pText, p->iLen) + std::to_string(p->iDepth) + " " + s;
        return s;
    };
    // Counts stringPool's free list. An equal count after evaluation shows that every node taken
    // for the working copy went back.
    auto freeNodes = [this]() {
        unsigned n = 0;
        for (stString* p = ctx.stringPool.pFree; p; p = p->pNext)
            n++;
        return n;
    };
    attr("setkey(k)", "a");
    // Right to left, '?' gives 'c', gethead(l) finds no list, and getkey(k) gives <a>; ifnull
    // keeps the first with a value, <a>.
    stExprInfo* pExpr = chain("ifnull(getkey(k), gethead(l), '?')");
    std::string sBefore = items(pExpr);
    stCompileInfo* pStep = step("c");
    // Taken after chain and step have run, so only nodes taken by the evaluation itself change the
    // count.
    unsigned iFree = freeNodes();
    // A second pass would differ in result, items or free count if the first had changed pExpr or
    // kept nodes.
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(ctx.runValueExpr(pExpr, pStep));
        EXPECT_EQ(result(), "<a>");
        EXPECT_EQ(items(pExpr), sBefore);
        EXPECT_EQ(freeNodes(), iFree);
    }
}

}  // namespace
