// The engine's own SGF tree: nodes holding singly linked property lists, each
// property one identifier and one unescaped value. Used by the engine's game record, the
// offline tools (reading records) and the tree dump (building and printing one).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "board/TuqColor.h"

// One property with exactly one value; "AB[aa][bb]" is held as two properties.
struct SgfProperty {
    std::string identifier;
    std::string value;
    SgfProperty* next = nullptr;  // owned: the rest of the node's list
    bool written = false;         // scratch mark of the writer

    SgfProperty(std::string_view identifier, std::string_view value);
    ~SgfProperty();  // frees the rest of the list too (iteratively)
    SgfProperty(const SgfProperty&) = delete;
    SgfProperty& operator=(const SgfProperty&) = delete;

    // Frees the rest of the list after this property.
    void DeleteNext();

    // The point code of this value on a board of the given size, 1 (pass) when
    // the value is not a point of that board.
    int ToPoint(int boardSize) const { return ToPoint(value, boardSize); }
    static int ToPoint(std::string_view value, int boardSize);
};

// Frees a property and the rest of its list; null is nothing.
void DeleteSgfProperty(SgfProperty* property);

// A node owns its properties, its first child and, through that child's chain
// of next siblings, all of its children. The first child is the main line.
// Deleting a node frees only its properties: free a subtree with DeleteSgfNode.
struct SgfNode {
    SgfNode* parent = nullptr;
    SgfProperty* firstProperty = nullptr;
    SgfNode* firstChild = nullptr;
    SgfNode* nextSibling = nullptr;

    explicit SgfNode(SgfNode* parent = nullptr) : parent(parent) {}
    ~SgfNode();
    SgfNode(const SgfNode&) = delete;
    SgfNode& operator=(const SgfNode&) = delete;

    // Copies the value of the first property with exactly this identifier.
    bool FindProperty(std::string_view identifier, std::string& value) const;
    // Appends at the end of the list; duplicates are allowed.
    void AddProperty(std::string_view identifier, std::string_view value);
    // Replaces the first value with this identifier, else appends.
    void SetProperty(std::string_view identifier, std::string_view value);

    // Stream extraction: leading blanks skipped, trailing text ignored.
    bool GetIntProperty(std::string_view identifier, int& value) const;
    bool GetFloatProperty(std::string_view identifier, float& value) const;
    void AddIntProperty(std::string_view identifier, int value);
    void AddFloatProperty(std::string_view identifier, float value);

    // Two letters, column then row counted from the top; "" for a pass or any
    // code outside the 19 x 19 box.
    static std::string PointToText(int point, int boardSize);

    // Appends a new last child holding "B" (colour 2) or "W" (any other colour).
    SgfNode* AddMoveChild(int point, int boardSize, int color);
    // Adds "AB" (colour 2) or "AW" (any other colour).
    void AddSetupStone(int point, int boardSize, int color);
    // "RE" from a score that is positive when White is ahead.
    void SetResult(float score);
};

// Frees the node, its later siblings, all their descendants and properties,
// without recursion; null is nothing. The caller unlinks the node first.
void DeleteSgfNode(SgfNode* node);

// Owner of a parsed root node.
struct SgfTree {
    SgfNode* root = nullptr;

    SgfTree() = default;
    explicit SgfTree(SgfNode* root) : root(root) {}
    ~SgfTree() { DeleteSgfNode(root); }
    SgfTree(const SgfTree&) = delete;
    SgfTree& operator=(const SgfTree&) = delete;
};

// One step of a record's main line: a move ("B", "W"), a set-up stone ("AB", "AW"), a removed
// stone ("AE") or the side to move ("PL").
struct SgfLineStep {
    enum Kind { MOVE, SETUP, REMOVAL, PLAYER };
    Kind kind;
    const SgfNode* node;   // the node holding the property
    int point;             // the value's point (1 for a pass or no point of the board); 0 for PLAYER
    int color;             // the stone's colour, the side named by PLAYER, COLOR_EMPTY for REMOVAL
};

// Hands the main line's steps (from the root down each node's first child), property by
// property in record order, to step; the walk ends when step returns false. Every replay of a
// record (the game record, the learning tools) reads the record through this one walk.
template <class Step>
void WalkMainLine(const SgfNode* root, int boardSize, Step&& step)
{
    for (const SgfNode* node = root; node; node = node->firstChild) {
        for (const SgfProperty* p = node->firstProperty; p; p = p->next) {
            const std::string& id = p->identifier;
            SgfLineStep s{SgfLineStep::MOVE, node, 0, COLOR_EMPTY};
            if (id == "B" || id == "W") {
                s = {SgfLineStep::MOVE, node, p->ToPoint(boardSize), id == "B" ? COLOR_BLACK : COLOR_WHITE};
            } else if (id == "AB" || id == "AW") {
                s = {SgfLineStep::SETUP, node, p->ToPoint(boardSize), id == "AB" ? COLOR_BLACK : COLOR_WHITE};
            } else if (id == "AE") {
                s = {SgfLineStep::REMOVAL, node, p->ToPoint(boardSize), COLOR_EMPTY};
            } else if (id == "PL") {
                const bool white = !p->value.empty() && std::toupper(static_cast<unsigned char>(p->value[0])) == 'W';
                s = {SgfLineStep::PLAYER, node, 0, white ? COLOR_WHITE : COLOR_BLACK};
            } else {
                continue;
            }
            if (!step(s))
                return;
        }
    }
}
