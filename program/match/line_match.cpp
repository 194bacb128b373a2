// Matching an expression (a LINE object) at the cursor. The elements are
// recorded as a flat chain in reading order; the structure by operator
// priority is rebuilt from it when the output is written.
//
// The reading stages answer with a LineAnswer: the expression is complete,
// it failed (a message may have been printed), go on with the next stage,
// or an operand was read.
#include "vorl_run.h"

namespace {

// Only characters that isSmallLetterChar accepts are shifted to capitals; all others come back
// unchanged. getStrObjLen uses it to compare with a string object's excluded words when the
// grammar is not case sensitive.
char toUpperAscii(char c)
{
    return CVorRun::isSmallLetterChar(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// A word of the code may also hold '$'.
bool CVorRun::isWordChar(char c)
{
    return isNameChar(c) || c == '$';
}

bool CVorRun::isCanSplitHere4LineCpl(const char* p)
{
    // At or before the start of the code text a split is always allowed, so p[-1] is never read in
    // front of the text.
    if (szCodeText && p <= szCodeText)
        return true;
    // A split is refused only inside a word. For example, between 'a' and 'b' of "ab" it is
    // refused, and between '+' and 'b' of "a+b" it is allowed.
    return !(isWordChar(p[-1]) && isWordChar(p[0]));
}

// Returns the number of code bytes the string object covers at p, or 0 for no match. A zero-length
// string can therefore never be read as an operand.
uint32_t CVorRun::getStrObjLen(const stStr* pStr, const char* p)
{
    uint32_t iTotal = 0;
    for (const stStrLevel* pLevel = pStr->pLevels; pLevel; pLevel = pLevel->pNext) {
        uint32_t n = 0;
        // Each level takes as many allowed bytes as it can, up to iMax, and gives none back to the
        // next level. With a letters-or-digits level followed by a digits level, "ab12" is all
        // taken by the first level.
        while (n < pLevel->iMax) {
            unsigned char u = static_cast<unsigned char>(p[iTotal + n]);
            // Bytes from 0x80 up are allowed as a group through bNonAscii. Byte 0 is never
            // allowed, so the count stops at the zero that ends the text.
            bool bAllowed = u >= 0x80 ? pLevel->bNonAscii != 0 : (u >= 1 && pLevel->cChars[u] == 1);
            if (!bAllowed)
                break;
            n++;
        }
        // One level short of its minimum makes the whole object fail; the levels after it are not
        // tried.
        if (n < pLevel->iMin)
            return 0;
        iTotal += n;
    }
    // A run equal in length and text to one of the excluded words is no match, for example a
    // keyword that the character sets would otherwise accept.
    for (const stString* pNo = pStr->pNoWords; pNo; pNo = pNo->pNext) {
        if (pNo->iLen != iTotal)
            continue;
        uint32_t i = 0;
        while (i < iTotal && (pGrammar->cCaseSensitive == 1 ? p[i] == pNo->pText[i]
                                                  : toUpperAscii(p[i]) == toUpperAscii(pNo->pText[i])))
            i++;
        if (i == iTotal)
            return 0;
    }
    // The total must lie within the object's overall length range; outside it the result is 0 as
    // well.
    return (iTotal < pStr->iMinLen || iTotal > pStr->iMaxLen) ? 0 : iTotal;
}

bool CVorRun::setResumePoint()
{
    return markScan(lineResume);
}

// The empty record at the end of the chain becomes the element; a new empty
// record follows it.
bool CVorRun::makeLineElement(const stLine* pLine, ElemKind eKind)
{
    stCompileInfo* pElem = pCurCompileInfo;
    setElemKind(pElem, eKind);
    // The new empty record carries the expression's name, like the others. The back link set below
    // lets doWithLRkh4Line and isTwoBeforeOpenParen look one and two elements back.
    stCompileInfo* pNew = newCompileInfo4Line('E', pLine->pName, pLine->iNameLen);
    if (!pNew)
        return warnMallocFailed();
    pElem->pNext = pNew;
    pNew->pPrevElem = pElem;
    pCurCompileInfo = pNew;
    return true;
}

// The split text at the end of a line continues the expression on the next.
bool CVorRun::passSplLineEnd(const stLine* pLine)
{
    // The split text must be followed directly by the line feed; a blank between them leaves the
    // split unread.
    if (!pLine->pSpl || !textStartsWith(pCur, pLine->pSpl, pLine->iSplLen) || pCur[pLine->iSplLen] != '\n')
        return false;
    pCur += pLine->iSplLen + 1;
    // The line number, line start and indent move on with the cursor, so later messages and
    // indents refer to the new line.
    iLineNo++;
    pLineStart = pCur;
    iIndentLen = countIndent(pCur);
    return true;
}

// The words of a prefix, suffix or operator level, each after the one
// before: prefix and suffix words after a word boundary, operator words
// after at least one blank, tab or line end; comments may stand between.
bool CVorRun::matchLineWords(stString* pWords, bool bOperator)
{
    // The mark lets any failing word put the cursor back where the first word began, so that the
    // next level is tried from the same place.
    stScanMark m;
    markScan(m);
    for (stString* w = pWords; w; w = w->pNext) {
        if (w != pWords) {
            // No check is made in front of the first word. For the operator words "is" and "not",
            // "is not" matches but "isnot" does not.
            if (bOperator ? !isBlankTabOrLf(*pCur) : !isCanSplitHere4LineCpl(pCur))
                return !rewindScan(m);
            passKgf_Comment();
        }
        if (!cmpStr(pCur, w->pText, w->iLen))
            return !rewindScan(m);
        pCur += w->iLen;
    }
    // The last word must end at a word boundary, so the prefix word "not" is not found at the
    // start of "nothing".
    if (!isCanSplitHere4LineCpl(pCur))
        return !rewindScan(m);
    return true;
}

const stLineLevel* CVorRun::findBefAftLevel(const stLineLevel* pList)
{
    // The first level in list order whose words match wins. If "not" comes before "not in", the
    // text "not in" is read as "not", because the blank after it is a word boundary.
    for (const stLineLevel* pLevel = pList; pLevel; pLevel = pLevel->pNext)
        if (matchLineWords(pLevel->pWords, false))
            return pLevel;
    return nullptr;
}

CVorRun::LineAnswer CVorRun::lineFail(const char* szMessage, bool bWarning)
{
    // A warning and an error both end the expression as failed; only the kind of message printed
    // differs.
    if (bWarning)
        retWarnInfo4CodeFile(szMessage);
    else
        retErrInfo4CodeFile(szMessage);
    return LineAnswer::Failed;
}

// A prefix, suffix or operator level that matched becomes the current
// element.
bool CVorRun::makeWordsElement(const stLine* pLine, const stLineLevel* pLevel, ElemKind eKind, bool bDebug)
{
    if (bDebug) {
        // With debug on, a line such as "expr __BEF__ : not" is printed for each prefix, suffix or
        // operator found.
        const char* szKind = eKind == ElemKind::Prefix ? "__BEF__" : eKind == ElemKind::Suffix ? "__AFT__" : "__OPR__";
        std::fprintf(pMsgSink, "%.*s %s :", static_cast<int>(pLine->iNameLen), pLine->pName, szKind);
        for (stString* w = pLevel->pWords; w; w = w->pNext)
            std::fprintf(pMsgSink, " %.*s", static_cast<int>(w->iLen), w->pText);
        std::fprintf(pMsgSink, "\n\n");
    }
    stCompileInfo* pElem = pCurCompileInfo;
    pElem->pWords = pLevel->pWords;
    pElem->pTran = pLevel->pTran;
    // Only operators keep a priority; the expression is put in order by these priorities later.
    if (eKind == ElemKind::Operator)
        pElem->iOprPriority = pLevel->iPriority;
    return makeLineElement(pLine, eKind);
}

bool CVorRun::isTwoBeforeOpenParen()
{
    // The current record is the empty one at the end, so the element two back is the one before
    // the element just made.
    const stCompileInfo* p = pCurCompileInfo->pPrevElem;
    p = p ? p->pPrevElem : nullptr;
    return p && elemKind(p) == ElemKind::OpenParen;
}

bool CVorRun::doWithLRkh4Line(const stLine* pLine)
{
    stCompileInfo* pCurElem = pCurCompileInfo;
    // '(' adds an open element, raises the depth in pLineStack->iNum and steps past itself.
    if (*pCur != ')') {
        if (!makeLineElement(pLine, ElemKind::OpenParen))
            return false;
        pLineStack->iNum++;
        pCur++;
        return setResumePoint();
    }
    stCompileInfo* p1 = pCurElem->pPrevElem;
    // "()" with nothing inside is an error; the cursor still steps past the ')'.
    if (p1 && elemKind(p1) == ElemKind::OpenParen) {
        pCur++;
        return retErrInfo4CodeFile("Miss content before ')' !");
    }
    stCompileInfo* p2 = p1 ? p1->pPrevElem : nullptr;
    if (p2 && elemKind(p2) == ElemKind::OpenParen) {
        // Parentheses around one element leave no element behind it; the
        // element counts them, so that a translation still writes them.
        stCompileInfo* pBefore = p2->pPrevElem;
        // For "((a))" the first ')' drops the inner '(' and gives a one pair, and the second drops
        // the outer one and gives it two.
        p1->pPrevElem = pBefore;
        p1->iParenPairs++;
        if (pBefore) {
            pBefore->pNext = p1;
            p2->pNext = nullptr;
            freeCompileInfoNode(p2);
        }
    } else if (!makeLineElement(pLine, ElemKind::CloseParen)) {
        return false;
    }
    pLineStack->iNum--;
    pCur++;
    return setResumePoint();
}

bool CVorRun::checkLineEnd(const stPath* pNext, unsigned iCol)
{
    if (!pNext)
        return false;
    // Indexed by path kind, so the kinds from BLANK1 to BLANK must lie within 0 to 5.
    bool bHas[6] = {};
    for (const stPath* g = pNext; g;) {
        const stPath* pLast = g;
        // A group is a path element and its plus members. When the group's last member is marked
        // as a separator at this column, the next group is an alternative as well.
        for (const stPath* q = g; q == g || isPlusMember(q); q = q->pNext) {
            char k = pathKind(q);
            if (k >= VORL_KIND_BLANK1 && k <= VORL_KIND_BLANK)
                bHas[static_cast<int>(k)] = true;
            pLast = q;
        }
        g = isSeparatorMark(pathMark(pLast, iCol)) ? pLast->pNext : nullptr;
    }
    char ch = *pCur;
    if (ch == ' ' && bHas[static_cast<int>(VORL_KIND_BLANK1)])
        return true;
    if (ch == '\t' && bHas[static_cast<int>(VORL_KIND_TAB)])
        return true;
    // For a line-end kind, blanks and tabs are skipped. The expression ends only at a line feed or
    // the end of the text; otherwise the cursor stays past the blanks and the checks go on.
    if (isBlankTabOrLf(ch) && bHas[static_cast<int>(VORL_KIND_LF)]) {
        while (isSpaceTabChar(*pCur))
            pCur++;
        if (*pCur == '\n' || !*pCur)
            return true;
    } else if (isBlankTabOrLf(ch) && bHas[static_cast<int>(VORL_KIND_BLANK)]) {
        return true;
    }
    passKgf_Comment();
    // Inside parentheses a following element never ends the expression.
    if (pLineStack->iNum)
        return false;
    for (const stPath* g = pNext; g;) {
        const stPath* pLast = g;
        for (const stPath* q = g; q == g || isPlusMember(q); q = q->pNext) {
            pLast = q;
            char k = pathKind(q);
            if (k >= VORL_KIND_BLANK1 && k <= VORL_KIND_BLANK)
                continue;
            const stTreeCplLevel* pLevel = q->pCplLevel;
            // The boundary is checked where the following element's text begins, not where it
            // ends.
            if (!cmpStr(pCur, pLevel->pContent, pLevel->iContentLen) || !isCanSplitHere4LineCpl(pCur))
                continue;
            // Such an element does not end the expression here. The place is noted, and if no
            // operand can be read later, readLineOperand cuts the expression back to it.
            if (pLevel->iAttr & VORL_ATTR_NOT_EXPR_END) {
                pLineStack->cType = 1;
                pLineStack->pLink = pCur;
                return false;
            }
            return true;
        }
        g = isSeparatorMark(pathMark(pLast, iCol)) ? pLast->pNext : nullptr;
    }
    return false;
}

bool CVorRun::readSubTreeOperand(const stLine* pLine)
{
    stCompileInfo* pElem = pCurCompileInfo;
    for (const stLineLevel* pLevel = pLine->pEleList; pLevel; pLevel = pLevel->pNext) {
        stString* w = pLevel->pWords;
        const stTree* pTree = static_cast<const stTree*>(pLevel->pObj);
        if (!pTree || isFailText4ObjPoint(pTree))
            continue;
        stAttemptMark m;
        markAttempt(m);
        // A tree may move the current record while it is matched, so the element record is set
        // back first.
        if (compileTextByTree(pTree, nullptr)) {
            pCurCompileInfo = pElem;
            // Unlike word and string operands, the value is the level's word and not code text.
            pElem->pVal = w->pText;
            pElem->iValLen = w->iLen;
            pElem->pTran = pLevel->pTran;
            orderTreeNodeByPriority(pElem);
            makeLineElement(pLine, ElemKind::SubTree);
            return setResumePoint();
        }
        undoAttempt(m);
        // A failed tree is noted for this place, so a later attempt here skips it.
        addFailText4ObjPoint(pTree);
        if (cMatchAborted)
            return false;
    }
    return false;
}

bool CVorRun::readWordOperand(const stLine* pLine, bool bDebug)
{
    for (const stLineLevel* pLevel = pLine->pEleWordList; pLevel; pLevel = pLevel->pNext) {
        stString* w = pLevel->pWords;
        // A word must end at a word boundary, so the word "true" is not read from "trueish".
        if (!cmpStr(pCur, w->pText, w->iLen) || !isCanSplitHere4LineCpl(pCur + w->iLen))
            continue;
        if (bDebug)
            std::fprintf(pMsgSink, "%.*s __ELE__ : %.*s\n\n", static_cast<int>(pLine->iNameLen), pLine->pName,
                        static_cast<int>(w->iLen), w->pText);
        stCompileInfo* pElem = pCurCompileInfo;
        pElem->pVal = pCur;
        pElem->iValLen = w->iLen;
        pElem->pTran = pLevel->pTran;
        makeLineElement(pLine, ElemKind::Const);
        pCur += w->iLen;
        return setResumePoint();
    }
    return false;
}

bool CVorRun::readStrOperand(const stLine* pLine, bool bDebug)
{
    for (const stLineLevel* pLevel = pLine->pEleStrList; pLevel; pLevel = pLevel->pNext) {
        stString* w = pLevel->pWords;
        const stStr* pStr = static_cast<const stStr*>(pLevel->pObj);
        // No boundary check follows a string, because its character sets alone decide where it
        // ends.
        uint32_t iLen = pStr ? getStrObjLen(pStr, pCur) : 0;
        if (iLen == 0)
            continue;
        if (bDebug)
            std::fprintf(pMsgSink, "%.*s __ELE__ : %.*s : %.*s\n\n", static_cast<int>(pLine->iNameLen), pLine->pName,
                        static_cast<int>(w->iLen), w->pText, static_cast<int>(iLen), pCur);
        stCompileInfo* pElem = pCurCompileInfo;
        // The element keeps both the string object's name and the code it covered.
        pElem->pStrName = w->pText;
        pElem->iStrNameLen = w->iLen;
        pElem->pVal = pCur;
        pElem->iValLen = iLen;
        pElem->pTran = pLevel->pTran;
        makeLineElement(pLine, ElemKind::Str);
        pCur += iLen;
        return setResumePoint();
    }
    return false;
}

// One operand, after any prefix words and opening parentheses.
CVorRun::LineAnswer CVorRun::readLineOperand(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug)
{
    for (;;) {
        while (isSpaceTabChar(*pCur))
            pCur++;
        while (passSplLineEnd(pLine))
            while (isSpaceTabChar(*pCur))
                pCur++;
        passKgf_Comment();
        // Each prefix is followed by a check that the expression has not ended, because a prefix
        // needs an operand after it.
        while (const stLineLevel* pLevel = findBefAftLevel(pLine->pBefList)) {
            if (!makeWordsElement(pLine, pLevel, ElemKind::Prefix, bDebug))
                return LineAnswer::Failed;
            if (checkLineEnd(pNext, iCol))
                return lineFail("Miss __ELE__ after __BEF__ !");
            passKgf_Comment();
        }
        // The operands are tried in a fixed order: trees, then words, then strings.
        if (readSubTreeOperand(pLine))
            return LineAnswer::Operand;
        if (cMatchAborted)
            return LineAnswer::Failed;
        passKgf_Comment();
        if (readWordOperand(pLine, bDebug))
            return LineAnswer::Operand;
        passKgf_Comment();
        if (readStrOperand(pLine, bDebug))
            return LineAnswer::Operand;
        if (*pCur != '(')
            break;
        // After the opening parentheses the loop starts again, so prefixes and an operand are read
        // inside them.
        while (*pCur == '(') {
            if (!doWithLRkh4Line(pLine))
                return LineAnswer::Failed;
            if (checkLineEnd(pNext, iCol))
                return lineFail("Miss content for the expr object !");
            passKgf_Comment();
        }
        if (*pCur == ')')
            return lineFail("Miss content before ')' !");
    }
    stCompileInfo* pElem = pCurCompileInfo;
    // With no element before the empty record nothing was read at all, and this is only warned
    // about.
    if (!pElem->pPrevElem)
        return lineFail("Miss content for the expr object !", true);
    if (pLineStack->cType == 0)
        return lineFail("Miss __ELE__ here !");
    // The expression ends where an end marked NOT_EXPR_END was seen.
    stCompileInfo* pPrev = pElem->pPrevElem;
    // The last element read becomes the chain's end record again, and the cursor goes back to
    // where the element marked NOT_EXPR_END was seen.
    pPrev->pNext = nullptr;
    releaseCompileInfoChain(pElem);
    pCurCompileInfo = pPrev;
    pCur = static_cast<char*>(pLineStack->pLink);
    return LineAnswer::Complete;
}

// Handles the parentheses in a row at the cursor ('(' too when bOpenToo);
// a ')' with none open belongs to an enclosing construct.
CVorRun::LineAnswer CVorRun::closeParens(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bOpenToo)
{
    while (*pCur == ')' || (bOpenToo && *pCur == '(')) {
        // ')' at depth 0 is left for the enclosing construct, and the expression is complete.
        if (*pCur == ')' && pLineStack->iNum == 0)
            return LineAnswer::Complete;
        if (!doWithLRkh4Line(pLine))
            return LineAnswer::Failed;
        if (checkLineEnd(pNext, iCol))
            return LineAnswer::Complete;
        passKgf_Comment();
    }
    return LineAnswer::Continue;
}

CVorRun::LineAnswer CVorRun::readAfterOperand(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug)
{
    if (checkLineEnd(pNext, iCol))
        return LineAnswer::Complete;
    // An operand followed directly by '(' is an error; the cursor steps past it for the message.
    if (*pCur == '(') {
        pCur++;
        return lineFail("Can not be '(' after __ELE__");
    }
    if (*pCur == ')') {
        if (pLineStack->iNum == 0)
            return LineAnswer::Complete;
        LineAnswer r = closeParens(pLine, pNext, iCol, true);
        if (r != LineAnswer::Continue)
            return r;
    }
    passKgf_Comment();
    while (const stLineLevel* pLevel = findBefAftLevel(pLine->pAftList)) {
        if (!makeWordsElement(pLine, pLevel, ElemKind::Suffix, bDebug))
            return LineAnswer::Failed;
        setResumePoint();
        if (checkLineEnd(pNext, iCol))
            return LineAnswer::Complete;
        LineAnswer r = closeParens(pLine, pNext, iCol, false);
        if (r != LineAnswer::Continue)
            return r;
        // An element two back that is an open parenthesis is reported as a missing ')'.
        if (isTwoBeforeOpenParen()) {
            pCur++;
            return lineFail("Miss ')' after '__AFT__' !");
        }
        while (*pCur == '(') {
            if (!doWithLRkh4Line(pLine))
                return LineAnswer::Failed;
            if (checkLineEnd(pNext, iCol))
                return LineAnswer::Complete;
        }
        passKgf_Comment();
    }
    return checkLineEnd(pNext, iCol) ? LineAnswer::Complete : LineAnswer::Continue;
}

CVorRun::LineAnswer CVorRun::readLineOperator(const stLine* pLine, const stPath* pNext, unsigned iCol, bool bDebug)
{
    for (;;) {
        passKgf_Comment();
        const stLineLevel* pLevel = pLine->pOprList;
        // Operator levels are tried in list order; matchLineWords requires blanks between an
        // operator's words.
        while (pLevel && !matchLineWords(pLevel->pWords, true))
            pLevel = pLevel->pNext;
        if (pLevel) {
            if (!makeWordsElement(pLine, pLevel, ElemKind::Operator, bDebug))
                return LineAnswer::Failed;
            setResumePoint();
            // In "(a+)" the ')' right after the operator is closed here, and an end of the
            // expression right after it is an error.
            while (*pCur == ')' && pLineStack->iNum > 0) {
                if (!doWithLRkh4Line(pLine))
                    return LineAnswer::Failed;
                if (checkLineEnd(pNext, iCol))
                    return lineFail("Miss content after __OPR__");
                passKgf_Comment();
            }
            if (isTwoBeforeOpenParen()) {
                pCur++;
                return lineFail("Miss ')' after '__OPR__' !");
            }
            return LineAnswer::Continue;
        }
        // At depth 0 a split line end lets the expression continue on the next line; anything else
        // ends it before the cursor.
        if (pLineStack->iNum == 0) {
            if (passSplLineEnd(pLine))
                continue;
            return LineAnswer::Complete;
        }
        // Inside parentheses only ')' may stand where no operator was found.
        if (*pCur != ')')
            return lineFail("Miss ')' for '(' here !");
        while (*pCur == ')' && pLineStack->iNum > 0) {
            if (!doWithLRkh4Line(pLine))
                return LineAnswer::Failed;
            passKgf_Comment();
        }
    }
}

// Where an expression's code begins: past the blanks, line ends, split
// line ends and comments in front of its first element.
const char* CVorRun::firstExpressionByte(const stLine* pLine, const char* p, const char* pEnd) const
{
    const CVorGrammar& g = *pGrammar;
    while (p < pEnd) {
        if (isBlankTabOrLf(*p)) {
            p++;
        } else if (pLine->pSpl && textStartsWith(p, pLine->pSpl, pLine->iSplLen) && p[pLine->iSplLen] == '\n') {
            p += pLine->iSplLen + 1;
        } else if (g.pLineComment && g.iLineCommentLen && textStartsWith(p, g.pLineComment, g.iLineCommentLen)) {
            // A line comment stops at its line feed, and the next pass skips that line feed as a
            // blank.
            while (p < pEnd && *p != '\n')
                p++;
        } else if (g.pBlockCommentBegin && g.iBlockCommentBeginLen &&
                   textStartsWith(p, g.pBlockCommentBegin, g.iBlockCommentBeginLen)) {
            p += g.iBlockCommentBeginLen;
            // An unclosed block comment runs to pEnd, and the end text is skipped only when it was
            // found.
            while (p < pEnd && !textStartsWith(p, g.pBlockCommentEnd, g.iBlockCommentEndLen))
                p++;
            p += p < pEnd ? g.iBlockCommentEndLen : 0;
        } else {
            break;
        }
    }
    // A split or comment end may step beyond pEnd; the result never lies past it.
    return p < pEnd ? p : pEnd;
}

// A finished expression notes the code it covers on its first record, and
// takes the comments met inside it: they belong to no step of the tree
// around it, and its translation writes them.
bool CVorRun::keepExpressionSpan(const stLine* pLine, stCompileInfo* pHeader, const char* pFrom)
{
    if (!pHeader || pHeader->cType != 'E')
        return true;
    const char* pStart = firstExpressionByte(pLine, pFrom, pCur);
    pHeader->pVal = const_cast<char*>(pStart);
    pHeader->iValLen = static_cast<uint32_t>(pCur - pStart);
    return takePendingComments(pHeader, pStart, pCur);
}

bool CVorRun::doWithOneLineNode(const stLine* pLine, const stPath* pNode, unsigned iCol)
{
    bool bDebug = walkDebugOn(iCol);
    const stPath* pNext = nextElement(pNode);
    stCompileInfo* pHost = pCurCompileInfo;
    // The header forks from the host record and holds the expression's span. The first empty
    // record after it becomes the first element.
    stCompileInfo* pHeader = newCompileInfo4Line('E', pLine->pName, pLine->iNameLen);
    stCompileInfo* pFirst = newCompileInfo4Line('E', pLine->pName, pLine->iNameLen);
    if (!pHeader || !pFirst)
        return warnMallocFailed();
    pHost->pFork = pHeader;
    pHeader->pNext = pFirst;
    pCurCompileInfo = pFirst;
    // The three stages repeat as operand, then what follows it, then operator. Complete gives true
    // and Failed gives false.
    for (;;) {
        LineAnswer r = readLineOperand(pLine, pNext, iCol, bDebug);
        if (r != LineAnswer::Operand)
            return r == LineAnswer::Complete;
        r = readAfterOperand(pLine, pNext, iCol, bDebug);
        if (r != LineAnswer::Continue)
            return r == LineAnswer::Complete;
        r = readLineOperator(pLine, pNext, iCol, bDebug);
        if (r != LineAnswer::Continue)
            return r == LineAnswer::Complete;
    }
}
