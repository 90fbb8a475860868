// Helpers shared by the record tests.
#pragma once

#include <memory>
#include <string>

#include "QueltoSgf.h"

struct SgfTreeDeleter {
    void operator()(CQueltoSgfNode* node) const { delete node; }
};
using SgfTreePtr = std::unique_ptr<CQueltoSgfNode, SgfTreeDeleter>;

// A compact view of a tree: ";" per node, name=value| per property, children
// in parentheses when a node has more than one.
inline void DumpSgf(const CQueltoSgfNode* node, std::string& out) {
    for (;;) {
        out += ';';
        for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next)
            out += p->name + "=" + p->value + "|";
        if (!node->firstChild)
            return;
        if (!node->firstChild->nextSibling) {
            node = node->firstChild;
            continue;
        }
        for (const CQueltoSgfNode* c = node->firstChild; c; c = c->nextSibling) {
            out += '(';
            DumpSgf(c, out);
            out += ')';
        }
        return;
    }
}

inline std::string DumpSgf(const CQueltoSgfNode* node) {
    std::string out;
    if (node)
        DumpSgf(node, out);
    else
        out = "null";
    return out;
}
