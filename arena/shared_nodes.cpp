// Expression nodes and indentation levels have no pool of their own: they
// share the string pool, whose nodes have the same size and keep their pool
// link at the same place.
#include "vorl_run.h"

static_assert(sizeof(stExprInfo) == sizeof(stString), "expression nodes live in the string pool");
static_assert(sizeof(stIndent) == sizeof(stString), "indentation levels live in the string pool");
static_assert(offsetof(stExprInfo, pPrev) == offsetof(stString, pNext), "shared pool link");
static_assert(offsetof(stIndent, pNext) == offsetof(stString, pNext), "shared pool link");

bool CVorRun::freeExprInfoNode(stExprInfo*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringNode(pNode);
}

bool CVorRun::freeExprInfoList(stExprInfo*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringList(pNode);
}

bool CVorRun::freeIndentNode(stIndent*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringNode(pNode);
}

bool CVorRun::freeIndentList(stIndent*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringList(pNode);
}

stExprInfo* CVorRun::takeExprInfoNode()
{
    return clearedNodeOrWarn(reinterpret_cast<stExprInfo*>(getStringNode()));
}
