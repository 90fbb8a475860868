// The nodes of an SGF text one by one, for tests that look at what a file holds node by node.
#pragma once

#include "QueltoSgfReader.h"

#include <memory>
#include <string>
#include <vector>

class SgfNodes {
public:
    explicit SgfNodes(const std::string& sgf) : m_root(ReadSgfBytes(sgf))
    {
        std::vector<const CQueltoSgfNode*> pending{m_root.get()};
        while (!pending.empty()) {
            const CQueltoSgfNode* node = pending.back();
            pending.pop_back();
            if (!node)
                continue;
            m_nodes.push_back(node);
            pending.push_back(node->nextSibling);
            pending.push_back(node->firstChild);
        }
    }
    const CQueltoSgfNode* Root() const { return m_root.get(); }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    struct Delete {
        void operator()(CQueltoSgfNode* node) const { delete node; }
    };
    std::unique_ptr<CQueltoSgfNode, Delete> m_root;
    std::vector<const CQueltoSgfNode*> m_nodes;
};
