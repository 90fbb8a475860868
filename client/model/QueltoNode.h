// One node of a game record's tree, and the small records the document keeps.
#pragma once

#include <string>
#include <vector>

// A set-up stone: colour 2 adds a black stone, 1 a white one, 0 empties the point.
struct CQueltoStoneInfo {
    int x = 0;
    int y = 0;
    int colour = 0;
};

// A move of the printed figure played on a point that already carries a numbered stone.
struct CAltMove {
    int moveNumber = 0;
    int colour = 0;
    int firstMoveNumber = 0;
};

// One of the five candidate moves: a pass is (-1, -1); (-1, -1, 0, 0.0) is the reset value.
struct CCandidateMove {
    int x = -1;
    int y = -1;
    int playouts = 0;
    float winRate = 0.0f;
};

// One side's game clock.
struct CClockState {
    int usedSeconds = 0;
    bool timerOn = false;
    int leftSeconds = 0;
    int periodsLeft = 0;
    int periodSeconds = 0;
    bool inByoyomi = false;
};

// A node owns its children. Siblings are told apart by (move x, move y, colour) only.
class CQueltoNode {
public:
    explicit CQueltoNode(CQueltoNode* parent);
    ~CQueltoNode(); // frees the whole subtree, however deep, without recursion
    CQueltoNode(const CQueltoNode&) = delete;
    CQueltoNode& operator=(const CQueltoNode&) = delete;

    // The child with this move becomes the selected one; a new child is appended when none has it.
    CQueltoNode* FindOrAddChild(int x, int y, int colour);
    // Deletes child with its subtree; the others keep their order and child 0 becomes selected.
    void RemoveChild(CQueltoNode* child);
    // Deletes every child; the selected index is left for the next FindOrAddChild to set.
    void DeleteChildren();
    // A copy of set-up stone i; throws std::out_of_range for an index outside the list.
    CQueltoStoneInfo GetSetupStone(int i) const;

    // The selected child, or null when the index names none.
    CQueltoNode* GetSelectedChild() const;
    bool IsPass() const { return m_moveX == -1 && m_moveY == -1; }

    CQueltoNode* m_pParent;
    std::vector<CQueltoNode*> m_children;
    std::vector<CQueltoStoneInfo> m_setupStones;
    int m_selectedChild = 0;
    int m_moveX = -2;
    int m_moveY = -2;
    int m_colour = 0;
    int m_time = 0;
    int m_eval = -1;
    std::string m_comment; // UTF-8
    int m_engineStones = 0; // records this node added to the engine's history; GoBack undoes them
};

// Deletes a subtree held by a raw pointer without recursion (null is fine).
void DeleteNodeTree(CQueltoNode* node);
