// Choosing where and with which alternative a short path begins: the start
// alternatives and their '+' members are tried in phases by content kind,
// whitespace first, then constants, trees, expressions, STR objects and
// __ANY__.
#include "vorl_run.h"

namespace {

// The kinds of the phases after the whitespace phase, in the order tried.
const char LATER_PHASES[] = {VORL_KIND_WORD, VORL_KIND_TREE, VORL_KIND_LINE, VORL_KIND_STR, VORL_KIND_ANY};

}  // namespace

// Skips blanks and comments before a start. After a '/' step a short path
// must begin on the line where the previous step ended, and after a '\'
// step right where it ended, so a skip that would cross a line end, or any
// skip after '\', is taken back and the walk's own entry check decides.
bool CVorRun::skipOnSameLine()
{
    stScanMark m;
    markScan(m);
    passKgf_Comment();
    if ((cCurBar == '/' && iLineNo != m.iLineNo) || cCurBar == '\\')
        rewindScan(m);
    return true;
}

bool CVorRun::isWhitespaceStartReady(const stPath* pNode)
{
    if (hasAttr(pNode, VORL_ATTR_CAN_SKIP))
        return true;
    char c = *pCur;
    switch (pathKind(pNode)) {
    case VORL_KIND_BLANK1: return c == ' ';
    case VORL_KIND_TAB: return c == '\t';
    case VORL_KIND_LF: return c == '\n';
    default: return c == ' ' || c == '\t' || c == '\n';
    }
}

// One try from the base position with a fresh skip counter.
bool CVorRun::tryStartCandidate(const stPath* pNode, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                     unsigned& iSkipped)
{
    cCurKind = pathKind(pNode);
    iSkipped = 0;
    return go2NodesOfOneShortPath(pNode, iCol, pRepeat, iRepeatNo, &iSkipped);
}

// Runs all phases once from base. True when the short path matched, or when
// an optional tree or expression start gave up without skipping anything.
bool CVorRun::tryStartPhases(const stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo,
                                  stAttemptMark& base, char cBar)
{
    unsigned iSkipped = 0;
    for (const stPath* a = pStart; a; a = a->pAlt) {
        for (const stPath* m = a; m && (m == a || isPlusMember(m)); m = m->pNext) {
            char k = pathKind(m);
            if (k < VORL_KIND_BLANK1 || k > VORL_KIND_BLANK)
                continue;
            undoAttempt(base);
            if (!isWhitespaceStartReady(m))
                continue;
            if (tryStartCandidate(m, iCol, pRepeat, iRepeatNo, iSkipped))
                return true;
            if (k == VORL_KIND_BLANK)
                cCurBar = cBar;
        }
    }
    undoAttempt(base);
    if (!pGrammar->isCodeIndentMode()) {
        skipOnSameLine();
        markAttempt(base);
    }
    for (char cKind : LATER_PHASES) {
        for (const stPath* a = pStart; a; a = a->pAlt) {
            for (const stPath* m = a; m && (m == a || isPlusMember(m)); m = m->pNext) {
                char k = pathKind(m);
                if (k != cKind) {
                    // Constants are tried only up to the first member of
                    // another kind.
                    if (cKind == VORL_KIND_WORD)
                        break;
                    continue;
                }
                undoAttempt(base);
                if (cKind == VORL_KIND_WORD) {
                    skipOnSameLine();
                    const stTreeCplLevel* pLevel = m->pCplLevel;
                    if (!cmpStr(pCur, pLevel->pContent, pLevel->iContentLen) &&
                        !hasAttr(m, VORL_ATTR_CAN_SKIP))
                        continue;
                }
                if (tryStartCandidate(m, iCol, pRepeat, iRepeatNo, iSkipped))
                    return true;
                if ((cKind == VORL_KIND_TREE || cKind == VORL_KIND_LINE) && iSkipped == 0 &&
                    hasAttr(m, VORL_ATTR_CAN_SKIP)) {
                    return true;
                }
                cCurBar = cBar;
                if (cMatchAborted)
                    return false;
            }
        }
    }
    return false;
}

// Nothing matched at base: a '/' start may still begin further on its own
// line, any other start after a comment; a '\' start only right there.
// True when there is a new base.
bool CVorRun::skipToNextStartPlace(stAttemptMark& base, char cBar)
{
    if (cBar == '\\')
        return false;
    if (cBar == '/') {
        stScanMark m;
        markScan(m);
        passKgf_Comment();
        if (iLineNo != m.iLineNo) {
            rewindScan(m);
            return false;
        }
        if (pCur == m.pCur)
            return false;
        markAttempt(base);
        return true;
    }
    passKgf();
    if (!isCommentStart(pCur))
        return false;
    passKgf_Comment();
    markAttempt(base);
    return true;
}

// The phases from each place a start may begin; optional starts get a last
// chance where the search stopped.
bool CVorRun::startShortPath(const stPath* pStart, unsigned iCol, bool* pRepeat, uint32_t iRepeatNo)
{
    stAttemptMark base;
    markAttempt(base);
    char cBar = cCurBar;
    for (;;) {
        if (tryStartPhases(pStart, iCol, pRepeat, iRepeatNo, base, cBar))
            return true;
        if (cMatchAborted)
            return false;
        cCurBar = cBar;
        // The search goes on from base, not from wherever the last failed
        // try stopped.
        undoAttempt(base);
        if (!skipToNextStartPlace(base, cBar))
            break;
    }
    if (!hasAttr(pStart, VORL_ATTR_CAN_SKIP))
        return false;
    cCurKind = pathKind(pStart);
    unsigned iSkipped = 0;
    return go2NodesOfOneShortPath(pStart, iCol, pRepeat, iRepeatNo, &iSkipped);
}

bool CVorRun::findFisrtNodeOfOneShortPath(const stPath* pStart, unsigned iCol, bool* pRepeat, const stPath* pCaller,
                                               uint32_t iRepeatNo)
{
    (void)pCaller;
    stAttemptMark entry;
    markAttempt(entry);
    bool bOk = startShortPath(pStart, iCol, pRepeat, iRepeatNo);
    // A short path that failed, or that was optional and skipped whole,
    // leaves nothing behind: not even the blanks, line ends and comments it
    // looked past, which belong to what comes next.
    if (!bOk || !entry.pRecord->pNext)
        undoAttempt(entry);
    return bOk;
}
