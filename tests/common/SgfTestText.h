// Small helpers for the SGF tests: parse from and write to strings, and an
// iterative structural comparison of two trees.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/SgfReader.h"
#include "board/SgfTree.h"
#include "board/SgfWriter.h"

inline SgfNode* ParseSgfText(const std::string& text) {
    std::istringstream in(text);
    SgfReader reader(&in);
    return reader.Parse();
}

inline std::string WriteSgfText(SgfNode* root) {
    std::ostringstream out;
    SgfWriter writer(&out);
    writer.Write(root);
    return out.str();
}

// Same shape, and the same properties in the same order at every node.
inline bool SameSgfTree(const SgfNode* a, const SgfNode* b) {
    std::vector<std::pair<const SgfNode*, const SgfNode*>> work{{a, b}};
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        if (!x || !y) {
            if (x != y) return false;
            continue;
        }
        const SgfProperty* p = x->firstProperty;
        const SgfProperty* q = y->firstProperty;
        for (; p && q; p = p->next, q = q->next) {
            if (p->identifier != q->identifier || p->value != q->value) return false;
        }
        if (p || q) return false;
        work.push_back({x->firstChild, y->firstChild});
        work.push_back({x->nextSibling, y->nextSibling});
    }
    return true;
}

// Children of a node in order.
inline std::vector<SgfNode*> SgfChildren(const SgfNode* node) {
    std::vector<SgfNode*> children;
    for (SgfNode* c = node->firstChild; c; c = c->nextSibling) children.push_back(c);
    return children;
}
