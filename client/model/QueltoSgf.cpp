/*
 * Builds, queries and frees the small SGF tree. Helpers look up property values and parse their
 * leading numbers, append properties, move nodes and set-up points, and convert between points and
 * two-letter coordinates. Properties form an owned singly linked list, and nodes form a
 * first-child, next-sibling tree. Both are freed without recursion, so a record's length or depth
 * never reaches the call stack.
 */
#include "QueltoSgf.h"

#include "TextHelpers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

CQueltoSgfProperty::CQueltoSgfProperty(std::string name, std::string value)
    : name(std::move(name)), value(std::move(value)) {}

CQueltoSgfProperty::~CQueltoSgfProperty() {
    CQueltoSgfProperty* rest = next;
    // Each property is detached before it is deleted, so every deleted property has a null next
    // and its own destructor loop ends at once.
    next = nullptr;
    while (rest) {
        CQueltoSgfProperty* following = rest->next;
        rest->next = nullptr;
        delete rest;
        rest = following;
    }
}

CQueltoSgfNode::~CQueltoSgfNode() {
    delete firstProperty;
    // The tree is a binary tree (first child, next sibling); rotating every
    // first child up frees it in linear time without a stack.
    CQueltoSgfNode* roots[2] = {firstChild, nextSibling};
    firstChild = nextSibling = nullptr;
    for (CQueltoSgfNode* top : roots) {
        while (top) {
            // Each rotation makes the first child the new top, with the old top as its next
            // sibling. For example, top A with child B becomes B with sibling A, and A's first
            // child becomes B's old sibling. A node is deleted only once it has no first child.
            if (top->firstChild) {
                CQueltoSgfNode* left = top->firstChild;
                top->firstChild = left->nextSibling;
                left->nextSibling = top;
                top = left;
            } else {
                CQueltoSgfNode* right = top->nextSibling;
                top->nextSibling = nullptr;
                delete top;
                top = right;
            }
        }
    }
}

const std::string* GetSgfText(const CQueltoSgfNode* node, const char* name) {
    for (const CQueltoSgfProperty* p = node ? node->firstProperty : nullptr; p; p = p->next)
        if (p->name == name)
            return &p->value;
    return nullptr;
}

bool ParseLeadingInt(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // Stopping at INT_MAX + 1 keeps n from overflowing on long digit runs. It still lets
        // "-2147483648" come out as INT_MIN, while "99999999999" saturates to INT_MAX.
        if (n > INT_MAX)
            n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        n = -n;
    value = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
    return true;
}

bool ParseLeadingFloat(const std::string& text, float& value) {
    double number = 0.0;
    // A number whose magnitude exceeds FLT_MAX is refused and leaves value unchanged instead of
    // becoming infinity.
    if (!ParseLeadingDecimal(text, number) || std::fabs(number) > FLT_MAX)
        return false;
    value = static_cast<float>(number);
    return true;
}

bool GetSgfInt(const CQueltoSgfNode* node, const char* name, int& value) {
    const std::string* text = GetSgfText(node, name);
    if (!text)
        return false;
    // The parse result is ignored, so a value that does not start with a number still counts as
    // found, with value unchanged.
    ParseLeadingInt(*text, value);
    return true;
}

bool GetSgfKomi(const CQueltoSgfNode* node, float& komi) {
    const std::string* text = GetSgfText(node, "KM");
    if (!text)
        return false;
    ParseLeadingFloat(*text, komi);
    return true;
}

void AddSgfProperty(const std::string& value, const char* name, CQueltoSgfNode* node) {
    CQueltoSgfProperty** link = &node->firstProperty;
    while (*link)
        link = &(*link)->next;
    *link = new CQueltoSgfProperty(name, value);
}

std::string SgfPointText(int x, int y) {
    if (x < 0 || y < 0)
        return std::string();
    // For example, x 2 and y 3 give "cd".
    return std::string{static_cast<char>(x + 'a'), static_cast<char>(y + 'a')};
}

void SgfTextToPoint(const std::string& value, int size, int& x, int& y) {
    x = y = -1;
    if (value.size() < 2)
        return;
    int a = value[0] - 'a', b = value[1] - 'a';
    // On a board of size 19, "tt" gives offsets 19 and 19, which are not below the size, so it
    // reads as (-1, -1), a pass.
    if (value[0] < 'a' || value[0] > 'z' || value[1] < 'a' || value[1] > 'z' || a >= size || b >= size)
        return;
    x = a;
    y = b;
}

bool SgfTextToRectangle(const std::string& value, int size, int& left, int& top, int& right, int& bottom) {
    if (value.size() < 5 || value[2] != ':')
        return false;
    int x0, y0, x1, y1;
    SgfTextToPoint(value.substr(0, 2), size, x0, y0);
    SgfTextToPoint(value.substr(3, 2), size, x1, y1);
    // SgfTextToPoint sets both coordinates to -1 on failure, so testing x alone also covers y. For
    // example, "cc:aa" gives left 0, top 0, right 2, bottom 2.
    if (x0 < 0 || x1 < 0)
        return false;
    left = std::min(x0, x1);
    right = std::max(x0, x1);
    top = std::min(y0, y1);
    bottom = std::max(y0, y1);
    return true;
}

CQueltoSgfNode* AddSgfMove(CQueltoSgfNode* node, int x, int y, int colour) {
    auto* child = new CQueltoSgfNode(node);
    CQueltoSgfNode** link = &node->firstChild;
    while (*link)
        link = &(*link)->nextSibling;
    *link = child;
    AddSgfProperty(SgfPointText(x, y), colour == 2 ? "B" : "W", child);
    return child;
}

void AddSgfSetup(CQueltoSgfNode* node, int x, int y, int colour) {
    AddSgfProperty(SgfPointText(x, y), colour == 2 ? "AB" : "AW", node);
}

void AddSgfEmpty(CQueltoSgfNode* node, int x, int y) {
    AddSgfProperty(SgfPointText(x, y), "AE", node);
}
