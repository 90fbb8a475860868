// A record's nodes in the order its files hold them, for the writers: the root, then each line
// down from it. A node's children come the selected one first and then the others in turn,
// wrapping around; where a node has several, each child's line is a variation of its own, opened
// before the child and closed after the last node below it.
#pragma once

#include "QueltoNode.h"

#include <vector>

// The visitor is called, in file order:
//   bool Node(const CQueltoNode& node)       the root first, then every node written; false stops
//   bool PassesOver(const CQueltoNode& child) an only child written as nothing, whose children take
//                                            its place (asked before its parent's children are)
//   void OpenVariation(), void CloseVariation()
// Answers false when the visitor stopped the walk. Only the nodes with several children whose
// variations are open are kept, so neither the length nor the nesting of a record reaches the
// call stack.
template <class Visitor>
bool WalkRecord(const CQueltoNode& root, Visitor& visitor)
{
    if (!visitor.Node(root))
        return false;
    // A node with several children, and the next of them to write.
    struct Branch {
        const CQueltoNode* parent;
        int next;
    };
    std::vector<Branch> open;
    const CQueltoNode* node = &root;
    for (;;) {
        const CQueltoNode* parent = node;
        while (parent->m_children.size() == 1 && visitor.PassesOver(*parent->m_children[0]))
            parent = parent->m_children[0];
        const size_t count = parent->m_children.size();
        if (count == 1) {
            node = parent->m_children[0];
            if (!visitor.Node(*node))
                return false;
            continue;
        }
        if (count > 1) {
            open.push_back({parent, 0});
        } else {
            // The end of a line: the end of its variation, and of each variation that ends with it.
            for (;;) {
                if (open.empty())
                    return true;
                visitor.CloseVariation();
                if (open.back().next < static_cast<int>(open.back().parent->m_children.size()))
                    break;
                open.pop_back();
            }
        }
        Branch& branch = open.back();
        const int children = static_cast<int>(branch.parent->m_children.size());
        const int selected = ((branch.parent->m_selectedChild % children) + children) % children;
        node = branch.parent->m_children[static_cast<size_t>((selected + branch.next++) % children)];
        visitor.OpenVariation();
        if (!visitor.Node(*node))
            return false;
    }
}
