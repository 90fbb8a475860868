#include "board/SgfWriter.h"

#include <ostream>
#include <vector>

bool SgfWriter::Write(SgfNode* root) {
    if (!m_out || !m_out->good() || !root) return false;
    m_column = 0;
    WriteTree(root);
    return true;
}

void SgfWriter::WriteTree(SgfNode* node) {
    // open[i]: the variation being written at the i-th open branch.
    std::vector<SgfNode*> open;
    PutChar('(');
    for (;;) {
        WriteNode(node);
        SgfNode* child = node->firstChild;
        if (child && !child->nextSibling) {  // same line of play
            node = child;
            continue;
        }
        if (child) {  // a branch: each child is a tree of its own
            open.push_back(child);
            PutChar('(');
            node = child;
            continue;
        }
        // End of a line: close its tree, then every branch it finishes.
        PutChar(')');
        for (;;) {
            if (open.empty()) return;
            if (SgfNode* next = open.back()->nextSibling) {
                open.back() = next;
                PutChar('(');
                node = next;
                break;
            }
            open.pop_back();
            PutChar(')');
        }
    }
}

void SgfWriter::WriteNode(SgfNode* node) {
    PutChar(';');
    for (SgfProperty* p = node->firstProperty; p; p = p->next) p->written = false;
    for (SgfProperty* p = node->firstProperty; p; p = p->next) {
        if (p->written) continue;
        // Lengths are those of the unescaped text.
        BreakLineIfNeeded(static_cast<int>(p->identifier.size() + p->value.size() + 2));
        WriteEscaped(p->identifier);
        PutChar('[');
        WriteEscaped(p->value);
        for (SgfProperty* q = p->next; q; q = q->next) {
            if (q->identifier != p->identifier) continue;
            q->written = true;
            if (p->identifier == "C") {
                PutChar('\n');  // comments join into one value
            } else {
                PutChar(']');
                BreakLineIfNeeded(static_cast<int>(q->value.size() + 2));
                PutChar('[');
            }
            WriteEscaped(q->value);
        }
        PutChar(']');
    }
}

void SgfWriter::WriteEscaped(std::string_view text) {
    for (char c : text) {
        if (c == '[' || c == '\\' || c == ']') PutChar('\\');
        PutChar(c);
    }
}

void SgfWriter::PutChar(char c) {
    m_out->put(c);
    ++m_column;
}

void SgfWriter::BreakLineIfNeeded(int length) {
    if (m_column + length >= kLineWidth) NewLine();
}

void SgfWriter::NewLine() {
    m_out->put('\n');
    m_out->flush();
    m_column = 0;
}
