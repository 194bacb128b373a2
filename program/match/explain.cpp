// vorl --explain LINE[:COLUMN]: the report of what the driver tried at one
// place of the code. The run matches as it always does; the report follows
// the top-level turn at the place, candidate after candidate, and the
// matcher's steps note how far each got. Everything else the run would
// print or write is left out.
#include "vorl_run.h"

#include <cstring>

namespace {

// At most this much code is shown at a place.
const unsigned EXCERPT_MAX = 40;

}  // namespace

bool CVorRun::setExplainPlace(uint32_t iLine, uint32_t iColumn)
{
    iExplainLine = iLine;
    iExplainColumn = iColumn;
    cExplain = iLine ? 'W' : 0;
    return true;
}

// The place in the normalised text: the column counts bytes from 1; without
// one it is the first character of the line that is no blank or tab.
bool CVorRun::findExplainPlace()
{
    const char* p = szCodeText;
    uint32_t iLine = 1;
    while (iLine < iExplainLine && *p) {
        const char* pLf = std::strchr(p, '\n');
        if (!pLf)
            break;
        p = pLf + 1;
        iLine++;
    }
    if (iLine < iExplainLine || !*p) {
        std::fprintf(pExplainOut, "The line %u is not in the code (%u lines) !\n", iExplainLine, iLine - (*p ? 0 : 1));
        cExplain = 'D';
        return false;
    }
    const char* pEnd = std::strchr(p, '\n');
    if (iExplainColumn == 0) {
        while (p < pEnd && isSpaceTabChar(*p))
            p++;
    } else if (iExplainColumn - 1 > static_cast<uint32_t>(pEnd - p)) {
        std::fprintf(pExplainOut, "The line %u has no column %u !\n", iExplainLine, iExplainColumn);
        cExplain = 'D';
        return false;
    } else {
        p += iExplainColumn - 1;
    }
    pExplainAt = p;
    return true;
}

uint32_t CVorRun::columnOf(const char* p) const
{
    const char* pLine = p;
    while (pLine > szCodeText && pLine[-1] != '\n')
        pLine--;
    return static_cast<uint32_t>(p - pLine) + 1;
}

// The code from p to the end of its line, at most EXCERPT_MAX bytes.
bool CVorRun::printExplainCode(const char* p)
{
    const char* pEnd = p;
    while (*pEnd && *pEnd != '\n' && pEnd - p < static_cast<long>(EXCERPT_MAX))
        pEnd++;
    std::fprintf(pExplainOut, "\"%.*s\"", static_cast<int>(pEnd - p), p);
    return true;
}

// A step as the syntax file writes it: its other name, path character and
// content.
bool CVorRun::printExplainStep(const stPath* pNode)
{
    const stTreeCplLevel* pLevel = pNode->pCplLevel;
    std::fprintf(pExplainOut, "\"");
    if (pLevel->pOtherName)
        std::fprintf(pExplainOut, ":%.*s ", static_cast<int>(pLevel->iOtherNameLen), pLevel->pOtherName);
    std::fprintf(pExplainOut, "%c %.*s\"", pLevel->cPathChar, static_cast<int>(pLevel->iContentLen),
                 pLevel->pContent);
    return true;
}

bool CVorRun::explainTurn(const char* pTurn)
{
    if (pTurn < pExplainAt)
        return true;
    if (pTurn > pExplainAt)
        return explainNotReached();
    std::fprintf(pExplainOut, "### Explain : line %u, column %u : ", iLineNo, columnOf(pTurn));
    printExplainCode(pTurn);
    std::fprintf(pExplainOut, "\n");
    cExplain = 'A';
    iExplainCandidate = 0;
    return true;
}

// Why the driver never stood at the place: a comment or a match took it in.
bool CVorRun::explainNotReached()
{
    uint32_t iColumn = columnOf(pExplainAt);
    std::fprintf(pExplainOut, "### Explain : line %u, column %u : ", iExplainLine, iColumn);
    if (pExplainComment) {
        std::fprintf(pExplainOut,
                     "the place is inside a comment (from line %u, column %u); comments are stepped over, "
                     "no match begins inside one\n",
                     iExplainCommentLine, columnOf(pExplainComment));
    } else if (pExplainMatchStart && pExplainMatchStart < pExplainAt) {
        std::fprintf(pExplainOut, "the place is inside the match of %.*s (lines %u ~ %u), which begins at line %u, column %u\n",
                     static_cast<int>(iExplainMatchNameLen), pExplainMatchName, iExplainMatchFirst,
                     iExplainMatchLast, iExplainMatchFirst, columnOf(pExplainMatchStart));
    } else {
        std::fprintf(pExplainOut, "matching stopped before the place\n");
    }
    cExplain = 'D';
    return true;
}

// A candidate: its tree, priority and first step; when it was not tried,
// why.
bool CVorRun::explainCandidate(const stPathHead* pHead, const char* szNotTried)
{
    const stTree* pTree = pHead->pTree;
    std::fprintf(pExplainOut, "candidate %u : %.*s, priority %u, path %u, first step ", ++iExplainCandidate,
                 static_cast<int>(pTree->iNameLen), pTree->pName, pTree->iPriority, pHead->iPathNo);
    printExplainStep(pHead->pCplPath);
    std::fprintf(pExplainOut, "\n");
    if (szNotTried) {
        std::fprintf(pExplainOut, "  not tried : %s\n", szNotTried);
        return true;
    }
    explainMatched = stExplainStep();
    explainFailed = stExplainStep();
    iExplainSkipped = 0;
    pExplainTree = pExplainTop = pTree;
    return true;
}

bool CVorRun::explainSubPath(const stPathHead* pHead, const stAttemptMark& turn)
{
    const stTree* pTree = pHead->pTree;
    std::fprintf(pExplainOut, "  sub-path %.*s : column %u matched at line %u, column %u ",
                 static_cast<int>(pTree->iNameLen), pTree->pName, pHead->iPathNo, turn.scan.iLineNo,
                 columnOf(turn.scan.pCur));
    printExplainCode(turn.scan.pCur);
    std::fprintf(pExplainOut, ", up to line %u, column %u\n", iLineNo, columnOf(pCur));
    return true;
}

bool CVorRun::printExplainNote(const char* szLabel, const stExplainStep& s)
{
    std::fprintf(pExplainOut, "  %s : step ", szLabel);
    printExplainStep(s.pNode);
    std::fprintf(pExplainOut, " of %.*s at line %u, column %u ", static_cast<int>(s.pTree->iNameLen),
                 s.pTree->pName, s.iLine, columnOf(s.pAt));
    printExplainCode(s.pAt);
    if (s.szWhy)
        std::fprintf(pExplainOut, " : %s", s.szWhy);
    std::fprintf(pExplainOut, "\n");
    return true;
}

bool CVorRun::explainCandidateEnd(bool bWon, uint32_t iFirstLine, bool bConsumed)
{
    pExplainTree = pExplainTop = nullptr;
    for (unsigned i = 0; i < iExplainSkipped && i < EXPLAIN_SKIPS_MAX; i++) {
        std::fprintf(pExplainOut, "  skipped (CAN_SKIP) : step ");
        printExplainStep(aExplainSkipped[i]);
        std::fprintf(pExplainOut, "\n");
    }
    if (bWon && bConsumed) {
        std::fprintf(pExplainOut, "  won : lines %u ~ %u\n", iFirstLine, lastLineOfMatch(iFirstLine));
        return true;
    }
    if (bWon) {
        std::fprintf(pExplainOut, "  matched no code : a top-level match must take in code\n");
        return true;
    }
    if (explainMatched.pNode)
        printExplainNote("last step matched", explainMatched);
    else
        std::fprintf(pExplainOut, "  last step matched : none\n");
    if (explainFailed.pNode)
        printExplainNote("failed", explainFailed);
    return true;
}

// The turn ended without a winner: what the run does next, so that the
// report never says matching stops where the run goes on.
bool CVorRun::explainNoWinner(bool bMayStart, char cFate)
{
    if (!bMayStart)
        std::fprintf(pExplainOut, "no top-level tree can begin with this character\n");
    const char* szFate = "matching stops here with a compile error";
    if (cFate == 'P')
        szFate = "the character is passed over as pass code";
    else if (cFate == 'C')
        szFate = "the comment is stepped over, and matching goes on after it";
    else if (cFate == 'B')
        szFate = *pCur == '\n' ? "the line end is stepped over, and matching goes on after it"
                               : "the blank is stepped over, and matching goes on after it";
    std::fprintf(pExplainOut, "no candidate matched : %s\n", szFate);
    cExplain = 'D';
    return true;
}

// A step's end, matched (pAt where it began) or failed (pAt where it was
// tried). The step matched that ended farthest and the step that failed
// farthest are kept; a failure at the same place as an earlier one keeps
// the earlier, which lies deeper in the sub-trees.
bool CVorRun::noteExplainStep(const stPath* pNode, const char* pAt, uint32_t iLine, bool bMatched,
                              const char* szWhy)
{
    if (cExplain != 'A' || !pExplainTree)
        return true;
    stExplainStep& s = bMatched ? explainMatched : explainFailed;
    const char* pReach = bMatched ? pCur : pAt;
    if (s.pNode && (bMatched ? pReach < s.pReach : pReach <= s.pReach))
        return true;
    s = stExplainStep{pNode, pExplainTree, pAt, pReach, iLine, szWhy};
    return true;
}

bool CVorRun::noteExplainSkip(const stPath* pNode)
{
    if (cExplain != 'A' || pExplainTree != pExplainTop)
        return true;
    if (iExplainSkipped < EXPLAIN_SKIPS_MAX)
        aExplainSkipped[iExplainSkipped] = pNode;
    iExplainSkipped++;
    return true;
}

// Why a step of this kind did not match at the cursor.
const char* CVorRun::explainWhy(const stPath* pNode) const
{
    const stTreeCplLevel* pLevel = pNode->pCplLevel;
    switch (pLevel->cContentKind) {
    case VORL_KIND_WORD: return "constant differs";
    case VORL_KIND_STR: return strWhy(static_cast<const stStr*>(pLevel->pContentObj), pCur);
    case VORL_KIND_LINE: return "the expression does not match";
    case VORL_KIND_TREE: return "the sub-tree does not match";
    case VORL_KIND_ANY: return "__ANY__ finds no end";
    case VORL_KIND_LF: return "no line end here";
    case VORL_KIND_TAB: return "no tab here";
    default: return "no blank here";
    }
}

// Why a STR object does not match at p, by the steps getStrObjLen takes.
const char* CVorRun::strWhy(const stStr* pStr, const char* p) const
{
    if (!pStr)
        return "STR not defined";
    uint32_t iTotal = 0;
    for (const stStrLevel* pLevel = pStr->pLevels; pLevel; pLevel = pLevel->pNext) {
        uint32_t n = 0;
        while (n < pLevel->iMax) {
            unsigned char u = static_cast<unsigned char>(p[iTotal + n]);
            if (!(u >= 0x80 ? pLevel->bNonAscii != 0 : (u >= 1 && pLevel->cChars[u] == 1)))
                break;
            n++;
        }
        if (n < pLevel->iMin)
            return iTotal == 0 && n == 0 ? "STR does not begin here" : "STR characters out of place";
        iTotal += n;
    }
    if (iTotal < pStr->iMinLen || iTotal > pStr->iMaxLen)
        return "STR length out of range";
    return "a word the STR excludes ([NO])";
}

uint32_t CVorRun::lastLineOfMatch(uint32_t iFirstLine) const
{
    return pCur > szCodeText && pCur[-1] == '\n' && iLineNo > iFirstLine ? iLineNo - 1 : iLineNo;
}

bool CVorRun::noteExplainMatch(const stAttemptMark& turn)
{
    pExplainMatchStart = turn.scan.pCur;
    pExplainMatchName = turn.pRecord->pObjName;
    iExplainMatchNameLen = turn.pRecord->iObjNameLen;
    iExplainMatchFirst = turn.scan.iLineNo;
    iExplainMatchLast = lastLineOfMatch(turn.scan.iLineNo);
    if (cExplain == 'A')
        cExplain = 'D';
    return true;
}


// The report takes the place of everything the run prints; the run writes
// no output file, as in run type F, whose way of handing over the matches
// it takes. How the run matches (whether it passes over code no tree
// matches) stays that of the run type asked for.
bool CVorRun::beginExplain()
{
    pExplainQuiet = std::fopen("/dev/null", "w");
    if (!pExplainQuiet)
        return warnMallocFailed();
    pExplainOut = pMsgSink;
    pMsgSink = pExplainQuiet;
    cRunType = 'F';
    return true;
}

bool CVorRun::finishExplain()
{
    if (cExplain == 'W')
        explainNotReached();
    if (pExplainQuiet) {
        std::fclose(pExplainQuiet);
        pExplainQuiet = nullptr;
        pMsgSink = pExplainOut;
    }
    return true;
}

