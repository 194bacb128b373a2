// Shared fixture of the expression evaluator tests: expression chains read
// from text as the tree readers read them, steps that matched a given code
// text, and the key and list store and the value results rendered as text.
#ifndef VORL_EXPR_EVAL_SUPPORT_H
#define VORL_EXPR_EVAL_SUPPORT_H

#include "grammar_support.h"

#include <string>

// Syntax and code texts are kept alive for the whole test (keep): the store
// keeps pointers into both, as it does into the loaded files.
class ExprEvalTest : public GrammarTest {
protected:

    // The expressions of one line, separated by blanks, as one chain; every
    // head carries syntax line iLine.
    stExprInfo* chain(const std::string& s, unsigned iLine = 7)
    {
        ctx.pCur = ctx.pLineStart = keep(s);
        ctx.iLineNo = iLine;
        stExprInfo* pFirst = nullptr;
        stExprInfo* pEnd = nullptr;
        capture();
        while (*ctx.pCur && ctx.getCmpStr()) {
            stExprInfo* pHead = ctx.createOneExprInfo();
            if (!pHead)
                break;
            ctx.appendExprChain(pFirst, pHead, pEnd);
            while (*ctx.pCur == ' ')
                ctx.pCur++;
        }
        std::string sOut = captured();
        EXPECT_EQ(sOut, "") << s;
        EXPECT_NE(pFirst, nullptr) << s;
        return pFirst;
    }

    // A step that matched sCode; a leading '*' gives it a sub-object (the
    // '*' is not part of the code).
    stCompileInfo* step(const std::string& sCode, stExprInfo* pExpr = nullptr)
    {
        bool bFork = !sCode.empty() && sCode[0] == '*';
        std::string sText = bFork ? sCode.substr(1) : sCode;
        stCompileInfo* p = ctx.newClearedCompileInfo();
        p->cType = 'P';
        p->pText = keep(sText);
        p->iTextLen = static_cast<uint32_t>(sText.size());
        p->pExpr = pExpr;
        if (bFork)
            p->pFork = ctx.newClearedCompileInfo();
        return p;
    }

    // Runs the attribute expressions sExpr for a new step that matched sCode;
    // returns what was printed.
    std::string attr(const std::string& sExpr, const std::string& sCode, bool* pOk = nullptr)
    {
        stCompileInfo* p = step(sCode, chain(sExpr));
        capture();
        bool ok = ctx.runAttrExpr(p);
        if (pOk)
            *pOk = ok;
        return captured();
    }

    // Evaluates the value expression sExpr on a step that matched sCode;
    // returns what was printed.
    std::string value(const std::string& sExpr, const std::string& sCode = "code", bool* pOk = nullptr,
                      unsigned iLine = 7)
    {
        stExprInfo* pExpr = chain(sExpr, iLine);
        stCompileInfo* p = step(sCode);
        capture();
        bool ok = ctx.runValueExpr(pExpr, p);
        if (pOk)
            *pOk = ok;
        return captured();
    }

    // A record as <its code>, to tell it from a text 'like this'.
    static std::string record(const stCompileInfo* p) { return "<" + std::string(p->pText, p->iTextLen) + ">"; }

    // The result of the last value expression: - for no value, 'text' or
    // <code of the record>.
    std::string result()
    {
        if (ctx.cExprResult == 'P')
            return ctx.pExprRecord ? record(ctx.pExprRecord) : "<null>";
        if (!ctx.pExprText)
            return "-";
        return "'" + std::string(ctx.pExprText, ctx.iExprTextLen) + "'";
    }

    // The lists of the store as "name:[a b]" words, in store order, checking
    // on the way the shape the store keeps: a nameless empty record last,
    // and the first element pointing to the last.
    std::string lists()
    {
        std::string s;
        stString* pList = ctx.pStore->pNext;
        for (; pList && pList->pNext; pList = pList->pNext) {
            std::string sItems;
            stString* pFirst = static_cast<stString*>(pList->pLink);
            stString* pLast = pFirst;
            for (stString* e = pFirst; e; e = e->pNext) {
                sItems += (e == pFirst ? "" : " ") + record(static_cast<stCompileInfo*>(e->pLink));
                pLast = e;
            }
            if (pFirst) {
                EXPECT_EQ(reinterpret_cast<stString*>(pFirst->pText), pLast) << "list " << s;
            }
            s += (s.empty() ? "" : " ") + std::string(pList->pText, pList->iLen) + ":[" + sItems + "]";
        }
        EXPECT_NE(pList, nullptr);
        if (pList) {
            EXPECT_EQ(pList->iLen, 0u);
            EXPECT_EQ(pList->pLink, nullptr);
        }
        return s;
    }

    // The keys of the store, newest first, as "name=<code>" words.
    std::string keys()
    {
        std::string s;
        for (stString* k = static_cast<stString*>(ctx.pStore->pLink); k; k = k->pNext)
            s += (s.empty() ? "" : " ") + std::string(k->pText, k->iLen) + "=" +
                 record(static_cast<stCompileInfo*>(k->pLink));
        return s;
    }

    // The list-name line addhead and addtail print for each list.
    static std::string parm(const std::string& sName) { return "     Parm111 : " + sName + "\n"; }
};

#endif
