/*
 * Implements the game-record tree node. Each node owns its children through raw pointers and
 * remembers which child is selected as the line to follow. FindOrAddChild and RemoveChild keep
 * that index in step with the child list, GetSelectedChild checks it before use, and subtrees are
 * freed without recursion.
 */
#include "QueltoNode.h"

#include <algorithm>
#include <stdexcept>

CQueltoNode::CQueltoNode(CQueltoNode* parent) : m_pParent(parent) {}

CQueltoNode::~CQueltoNode()
{
    // A record's main line can be a hundred thousand nodes deep: free it with an explicit stack.
    std::vector<CQueltoNode*> pending;
    // Taking the children out first leaves this node with an empty list, so nothing below it is
    // reached twice.
    pending.swap(m_children);
    while (!pending.empty()) {
        CQueltoNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
        // Clearing the list before delete means the node's own destructor finds no children, so
        // each node is freed once and recursion never starts.
        node->m_children.clear();
        delete node;
    }
}

void DeleteNodeTree(CQueltoNode* node) { delete node; }

CQueltoNode* CQueltoNode::FindOrAddChild(int x, int y, int colour)
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        CQueltoNode* c = m_children[i];
        if (c->m_moveX == x && c->m_moveY == y && c->m_colour == colour) {
            // A repeated move reuses its existing child, so replaying a line never duplicates a
            // branch.
            m_selectedChild = static_cast<int>(i);
            return c;
        }
    }
    auto* child = new CQueltoNode(this);
    child->m_moveX = x;
    child->m_moveY = y;
    child->m_colour = colour;
    m_children.push_back(child);
    m_selectedChild = static_cast<int>(m_children.size()) - 1;
    return child;
}

void CQueltoNode::RemoveChild(CQueltoNode* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        delete child;
    }
    // The index is reset even when child was not in the list.
    m_selectedChild = 0;
}

void CQueltoNode::DeleteChildren()
{
    std::vector<CQueltoNode*> children;
    children.swap(m_children);
    for (CQueltoNode* c : children)
        delete c;
}

CQueltoStoneInfo CQueltoNode::GetSetupStone(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_setupStones.size()))
        throw std::out_of_range("set-up stone index");
    return m_setupStones[static_cast<size_t>(i)];
}

CQueltoNode* CQueltoNode::GetSelectedChild() const
{
    if (m_selectedChild < 0 || m_selectedChild >= static_cast<int>(m_children.size()))
        return nullptr;
    return m_children[static_cast<size_t>(m_selectedChild)];
}
