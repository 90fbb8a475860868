// The program's small SGF tree: nodes holding lists of single-valued
// properties, as the SGF reader builds it and the SGF writer prints it.
#pragma once

#include <string>

// One property value. A property with several values is held as several
// properties of the same name, one value each, in file order.
class CQueltoSgfProperty {
public:
    CQueltoSgfProperty(std::string name, std::string value);
    // Deletes the rest of the list too, without recursion.
    virtual ~CQueltoSgfProperty();

    CQueltoSgfProperty(const CQueltoSgfProperty&) = delete;
    CQueltoSgfProperty& operator=(const CQueltoSgfProperty&) = delete;

    CQueltoSgfProperty* next = nullptr;  // owned
    std::string name;
    std::string value;
    bool written = false;  // used by the writer only
};

// One node. Its children are its first child and that child's chain of next
// siblings; a sequence of nodes in a file is a chain of first children.
class CQueltoSgfNode {
public:
    explicit CQueltoSgfNode(CQueltoSgfNode* parent = nullptr) : parent(parent) {}
    // Deletes the properties, the first child and the next sibling, so deleting
    // the root frees the whole tree. Iterative: a record's length or nesting
    // never reaches the stack.
    virtual ~CQueltoSgfNode();

    CQueltoSgfNode(const CQueltoSgfNode&) = delete;
    CQueltoSgfNode& operator=(const CQueltoSgfNode&) = delete;

    CQueltoSgfNode* parent = nullptr;
    CQueltoSgfProperty* firstProperty = nullptr;  // owned
    CQueltoSgfNode* firstChild = nullptr;         // owned
    CQueltoSgfNode* nextSibling = nullptr;        // owned
};

// The value of the node's first property of that name, or null.
const std::string* GetSgfText(const CQueltoSgfNode* node, const char* name);
// Found? The int is read as "%d" reads it (leading blanks, a sign, digits,
// saturated); a value that does not start with a number leaves it unchanged.
bool GetSgfInt(const CQueltoSgfNode* node, const char* name, int& value);
// Found? The komi from "KM" as "%f" reads it; only a finite number is taken.
bool GetSgfKomi(const CQueltoSgfNode* node, float& komi);

// Appends a property at the end of the node's list.
void AddSgfProperty(const std::string& value, const char* name, CQueltoSgfNode* node);
// A new node appended as the last child of node, holding "B" (colour 2) or
// "W" (any other colour) with the point (the empty value for a pass).
CQueltoSgfNode* AddSgfMove(CQueltoSgfNode* node, int x, int y, int colour);
// Appends "AB" (colour 2) or "AW" (any other colour) with the point.
void AddSgfSetup(CQueltoSgfNode* node, int x, int y, int colour);
// Appends "AE" with the point.
void AddSgfEmpty(CQueltoSgfNode* node, int x, int y);

// "%c%c" of x + 'a' and y + 'a'; the empty value when x or y is negative.
std::string SgfPointText(int x, int y);
// The point of a value: two lower-case letters with offsets below the board
// size (extra characters ignored); anything else is (-1, -1), a pass.
void SgfTextToPoint(const std::string& value, int size, int& x, int& y);

// A compressed point list's rectangle ("aa:cc", two corners in either order), when both corners
// are points on the board; false for anything else.
bool SgfTextToRectangle(const std::string& value, int size, int& left, int& top, int& right, int& bottom);

// "%d" and "%f" as the record readers read numbers, without overflow; "%f" in the "C" locale
// whatever the user's, and only finite.
bool ParseLeadingInt(const std::string& text, int& value);
bool ParseLeadingFloat(const std::string& text, float& value);
