// Expression nodes and indentation levels have no pool of their own: they
// share the string pool, whose nodes have the same size and keep their pool
// link at the same place.
#include "vorl_language.h"

static_assert(sizeof(stExprInfo) == sizeof(stString), "expression nodes live in the string pool");
static_assert(sizeof(stIndent) == sizeof(stString), "indentation levels live in the string pool");
static_assert(offsetof(stExprInfo, pPrev) == offsetof(stString, pNext), "shared pool link");
static_assert(offsetof(stIndent, pNext) == offsetof(stString, pNext), "shared pool link");

bool CVorLanguage::freeExprInfoNode(stExprInfo*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringNode(pNode);
}

bool CVorLanguage::freeExprInfoList(stExprInfo*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringList(pNode);
}

bool CVorLanguage::freeIndentNode(stIndent*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringNode(pNode);
}

bool CVorLanguage::freeIndentList(stIndent*& p)
{
    stString* pNode = reinterpret_cast<stString*>(p);
    p = nullptr;
    return freeStringList(pNode);
}
