// Attribute expressions of compile lines: how setkey, addhead and addtail
// record steps in the key and list store, what the reading functions do
// there, and the errors.
#include "expr_eval_support.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// attr runs one expression chain for a step with the given code, and its returned text, lists()
// and keys() are what the cases compare.
class AttrExprTest : public ExprEvalTest {};

// Each case replays its records in order on fresh stores, then checks the joined output and the
// final state of both stores.
TEST_F(AttrExprTest, StepsRecordedInTheStore)
{
    struct Case {
        const char*                                     szWhat;
        // Each pair is an expression chain and the code of the step it runs for, so store entries
        // read <code>.
        std::vector<std::pair<const char*, const char*>> records;  // expressions, code of the step
        // Expected lists as name:[<code> ...], head first; a list that has been emptied still
        // appears, as m:[] shows.
        const char*                                     szLists;
        // Expected keys; a rebinding shows as every entry of the name carrying the latest code, as
        // in k=<c> j=<b> k=<c>.
        const char*                                     szKeys;
        // In these cases only the list parameters of addhead and addtail print, one parm each,
        // nested calls included, while setkey prints nothing.
        std::string                                     sOut;
    };
    // In the case where a record names a key or list by its code, the second setkey binds bar to
    // step y, so getkey(bar) yields y and addtail puts step z into list y.
    const Case cases[] = {
        {"addtail keeps code order",
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}, {"addtail(l)", "c"}},
         "l:[<a> <b> <c>]",
         "",
         parm("l") + parm("l") + parm("l")},
        {"addhead reverses it",
         {{"addhead(l)", "a"}, {"addhead(l)", "b"}, {"addhead(l)", "c"}},
         "l:[<c> <b> <a>]",
         "",
         parm("l") + parm("l") + parm("l")},
        {"addhead and addtail on one list",
         {{"addtail(l)", "a"}, {"addhead(l)", "b"}, {"addtail(l)", "c"}, {"addhead(l)", "d"}},
         "l:[<d> <b> <a> <c>]",
         "",
         parm("l") + parm("l") + parm("l") + parm("l")},
        {"one step into two lists",
         {{"addtail(l1, l2)", "a"}, {"addtail(l1 l2)", "b"}},
         "l1:[<a> <b>] l2:[<a> <b>]",
         "",
         parm("l1") + parm("l2") + parm("l1") + parm("l2")},
        {"list names are compared over their whole length",
         {{"addtail(l)", "a"}, {"addtail(ll)", "b"}, {"addtail(l)", "c"}},
         "l:[<a> <c>] ll:[<b>]",
         "",
         parm("l") + parm("ll") + parm("l")},
        {"the empty name is a list like any other",
         {{"addtail('')", "a"}, {"addtail('')", "b"}, {"addtail(m)", "c"}},
         ":[<a> <b>] m:[<c>]",
         "",
         parm("") + parm("") + parm("m")},
        {"setkey rebinds every key of the name to the later step",
         {{"setkey(k)", "a"}, {"setkey(j)", "b"}, {"setkey(k)", "c"}},
         "",
         "k=<c> j=<b> k=<c>",
         ""},
        {"setkey with two names",
         {{"setkey(k, j)", "a"}},
         "",
         "j=<a> k=<a>",
         ""},
        {"the expressions of a line run in written order",
         {{"setkey(k) addtail(l)", "a"}, {"addtail(m) gethead(m)", "b"}, {"gethead(q) addtail(q)", "c"}},
         "l:[<a>] m:[] q:[<c>]",
         "k=<a>",
         parm("l") + parm("m") + parm("q")},
        {"gethead and gettail take elements off though their value is dropped",
         {{"addtail(l)", "a"}, {"addtail(l)", "b"}, {"addtail(l)", "c"}, {"gethead(l)", "d"}, {"gettail(l)", "e"}},
         "l:[<b>]",
         "",
         parm("l") + parm("l") + parm("l")},
        {"a nested recording function leaves no parameter behind",
         {{"setkey(k, addtail(l))", "a"}},
         "l:[<a>]",
         "k=<a>",
         parm("l")},
        {"a nested recording function without parameters of its own records nothing",
         {{"setkey(addtail(), k)", "a"}},
         "",
         "k=<a>",
         ""},
        {"a record names a key or list by its code",
         {{"addtail(names)", "*foo"}, {"addtail(names)", "bar"}, {"setkey(gethead(names))", "x"},
          {"setkey(gethead(names))", "y"}, {"addtail(getkey(bar))", "z"}},
         "names:[] y:[<z>]",
         "bar=<y> foo=<x>",
         parm("names") + parm("names") + parm("y")},
        {"a name without value names nothing",
         {{"addtail(getkey(none))", "a"}, {"setkey(getkey(none))", "b"}},
         "",
         "",
         parm("")},
        {"leading parts of function names written in quotes are plain names",
         {{"setkey('a', 'get')", "x"}},
         "",
         "get=<x> a=<x>",
         ""},
    };
    for (const Case& c : cases) {
        // The expectations start from empty stores, so state is reset before each case's records
        // run.
        restart();
        std::string sOut;
        for (const auto& r : c.records) {
            bool ok = false;
            // Outputs are joined so that a record printing in the wrong order, or twice, changes
            // the compared string.
            sOut += attr(r.first, r.second, &ok);
            EXPECT_TRUE(ok) << c.szWhat << ": " << r.first;
        }
        EXPECT_EQ(sOut, c.sOut) << c.szWhat;
        EXPECT_EQ(lists(), c.szLists) << c.szWhat;
        EXPECT_EQ(keys(), c.szKeys) << c.szWhat;
    }
}

// Each expression fails at a function not allowed here or at a wrong parameter count; the same 9
// is given to chain and to synErr.
TEST_F(AttrExprTest, Errors)
{
    struct Case {
        const char* szExpr;
        const char* szName;
        const char* szMessage;
        // Output of calls that finished before the failing one, such as parm("l") from the
        // addtail(l) nested inside gethead.
        std::string sBefore;  // printed before the error
    };
    const Case cases[] = {
        {"if(a1, b, c)", "if", "Bad function 'if' here !", ""},
        {"ifnull(x)", "ifnull", "Bad function 'ifnull' here !", ""},
        {"delkey(k)", "delkey", "Bad function 'delkey' here !", ""},
        {"dellist(l)", "dellist", "Bad function 'dellist' here !", ""},
        {"not(x)", "not", "Bad function 'not' here !", ""},
        {"setkey(a(x))", "a", "Bad function 'a' here !", ""},
        {"setkey(k) dellist(l)", "dellist", "Bad function 'dellist' here !", ""},
        {"setkey()", "setkey", "Miss parameter for function 'setkey' !", ""},
        {"addhead()", "addhead", "Miss parameter for function 'addhead' !", ""},
        {"setkey(getkey(), k)", "getkey", "Miss parameter for function 'getkey' !", ""},
        {"gethead(addtail(l))", "gethead", "Miss parameter for function 'gethead' !", parm("l")},
        {"gethead(l, m)", "gethead", "Too many parameters for function 'gethead' !", ""},
        {"gettail(l m)", "gettail", "Too many parameters for function 'gettail' !", ""},
        {"setkey(getkey(a1, b))", "getkey", "Too many parameters for function 'getkey' !", ""},
    };
    for (const Case& c : cases) {
        restart();
        bool ok = true;
        stCompileInfo* p = step("a", chain(c.szExpr, 9));
        capture();
        ok = ctx.runAttrExpr(p);
        // The error message comes after anything already printed, in one captured string.
        EXPECT_EQ(captured(), c.sBefore + synErr(9, c.szName, c.szMessage)) << c.szExpr;
        EXPECT_FALSE(ok) << c.szExpr;
    }
}

// A failing expression of a line stops the line, but what ran before it
// stays recorded.
TEST_F(AttrExprTest, ExpressionsBeforeAFailureStayRecorded)
{
    bool ok = true;
    // eq fails third, so setkey(j) never runs, while setkey(k) and addtail(l) keep their effects.
    attr("setkey(k) addtail(l) eq(x, y) setkey(j)", "a", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(keys(), "k=<a>");
    EXPECT_EQ(lists(), "l:[<a>]");
}

// The line's chain serves every step that matches the line, so running it
// must leave it as read.
TEST_F(AttrExprTest, SameLineRunsAgainForTheNextStep)
{
    // One chain is shared by both steps, as when two steps match the same line.
    stExprInfo* pExpr = chain("setkey(k) addtail(l1, l2)");
    stCompileInfo* pA = step("a", pExpr);
    stCompileInfo* pB = step("b", pExpr);
    capture();
    EXPECT_TRUE(ctx.runAttrExpr(pA));
    EXPECT_TRUE(ctx.runAttrExpr(pB));
    // The second run prints the same parameters again, which it could not do if the first run had
    // used up the chain.
    EXPECT_EQ(captured(), parm("l1") + parm("l2") + parm("l1") + parm("l2"));
    EXPECT_EQ(lists(), "l1:[<a> <b>] l2:[<a> <b>]");
    // Both entries of k show b, the later step, like the rebinding in StepsRecordedInTheStore.
    EXPECT_EQ(keys(), "k=<b> k=<b>");
}

// The steps of a match run in step order; steps without attributes are
// passed over and the first failure ends the walk.
TEST_F(AttrExprTest, StepsOfAMatchRunInOrderUntilTheFirstFailure)
{
    struct Case {
        const char* szFailing;  // expression of the third step
        bool        bOk;
        const char* szLists;
    };
    // With addtail on c every step runs; with dellist, c fails, so the addtail of d is never
    // reached and l keeps only b.
    const Case cases[] = {
        {"addtail(l)", true, "l:[<b> <c> <d>]"},
        {"dellist(l)", false, "l:[<b>]"},
    };
    for (const Case& c : cases) {
        restart();
        // Step a has no chain, so it is passed over without failing.
        stCompileInfo* pA = step("a");
        pA->pNext = step("b", chain("addtail(l)"));
        pA->pNext->pNext = step("c", chain(c.szFailing));
        pA->pNext->pNext->pNext = step("d", chain("addtail(l)"));
        capture();
        EXPECT_EQ(ctx.runAttrExpr4OnePathCplInfo(pA), c.bOk) << c.szFailing;
        // Ends the capture; the printed parameters are not checked here.
        captured();
        EXPECT_EQ(lists(), c.szLists) << c.szFailing;
    }
}

}  // namespace
