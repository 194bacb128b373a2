// Translation results of expressions: the piece lists built for run types
// T and R by reducing the element chain of a LINE match.
#include "match_support.h"

class LineTranResultTest : public MatchTest {
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        grammar("__DEF_FUZZY__ N\n"
                "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n\n"
                "__DEF_EXPR__ __E__\n__ELE__ __ID__\n__ELE__ ZERO >>> 0\n"
                "__OPR__ + 10 <<< x , y >>> plus(x, y)\n__OPR__ * 20\n__OPR__ - 10\n"
                "__BEF__ -\n__AFT__ ++          >>> inc(__LEFT__)\n\n"
                "__DEF_PATH__ __SET__\n1 | SET\n  | __E__\n  | ;\n");
    }

    static std::string pieces(const stString* p)
    {
        std::string s;
        for (; p; p = p->pNext) {
            if (!s.empty())
                s += "|";
            switch (p->cType) {
            case 'L':
            case 'R':
            case '?': s += std::string(1, p->cType) + "[" + pieces(static_cast<stString*>(p->pLink)) + "]"; break;
            case 'O': s += "O[" + text(static_cast<stString*>(p->pLink)->pText, static_cast<stString*>(p->pLink)->iLen) + "]"; break;
            case '(':
            case ')': s += p->cType; break;
            default: s += text(p->pText, p->iLen);
            }
        }
        return s;
    }

    // Matches one SET statement in run type T, reduces its expression and
    // returns the results, newest first, as "number=pieces".
    std::string results(const std::string& sExpr)
    {
        restart();
        code("SET " + sExpr + " ;\n", 'T');
        bool ok = false;
        std::string out = match(&ok);
        if (!ok)
            return out;
        stCompileInfo* pHeader = ctx.pCompileInfoRoot->pNext->pFork->pNext->pNext->pFork;
        for (stCompileInfo* c = pHeader->pNext; c; c = c->pNext)
            ctx.doWithCompileInfo4Line4CT(c, 0);
        std::string s;
        for (const stString* r = ctx.pLineTranList; r; r = r->pNext)
            s += (s.empty() ? "" : " ; ") + std::to_string(r->iNum) + "=" + pieces(static_cast<stString*>(r->pLink));
        return s;
    }
};

TEST_F(LineTranResultTest, PieceLists)
{
    struct Case {
        const char* szExpr;
        const char* szWant;
    } cases[] = {
        {"a", "1=L[a]"},
        {"ZERO", "1=L[ 0]"},
        {"a + b * c", "2= plus(|L[a]|, |R[?[L[b]|O[*]|R[c]]]|) ; 1=L[b]|O[*]|R[c]"},
        {"a - b - c", "2=L[?[L[a]|O[-]|R[b]]]|O[-]|R[c] ; 1=L[a]|O[-]|R[b]"},
        {"a - - b", "2=L[a]|O[-]|R[?[O[-]|R[b]]] ; 1=O[-]|R[b]"},
        {"a ++", "1= inc(|L[a]|)"},
        {"(a * b) - c", "2=L[?[(|L[a]|O[*]|R[b]|)]]|O[-]|R[c] ; 1=(|L[a]|O[*]|R[b]|) ; 0=)"},
        // Parentheses that make no reduction of their own are put around the
        // result of what they hold; a prefix word applies to a closed group.
        {"((a * b))", "1=(|?[(|L[a]|O[*]|R[b]|)]|) ; 0=)"},
        {"(((a)))", "1=(|(|(|?[L[a]]|)|)|)"},
        {"(- a) * b", "2=L[?[(|?[O[-]|R[a]]|)]]|O[*]|R[b] ; 1=(|?[O[-]|R[a]]|)"},
        {"- (a * b)", "2=O[-]|R[?[(|L[a]|O[*]|R[b]|)]] ; 1=(|L[a]|O[*]|R[b]|) ; 0=)"},
        {"- (a) * b", "3=L[?[O[-]|R[?[(|?[L[a]]|)]]]]|O[*]|R[b] ; 2=O[-]|R[?[(|?[L[a]]|)]] ; 1=(|?[L[a]]|)"},
        {"(a * b) ++", "2= inc(|L[?[(|L[a]|O[*]|R[b]|)]]|) ; 1=(|L[a]|O[*]|R[b]|) ; 0=)"},
        {"- (a * b) ++ + c", "4= plus(|L[?[ inc(|L[?[O[-]|R[?[(|L[a]|O[*]|R[b]|)]]]]|)]]|, |R[c]|) ; "
                             "3= inc(|L[?[O[-]|R[?[(|L[a]|O[*]|R[b]|)]]]]|) ; 2=O[-]|R[?[(|L[a]|O[*]|R[b]|)]] ; "
                             "1=(|L[a]|O[*]|R[b]|) ; 0=)"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(results(k.szExpr), k.szWant) << k.szExpr;
}
