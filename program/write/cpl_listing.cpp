// The listing of run type C: one tab-separated row per matched step, a
// group end row per tree match, and the rows of the expressions.
#include "vorl_run.h"

#include <cstring>

// The row pieces are appended at p, which moves on.
char* CVorRun::appendText(char* p, const char* pText, uint32_t iLen)
{
    if (iLen)
        std::memcpy(p, pText, iLen);
    return p + iLen;
}

// Decimal digits by hand: a listing has several numbers on every row, and
// the formatted-print family spent a fifth of run type C on them.
char* CVorRun::appendNum(char* p, uint32_t iValue)
{
    char sz[10];
    char* q = sz + sizeof sz;
    do {
        *--q = static_cast<char>('0' + iValue % 10);
        iValue /= 10;
    } while (iValue);
    return appendText(p, q, static_cast<uint32_t>(sz + sizeof sz - q));
}

// One letter per indentation character: b for a blank, t for a tab.
char* CVorRun::appendIndentLetters(char* p, const char* pLine, uint32_t iIndent)
{
    for (uint32_t i = 0; i < iIndent; i++)
        *p++ = pLine[i] == '\t' ? 't' : 'b';
    return p;
}

// The row start of a row about pData: its line data and its object.
CVorRun::stRowStart CVorRun::rowStart(uint32_t iRow, const stCompileInfo* pData, uint32_t iGroup)
{
    stRowStart row;
    row.iRow = iRow;
    row.cType = pData->cType;
    row.iLine = pData->iLineNo;
    row.pLine = pData->pLineStart;
    row.iIndent = pData->iIndentLen;
    row.iGroup = iGroup;
    row.pName = pData->pObjName;
    row.iNameLen = pData->iObjNameLen;
    return row;
}

// The fields every step and element row begins with: row, type, line,
// indentation letters, group and object name, each with its tab.
char* CVorRun::appendRowStart(char* p, const stRowStart& row)
{
    p = appendNum(p, row.iRow);
    *p++ = '\t';
    *p++ = row.cType;
    *p++ = '\t';
    p = appendNum(p, row.iLine);
    *p++ = '\t';
    p = appendIndentLetters(p, row.pLine, row.iIndent);
    *p++ = '\t';
    p = appendNum(p, row.iGroup);
    *p++ = '\t';
    p = appendText(p, row.pName, row.iNameLen);
    *p++ = '\t';
    return p;
}

bool CVorRun::writeResultList4Tree(const stRowStart& row, uint32_t iPathNo, const char* pOther,
                                        uint32_t iOtherLen, const char* pText, uint32_t iTextLen)
{
    uint32_t iEstimate = row.iIndent + row.iNameLen + iOtherLen + iTextLen + 62;
    char* p = reserveListingRow(iEstimate);
    if (!p)
        return true;
    p = appendRowStart(p, row);
    p = appendNum(p, iPathNo);
    *p++ = '\t';
    p = pOther ? appendText(p, pOther, iOtherLen) : appendNum(p, iOtherLen);
    *p++ = '\t';
    p = appendText(p, pText, iTextLen);
    *p++ = '\n';
    return finishListingRow(p, iEstimate);
}

bool CVorRun::writeLastResult4Tree(uint32_t iRow, uint32_t iGroup, const char* pName, uint32_t iNameLen,
                                        uint32_t iFirstRow)
{
    uint32_t iEstimate = iNameLen + 72;
    char* p = reserveListingRow(iEstimate);
    if (!p)
        return true;
    p = appendNum(p, iRow);
    p = appendText(p, "\tP\t\t\t", 5);
    p = appendNum(p, iGroup);
    *p++ = '\t';
    p = appendText(p, pName, iNameLen);
    p = appendText(p, "\t\t\t", 3);
    p = appendNum(p, iFirstRow);
    *p++ = '\n';
    return finishListingRow(p, iEstimate);
}

// The rows of one record's children; a nested tree match opens a group of
// its own, numbered before the groups inside it.
bool CVorRun::go2CompileInfoTree4Cpl(stCompileInfo* x)
{
    uint32_t iGroup = ++iGroupNo;
    for (stCompileInfo* c = x->pNext; c; c = c->pNext) {
        if (x->cType != 'P') {
            doWithCompileInfo4Line4CT(c, iGroup);
            continue;
        }
        if (c->pText && c->iTextLen)
            writeResultList4Tree(rowStart(++iRowNo, c, iGroup), c->iPathNo, c->pOtherName, c->iOtherNameLen,
                                 c->pText, c->iTextLen);
        if (stCompileInfo* f = c->pFork) {
            uint32_t iFirst = iRowNo + 1;
            uint32_t iInner = iGroupNo + 1;
            go2CompileInfoTree4Cpl(f);
            if (f->cType == 'P')
                writeLastResult4Tree(++iRowNo, iInner, f->pObjName, f->iObjNameLen, iFirst);
        }
    }
    return true;
}

bool CVorRun::printOneLineCompileInfo(stCompileInfo* x)
{
    std::fprintf(msgOut(), "printOneLineCompileInfo !!!!!!\n");
    for (stCompileInfo* c = x->pFork; c; c = c->pNext) {
        std::fprintf(msgOut(), "addr = %p\n", static_cast<void*>(c));
        std::fprintf(msgOut(), "pFork = %p\n", static_cast<void*>(c->pFork));
        printMsgStr("Obj Name", c->pObjName, c->iObjNameLen);
        std::fprintf(msgOut(), "Type = %c\n", c->cKind);
        ElemKind k = elemKind(c);
        if (k == ElemKind::Operator || k == ElemKind::Prefix || k == ElemKind::Suffix) {
            std::fprintf(msgOut(), "iPriority = %u\n", c->iOprPriority);
            for (stString* w = c->pWords; w && (k != ElemKind::Operator || w->pNext); w = w->pNext)
                printMsgStr("Opr", w->pText, w->iLen);
        } else {
            std::fprintf(msgOut(), "iPriority = %u\n", c->iPriority);
            printMsgStr("Val1", c->pVal, c->iValLen);
        }
        std::fprintf(msgOut(), "-----------\n");
    }
    return true;
}
