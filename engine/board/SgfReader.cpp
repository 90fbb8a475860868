#include "board/SgfReader.h"

#include <cctype>
#include <istream>
#include <string>

namespace {

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

}  // namespace

SgfNode* SgfReader::Parse() {
    if (!m_in || !m_in->good()) return nullptr;
    m_depth = 0;
    m_refused = false;
    m_current = SkipSpace();
    return ReadTree(nullptr);
}

char SgfReader::SkipSpace() {
    if (m_refused) return 0;
    for (;;) {
        const int c = m_in->get();
        if (c == std::char_traits<char>::eof()) return 0;
        if (!std::isspace(c)) return static_cast<char>(c);
    }
}

char SgfReader::ReadChar() {
    const int c = m_in->get();
    return c == std::char_traits<char>::eof() ? 0 : static_cast<char>(c);
}

SgfNode* SgfReader::ReadTree(SgfNode* parent) {
    if (m_refused || m_current != '(') return nullptr;
    if (m_depth >= kMaxDepth) {
        m_refused = true;
        m_current = 0;
        return nullptr;
    }
    ++m_depth;
    m_current = SkipSpace();

    // The sequence: each node is the first child of the one before.
    SgfNode* first = nullptr;
    SgfNode* last = nullptr;
    if (m_current == ';') {
        first = last = ReadNode(parent);
        while (m_current == ';') {
            SgfNode* next = ReadNode(last);
            DeleteSgfNode(last->firstChild);
            last->firstChild = next;
            last = next;
        }
    }

    // Variations hang under the last node. A tree without a node has nowhere
    // to hang them: they are read only to be dropped, and the tree is none.
    SgfNode* orphans = nullptr;
    SgfNode* previous = nullptr;
    while (m_current == '(') {
        SgfNode* variation = ReadTree(last);
        if (!variation) continue;  // a nodeless variation, or refused (current is 0)
        if (!previous) {
            if (last) {
                DeleteSgfNode(last->firstChild);
                last->firstChild = variation;
            } else {
                orphans = variation;
            }
        } else {
            previous->nextSibling = variation;
        }
        previous = variation;
    }
    DeleteSgfNode(orphans);

    --m_depth;
    if (m_refused) {
        DeleteSgfNode(first);
        return nullptr;
    }
    m_current = SkipSpace();  // the closing ")", not checked
    return first;
}

SgfNode* SgfReader::ReadNode(SgfNode* parent) {
    SgfNode* node = new SgfNode(parent);
    SgfProperty** tail = &node->firstProperty;
    m_current = SkipSpace();
    if (!m_current) return node;
    while (IsUpper(m_current)) {
        std::string identifier;
        while (IsLetter(m_current)) {
            identifier += m_current;
            m_current = SkipSpace();
        }
        while (m_current == '[') {
            // Raw value: nothing skipped, a backslash takes the next character.
            std::string value;
            bool closed = false;
            for (int c = m_in->get(); c != std::char_traits<char>::eof(); c = m_in->get()) {
                if (c == ']') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    c = m_in->get();
                    if (c == std::char_traits<char>::eof()) break;
                }
                value += static_cast<char>(c);
            }
            if (!closed) {  // cut off by the end: the value is dropped
                m_current = 0;
                return node;
            }
            m_current = SkipSpace();
            *tail = new SgfProperty(identifier, value);
            tail = &(*tail)->next;
        }
        if (!m_current) break;
    }
    return node;
}
