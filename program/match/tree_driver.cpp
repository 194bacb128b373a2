// The matcher's driver: the walk over the whole code text, the attempts of
// one tree at one place, and one whole path short path after short path.
//
// What the search costs. The top level tries, at each position of the code,
// the paths whose first step can begin with the character there; a path
// that fails gives way to the next, and when none matches the position is
// pass code and the walk moves on by one character. An attempt that fails
// is undone completely (see attempt_mark.cpp), so each attempt costs the
// text it looked at. Three things keep that from multiplying:
//   - the failure memo (memo_table.cpp) remembers, per code position, the
//     paths, trees and expressions that failed there, so a second caller
//     that tries the same object at the same place fails at once;
//   - an `__ANY__` step remembers the stretch of text over which a search
//     for its end ran into the end of the text (path_node_match.cpp), so
//     that a later start inside that stretch fails without scanning again;
//   - a top-level match must consume text, and matches never overlap, so
//     the walk itself goes over the text once.
// With statements of bounded length, and code that has or lacks the words
// the grammar looks for, matching then grows in line with the text (see
// bench/wrong_code.sh). What can still grow faster:
//   - successes are not remembered: a tree that matched at a position is
//     matched again there by every caller that tries it after an enclosing
//     attempt failed, so alternatives that share a long first sub-tree redo
//     it for each alternative, at each level of such nesting;
//   - an `__ANY__` search that finds its end is not remembered: many starts
//     whose end lies far ahead each scan that far;
//   - the failure memo is lossy and is not used while indentation is checked
//     (modes 1 and 3), where a failure depends on more than the position;
//   - the nesting of trees is bounded by the stack budget below, not by the
//     memo.
#include "vorl_run.h"

#include <algorithm>

#include <sys/resource.h>

#include <cstring>
#include <initializer_list>

namespace {

// Recursion through nested trees is bounded by the stack the program runs
// on. Without a limit on the stack the matcher takes this much, half of the
// usual 8 MB.
const uintptr_t MATCH_STACK_BUDGET = 4u * 1024u * 1024u;

}  // namespace

const stPath* CVorRun::nextElement(const stPath* p)
{
    p = p->pNext;
    while (p && isPlusMember(p))
        p = p->pNext;
    return p;
}

// Sets where the matcher's stack begins and how much of it the matcher may
// use: half of the stack limit, read once at the start of the run. The
// other half is for what stands above the base (the arguments and the
// environment may take a quarter of the limit), for what runs below the
// guard's last check (the line matcher, the message and its printing) and
// for the output writer, which walks the records as deeply as they nest.
// A share rather than a fixed margin, since what the writer needs grows
// with the depth the matcher reached.
bool CVorRun::setMatchStackBase(const char* pBase)
{
    iStackBase = reinterpret_cast<uintptr_t>(pBase);
    iStackBudget = MATCH_STACK_BUDGET;
    struct rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        iStackBudget = static_cast<uintptr_t>(limit.rlim_cur / 2);
    return true;
}

// True when a further level of nesting would overrun the stack: the first
// time, the attempt is given up with a message and every attempt after it
// fails at once, so that the run ends cleanly instead of crashing.
bool CVorRun::isNestingTooDeep()
{
    if (cMatchAborted)
        return true;
    char cHere = 0;
    uintptr_t iHere = reinterpret_cast<uintptr_t>(&cHere);
    if (!iStackBase || iHere > iStackBase || iStackBase - iHere < iStackBudget)
        return false;
    cMatchAborted = 1;
    retErrInfo4CodeFile("The code is nested too deeply to be matched !");
    return true;
}

// After a top-level match has been closed: run type F shows the match, the
// others show the pass code in front of it; either way the pass code starts
// afresh here.
// This is done as soon as the match is made, so that a match that ends the
// text is reported too.
bool CVorRun::reportTopLevelMatch()
{
    if (!cRunFuzzy)
        return true;
    if (cRunType == 'F' && pOnFound) {
        const stCompileInfo* pHolder = pCompileInfoRoot->pNext->pFork;
        stFound found = {pHolder->pObjName, pHolder->iObjNameLen, iPassLastLine, iLineNo,
                         givenTextOffset(pPassEnd), givenTextOffset(pCur)};
        pOnFound(pOnFoundCaller, found);
        releaseReportedMatch();
    } else if (cRunType == 'F') {
        const stCompileInfo* pHolder = pCompileInfoRoot->pNext->pFork;
        printFoundCode(pHolder->pObjName, pHolder->iObjNameLen);
        releaseReportedMatch();
    } else if (pPassStart != pPassEnd) {
        printPassCode();
    }
    pPassStart = pPassEnd = pCur;
    iPassFirstLine = iPassLastLine = iLineNo;
    return true;
}

// Run type F writes nothing from the records of a match once it has been
// reported, so they go back to the pools at once and memory stays bounded
// by the largest match, not by the file.
bool CVorRun::releaseReportedMatch()
{
    stCompileInfo* pHead = pCompileInfoRoot->pNext;
    pCompileInfoRoot->pNext = pHead->pNext;
    if (pHead->pComment)
        freeStringList(pHead->pComment);
    pHead->pNext = nullptr;
    return releaseCompileInfoChain(pHead);
}

// Nothing matched at a character that is not a blank: a comment is stepped
// over, anything else becomes pass code in fuzzy mode and stops the run
// otherwise.
// A run of bytes that begin neither a match nor a comment is pass code as a
// whole: the top level steps over it in one go, as it would byte by byte.
// Its line ends are counted at once, and the line after the last one is
// measured as a line end would measure it (the relation of indentations is
// the next turn's business). Where the matcher checks indentation, a run
// stops at the first line end after its first byte, so that the turns see
// every line.
bool CVorRun::passTopLevelRun()
{
    const char* aPass = pGrammar->aTopPassBytes;
    char cStop = pGrammar->isCodeIndentMode() ? '\n' : 0;
    const char* p = pCur;
    do
        p++;
    while (aPass[static_cast<unsigned char>(*p)] && *p != cStop);
    size_t iLen = static_cast<size_t>(p - pCur);
    const char* pLastLf = static_cast<const char*>(memrchr(pCur, '\n', iLen));
    if (pLastLf) {
        iLineNo += static_cast<uint32_t>(std::count(static_cast<const char*>(pCur), pLastLf + 1, '\n'));
        pLineStart = const_cast<char*>(pLastLf + 1);
        iIndentLen = countIndent(pLineStart);
    }
    pCur = const_cast<char*>(p);
    pPassEnd = pCur;
    iPassLastLine = iLineNo;
    return true;
}

bool CVorRun::passOneTopLevelChar()
{
    cPassingComment = 1;
    bool bComment = isComment();
    cPassingComment = 0;
    if (!bComment) {
        if (!cRunFuzzy)
            return false;
        pCur++;
    }
    if (cRunFuzzy) {
        pPassEnd = pCur;
        iPassLastLine = iLineNo;
    }
    return true;
}

// Tries the entries of one first-step list; true when one of them matched.
bool CVorRun::tryCandidateList(const stString* pList, bool bConst, const stTree* pTree, const stPath* pCaller,
                                    const stAttemptMark& turn)
{
    // The first byte is looked at here, so that the many places where no
    // word of the list begins cost no call; cmpStr has the last word.
    char c = *pCur;
    bool bFold = pGrammar->cCaseSensitive != 1;
    bool bExplain = cExplain == 'A' && !pTree;
    // A path whose first step cannot begin with this byte is not tried: it
    // would fail at once, after marks and records. Not where a comment may
    // begin (the first step may stand after it), nor while a report or the
    // debug output shows every path tried.
    bool bByFirstByte = !bConst && !cExplain && !pGrammar->cDebug && !mayBeginComment(c);
    for (const stString* pEntry = pList; pEntry; pEntry = pEntry->pNext) {
        const stPathHead* pHead = static_cast<const stPathHead*>(pEntry->pLink);
        stCompileInfo* pHolder = turn.pRecord;
        if (pTree ? pHead->pTree != pTree : pHead->pTree->cKind != 'P')
            continue;
        if (bByFirstByte && !hasFirstByte(pHead->aFirstBytes, static_cast<unsigned char>(c)))
            continue;
        if (bConst && pEntry->iLen && c != pEntry->pText[0] &&
            !(bFold && isSmallLetterChar(c) && pEntry->pText[0] == c - 'a' + 'A')) {
            if (bExplain)
                explainCandidate(pHead, "its first word is not here (constant differs)");
            continue;
        }
        if (bConst && !cmpStr(pCur, pEntry->pText, pEntry->iLen)) {
            if (bExplain)
                explainCandidate(pHead, "its first word is not here (constant differs)");
            continue;
        }
        if (isFailText4ObjPoint(pHead->pCplPath)) {
            if (bExplain)
                explainCandidate(pHead, "memo: failed before at this place");
            continue;
        }
        if (bExplain)
            explainCandidate(pHead, nullptr);
        pHolder->pObjName = pHead->pTree->pName;
        pHolder->iObjNameLen = pHead->pTree->iNameLen;
        pHolder->iPriority = pHead->pTree->iPriority;
        // A top-level match must consume text: one that does not would be
        // made again at the same place for ever.
        bool bCounted = cExplain == 'A';
        iExplainDepth += bCounted;
        bool bMatched = compileOnePath(pHead->pCplPath, pHead->iPathNo - 1, pCaller);
        iExplainDepth -= bCounted;
        if (bCounted && bMatched && pTree && iExplainDepth == 1)
            explainSubPath(pHead, turn);
        if (bExplain)
            explainCandidateEnd(bMatched, turn.scan.iLineNo, pCur != turn.scan.pCur);
        if (bMatched && (pTree || pCur != turn.scan.pCur))
            return true;
        undoAttempt(turn);
        addFailText4ObjPoint(pHead->pCplPath);
        if (cMatchAborted)
            return false;
    }
    return false;
}

// The lists to try depend on the character at the cursor: after a blank
// only the paths that begin with whitespace can start.
bool CVorRun::tryCandidateLists(const stTree* pTree, const stPath* pCaller, const stAttemptMark& turn)
{
    static const char NON_BLANK_KINDS[] = {VORL_KIND_WORD, VORL_KIND_STR, VORL_KIND_LINE, VORL_KIND_TREE};
    static const char BLANK_KINDS[] = {VORL_KIND_BLANK1, VORL_KIND_TAB, VORL_KIND_LF, VORL_KIND_BLANK};
    char c = *pCur;
    bool bBlank = isBlankTabOrLf(c);
    for (char cKind : bBlank ? BLANK_KINDS : NON_BLANK_KINDS) {
        if ((cKind == VORL_KIND_BLANK1 && c != ' ') || (cKind == VORL_KIND_TAB && c != '\t') ||
            (cKind == VORL_KIND_LF && c != '\n'))
            continue;
        // A sub-tree walks the entries of its own paths only. Nothing is
        // tried from an empty list, so nothing needs undoing.
        const stString* pList = pTree ? pTree->pStartsByType[cKind - 1] : pGrammar->pPathsByType[cKind - 1];
        if (!pList)
            continue;
        bool bFound = tryCandidateList(pList, cKind == VORL_KIND_WORD, pTree, pCaller, turn);
        rewindIndent(turn.scan.pIndentCur);
        if (bFound)
            return true;
        if (cMatchAborted)
            return false;
    }
    return false;
}


bool CVorRun::compileTextByTree(const stTree* pTree, const stPath* pCaller)
{
    if (pTree) {
        if (isNestingTooDeep())
            return false;
        stCompileInfo* pChild = newClearedCompileInfo();
        if (!pChild)
            return warnMallocFailed();
        pCurCompileInfo->pFork = pChild;
        pCurCompileInfo = pChild;
    }
    pCurCompileInfo->cType = 'P';
    while (pTree || *pCur) {
        if (!pTree && cRunFuzzy && !cExplain && pGrammar->aTopPassBytes[static_cast<unsigned char>(*pCur)]) {
            passTopLevelRun();
            continue;
        }
        if (!pTree)
            cIndentRel = 0;
        stAttemptMark turn;
        markAttempt(turn);
        if (cExplain == 'W' && !pTree)
            explainTurn(pCur);
        bool bMayStart = pTree || pGrammar->aTopStartBytes[static_cast<unsigned char>(*pCur)];
        if (!bMayStart)
            rewindIndent(turn.scan.pIndentCur);
        if (bMayStart && tryCandidateLists(pTree, pCaller, turn)) {
            if (pTree)
                return true;
            if (cExplain)
                noteExplainMatch(turn);
            orderTreeNodeByPriority(pCompileInfoRoot);
            // Where the match's text begins, for run type R to keep what
            // stands before its first step.
            pCompileInfoRoot->pText = pPassEnd;
            pCompileInfoRoot->pVal = pCur;
            if (!addCompileInfoHead())
                return false;
            reportTopLevelMatch();
            streamTopLevelMatch();
            continue;
        }
        if (cMatchAborted)
            return false;
        bool bExplainHere = cExplain == 'A' && !pTree;
        if (!isBlankTabOrLf(*pCur)) {
            // Stepping over tells a comment (passed over in either mode)
            // from a character that stops a run that passes over nothing.
            bool bPassed = !pTree && passOneTopLevelChar();
            if (bExplainHere)
                explainNoWinner(bMayStart, !bPassed ? 'E' : cRunFuzzy ? 'P' : 'C');
            if (!bPassed)
                return false;
            continue;
        }
        if (bExplainHere)
            explainNoWinner(bMayStart, cRunFuzzy ? 'P' : 'B');
        if (*pCur == '\n')
            doWithFh();
        pCur++;
        // Pass code is the top level's business; a sub-tree stepping over
        // blanks before it gives up must not move it.
        if (cRunFuzzy && !pTree) {
            pPassEnd = pCur;
            iPassLastLine = iLineNo;
        }
    }
    return true;
}

// Same identity: the same other name, or, for two lines without one, the
// same line ordinal.
bool CVorRun::isSameStepIdentity(const stCompileInfo* pInfo, const stTreeCplLevel* pLevel)
{
    if (!pInfo->pOtherName || !pLevel->pOtherName)
        return !pInfo->pOtherName && !pLevel->pOtherName && pInfo->iOtherNameLen == pLevel->iOtherNameLen;
    return pInfo->iOtherNameLen == pLevel->iOtherNameLen &&
           std::memcmp(pInfo->pOtherName, pLevel->pOtherName, pLevel->iOtherNameLen) == 0;
}

// Walks from the short path just matched to the start of the next one. A
// repetition that ended on its lower-case separator is refused.
bool CVorRun::checkSeparatorEnd(const stPath* pStart, unsigned iCol, const stPath*& pNextStart)
{
    const stPath* p = nextElement(pStart);
    while (p && isInStepMark(pathMark(p, iCol))) {
        if (pathMark(p, iCol) == 'e') {
            for (const stPath* q = p; q == p || isPlusMember(q); q = q->pNext)
                if (isSameStepIdentity(pCurCompileInfo, q->pCplLevel))
                    return retErrInfo4CodeFile("Last node must be NULL for 'e' path_node !");
        }
        p = p->pNext;
    }
    pNextStart = p;
    return true;
}

// A LINE being matched around us may continue on the next line with its
// split text; the text itself is stepped over here, its line end later.
bool CVorRun::passSplText()
{
    const stLine* pLine = pGrammar->pLineList;
    if (iLineDepth == 0 || !pLine || !pLine->pSpl)
        return false;
    if (!textStartsWith(pCur, pLine->pSpl, pLine->iSplLen) || pCur[pLine->iSplLen] != '\n')
        return false;
    pCur += pLine->iSplLen;
    return true;
}

// Repeats an N short path for as long as it matches and moves on.
bool CVorRun::repeatShortPath(const stPath* pStart, unsigned iCol, bool& bRepeat, const stPath* pCaller, char cBar)
{
    uint32_t n = 1;
    while (bRepeat) {
        cCurBar = cBar;
        if (!*pCur)
            return true;
        if (passSplText() && !*pCur)
            return true;
        stAttemptMark m;
        markAttempt(m);
        n++;
        if (!findFisrtNodeOfOneShortPath(pStart, iCol, &bRepeat, pCaller, n)) {
            undoAttempt(m);
            break;
        }
        if (pCur == m.scan.pCur)
            break;
    }
    return true;
}

bool CVorRun::compileOnePath(const stPath* pStart, unsigned iCol, const stPath* pCaller)
{
    cCurBar = iLineDepth != 0 ? '|' : pIndentLevels->cType;
    const stPath* s = pStart;
    while (s) {
        char m = pathMark(s, iCol);
        bool bRepeat = m == 'N' || m == 'M' || m == 'P';
        char cBar = cCurBar;
        if (!findFisrtNodeOfOneShortPath(s, iCol, &bRepeat, pCaller, 1))
            return false;
        repeatShortPath(s, iCol, bRepeat, pCaller, cBar);
        if (!*pCur)
            return true;
        const stPath* pNextStart = nullptr;
        if (!checkSeparatorEnd(s, iCol, pNextStart))
            return false;
        s = pNextStart;
        if (s)
            cCurBar = s->pCplLevel->cPathChar;
    }
    return true;
}
