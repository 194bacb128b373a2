// Shared fixture of the linking tests: definitions built by hand, their texts
// in writable buffers as the readers would leave them in the loaded syntax
// text.
#ifndef VORL_GRAMMAR_SUPPORT_H
#define VORL_GRAMMAR_SUPPORT_H

#include "test_support.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

class GrammarTest : public VorlTest {
protected:
    std::deque<std::vector<char>> buffers;

    // A writable copy of s followed by four zero bytes, alive for the test.
    char* keep(const std::string& s)
    {
        buffers.emplace_back(s.begin(), s.end());
        buffers.back().insert(buffers.back().end(), 4, '\0');
        return buffers.back().data();
    }

    // A tree from C_part lines "<marks> <path char> <content>" and T_part
    // lines "<marks> :<name> <path char> <content>", where a "-----" entry
    // starts a new group. C_part lines are numbered from 2, T_part lines go
    // on after them as in the syntax file. Each C_part line carries its
    // position (from 1) in iOtherNameLen, so that moved copies can be told
    // apart.
    stTree* addTree(const std::string& name, const std::vector<std::string>& cpl,
                    const std::vector<std::string>& tran = {})
    {
        stTree* pTree = ctx.getTreeNode();
        std::memset(pTree, 0, sizeof(*pTree));
        pTree->pName = keep(name);
        pTree->iNameLen = static_cast<uint32_t>(name.size());
        pTree->iColumns = static_cast<uint32_t>(cpl[0].find(' '));
        addCplLevels(pTree, cpl);
        addTranLevels(pTree, tran, static_cast<uint32_t>(cpl.size() + 3));
        pTree->pNext = ctx.grammar.pTreeList;
        ctx.grammar.pTreeList = pTree;
        return pTree;
    }

    stStr* addStr(const std::string& name)
    {
        stStr* pStr = ctx.getStrNode();
        std::memset(pStr, 0, sizeof(*pStr));
        pStr->pName = keep(name);
        pStr->iNameLen = static_cast<uint32_t>(name.size());
        pStr->pNext = ctx.grammar.pStrList;
        ctx.grammar.pStrList = pStr;
        return pStr;
    }

    stLine* addLine(const std::string& name)
    {
        stLine* pLine = ctx.getLineNode();
        std::memset(pLine, 0, sizeof(*pLine));
        pLine->pName = keep(name);
        pLine->iNameLen = static_cast<uint32_t>(name.size());
        pLine->pNext = ctx.grammar.pLineList;
        ctx.grammar.pLineList = pLine;
        return pLine;
    }

    void addAttrGroup(const std::string& name)
    {
        stString* pGroup = ctx.getStringNode();
        std::memset(pGroup, 0, sizeof(*pGroup));
        pGroup->pText = keep(name);
        pGroup->iLen = static_cast<uint32_t>(name.size());
        pGroup->pNext = ctx.grammar.pAttrGroupList;
        ctx.grammar.pAttrGroupList = pGroup;
    }

    // The path head of column iPathNo (from 1) of a tree, or null.
    stPathHead* head(stTree* pTree, unsigned iPathNo)
    {
        for (stPathHead* p = ctx.grammar.pPathHeadList; p; p = p->pNext)
            if (p->pTree == pTree && p->iPathNo == iPathNo)
                return p;
        return nullptr;
    }

private:
    void addCplLevels(stTree* pTree, const std::vector<std::string>& cpl)
    {
        stTreeCplLevel** ppLast = &pTree->pCplLevels;
        for (size_t i = 0; i < cpl.size(); i++) {
            stTreeCplLevel* pLevel = ctx.getTreeCplLevelNode();
            std::memset(pLevel, 0, sizeof(*pLevel));
            pLevel->pLine = keep(cpl[i]);
            pLevel->cPathChar = pLevel->pLine[pTree->iColumns + 1];
            pLevel->pContent = pLevel->pLine + pTree->iColumns + 3;
            pLevel->iContentLen = static_cast<uint32_t>(cpl[i].size() - pTree->iColumns - 3);
            pLevel->iLineNo = static_cast<uint32_t>(i + 2);
            pLevel->iOtherNameLen = static_cast<uint32_t>(i + 1);
            *ppLast = pLevel;
            ppLast = &pLevel->pNext;
        }
    }

    // iLine is the line after the "-----" line that ends the C_part.
    void addTranLevels(stTree* pTree, const std::vector<std::string>& tran, uint32_t iLine)
    {
        char cGroupStart = 1;
        stTreeTranLevel** ppTran = &pTree->pTranLevels;
        for (const std::string& s : tran) {
            iLine++;
            if (s == "-----") {
                cGroupStart = 1;
                continue;
            }
            stTreeTranLevel* pLevel = ctx.getTreeTranLevelNode();
            std::memset(pLevel, 0, sizeof(*pLevel));
            pLevel->cGroupStart = cGroupStart;
            cGroupStart = 0;
            pLevel->pLine = keep(s);
            pLevel->iLineNo = iLine - 1;
            size_t iBar = s.find_first_of("|/\\+!", pTree->iColumns);
            pLevel->cPathChar = s[iBar];
            pLevel->pContent = pLevel->pLine + iBar + 2;
            pLevel->iContentLen = static_cast<uint32_t>(s.size() - iBar - 2);
            *ppTran = pLevel;
            ppTran = &pLevel->pNext;
        }
    }
};

#endif
