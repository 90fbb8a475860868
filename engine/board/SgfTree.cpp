#include "board/SgfTree.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr int kPass = 1;
constexpr int kStride = 23;      // mailbox row length
constexpr int kFirstPoint = 96;  // lower-left point of the 19 x 19 box
constexpr int kLastPoint = 528;  // upper-right point of the 19 x 19 box
constexpr int kMaxLines = 19;

}  // namespace

// ---- properties ----

SgfProperty::SgfProperty(std::string_view identifier, std::string_view value)
    : identifier(identifier), value(value) {}

SgfProperty::~SgfProperty() { DeleteNext(); }

void SgfProperty::DeleteNext() {
    // Unlink before deleting so each destructor sees an empty rest: no recursion
    // however long the list.
    SgfProperty* p = next;
    next = nullptr;
    while (p) {
        SgfProperty* rest = p->next;
        p->next = nullptr;
        delete p;
        p = rest;
    }
}

void DeleteSgfProperty(SgfProperty* property) { delete property; }

int SgfProperty::ToPoint(std::string_view value, int boardSize) {
    if (value.size() < 2) return kPass;
    const unsigned char x = static_cast<unsigned char>(value[0]);
    const unsigned char y = static_cast<unsigned char>(value[1]);
    if (std::isupper(y)) return kPass;
    // A first character below 'a' is as unreadable as any other bad value.
    if (x < 'a') return kPass;
    const int column = x - 'a';
    const int row = boardSize - 1 - (y - 'a');
    // Never a code outside the 19 x 19 box, whatever size the caller passes.
    if (column >= boardSize || column >= kMaxLines) return kPass;
    if (row < 0 || row >= boardSize || row >= kMaxLines) return kPass;
    return row * kStride + column + kFirstPoint;
}

// ---- nodes ----

SgfNode::~SgfNode() { DeleteSgfProperty(firstProperty); }

bool SgfNode::FindProperty(std::string_view identifier, std::string& value) const {
    for (const SgfProperty* p = firstProperty; p; p = p->next) {
        if (p->identifier == identifier) {
            value = p->value;
            return true;
        }
    }
    return false;
}

void SgfNode::AddProperty(std::string_view identifier, std::string_view value) {
    SgfProperty** link = &firstProperty;
    while (*link) link = &(*link)->next;
    *link = new SgfProperty(identifier, value);
}

void SgfNode::SetProperty(std::string_view identifier, std::string_view value) {
    for (SgfProperty* p = firstProperty; p; p = p->next) {
        if (p->identifier == identifier) {
            p->value = value;
            return;
        }
    }
    AddProperty(identifier, value);
}

bool SgfNode::GetIntProperty(std::string_view identifier, int& value) const {
    std::string text;
    if (!FindProperty(identifier, text)) return false;
    std::istringstream in(text);
    int number = 0;
    if (!(in >> number)) return false;
    value = number;
    return true;
}

bool SgfNode::GetFloatProperty(std::string_view identifier, float& value) const {
    std::string text;
    if (!FindProperty(identifier, text)) return false;
    std::istringstream in(text);
    float number = 0.0f;
    if (!(in >> number)) return false;
    value = number;
    return true;
}

void SgfNode::AddIntProperty(std::string_view identifier, int value) {
    AddProperty(identifier, std::to_string(value));
}

void SgfNode::AddFloatProperty(std::string_view identifier, float value) {
    std::ostringstream out;
    out << value;
    AddProperty(identifier, out.str());
}

std::string SgfNode::PointToText(int point, int boardSize) {
    if (point < kFirstPoint || point > kLastPoint || point % kStride <= 3) return std::string();
    const int column = point % kStride - 4;
    const int row = point / kStride - 4;
    std::string text(2, 'a');
    text[0] = static_cast<char>('a' + column);
    text[1] = static_cast<char>('a' + boardSize - 1 - row);
    return text;
}

SgfNode* SgfNode::AddMoveChild(int point, int boardSize, int color) {
    SgfNode* child = new SgfNode(this);
    SgfNode** link = &firstChild;
    while (*link) link = &(*link)->nextSibling;
    *link = child;
    child->AddProperty(color == 2 ? "B" : "W", PointToText(point, boardSize));
    return child;
}

void SgfNode::AddSetupStone(int point, int boardSize, int color) {
    AddProperty(color == 2 ? "AB" : "AW", PointToText(point, boardSize));
}

void SgfNode::SetResult(float score) {
    if (score >= 1000.0f) {
        SetProperty("RE", "W+R");
    } else if (score <= -1000.0f) {
        SetProperty("RE", "B+R");
    } else if (score == 0.0f) {
        SetProperty("RE", "Draw");
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%c+%1.1f\n", score > 0.0f ? 'W' : 'B',
                      static_cast<double>(std::fabs(score)));
        SetProperty("RE", text);
    }
}

// ---- deleting a subtree ----

void DeleteSgfNode(SgfNode* node) {
    // The tree is binary (first child, next sibling). Rotating each first child
    // up into the sibling chain flattens it as we go, so every node is freed
    // with constant extra memory and no recursion, however deep the record.
    while (node) {
        if (SgfNode* child = node->firstChild) {
            node->firstChild = child->nextSibling;
            child->nextSibling = node;
            node = child;
        } else {
            SgfNode* next = node->nextSibling;
            delete node;
            node = next;
        }
    }
}
