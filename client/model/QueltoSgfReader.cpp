#include "QueltoSgfReader.h"

#include "QueltoNode.h"
#include "RecordFile.h"

#include <vector>

bool IsSgfSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

static bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
static bool IsLetter(int c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }

void CQueltoSgfReader::NextNonSpace() {
    do
        m_current = Get();
    while (IsSgfSpace(m_current));
}

CQueltoSgfNode* CQueltoSgfReader::Read() {
    NextNonSpace();
    return ReadSgfTree(nullptr);
}

CQueltoSgfNode* CQueltoSgfReader::ReadSequence(CQueltoSgfNode* parent, CQueltoSgfNode*& last) {
    CQueltoSgfNode* first = nullptr;
    last = nullptr;
    while (m_current == ';' && !m_refused) {
        CQueltoSgfNode* node = ReadSgfNode(last ? last : parent);
        if (last)
            last->firstChild = node;
        else
            first = node;
        last = node;
    }
    return first;
}

// Nested game trees are read with an explicit stack of open trees, so the
// nesting of a record never reaches the call stack.
CQueltoSgfNode* CQueltoSgfReader::ReadSgfTree(CQueltoSgfNode* parent) {
    if (m_refused || m_current != '(')
        return nullptr;
    NextNonSpace();
    struct Open {
        CQueltoSgfNode* last;           // the sequence's last node: variations hang under it
        CQueltoSgfNode* lastVariation;  // the variation read before, or null
    };
    std::vector<Open> open;
    CQueltoSgfNode* last = nullptr;
    CQueltoSgfNode* first = ReadSequence(parent, last);
    if (!first || m_refused) {
        m_refused = true;
        delete first;
        return nullptr;
    }
    open.push_back({last, nullptr});
    while (!open.empty()) {
        if (m_current == '(') {
            NextNonSpace();
            CQueltoSgfNode* under = open.back().last;
            CQueltoSgfNode* variationLast = nullptr;
            CQueltoSgfNode* variation = ReadSequence(under, variationLast);
            if (variation) {
                if (open.back().lastVariation)
                    open.back().lastVariation->nextSibling = variation;
                else
                    under->firstChild = variation;
            }
            if (!variation || m_refused) {
                m_refused = true;
                delete first;  // the variation read so far hangs in the tree
                return nullptr;
            }
            open.back().lastVariation = variation;
            open.push_back({variationLast, nullptr});
        } else {
            // The closing ")" is passed over without being tested.
            NextNonSpace();
            open.pop_back();
        }
    }
    return first;
}

bool CQueltoSgfReader::ReadValue(std::string& value) {
    value.clear();
    // After "[": leading white space is dropped.
    do
        m_current = Get();
    while (IsSgfSpace(m_current));
    for (;;) {
        if (m_current < 0)
            return false;
        if (m_current == ']')
            return true;
        if (m_current == '\\') {
            // The backslash goes with any white space after it (a line join);
            // the next character is taken literally.
            do
                m_current = Get();
            while (IsSgfSpace(m_current));
            if (m_current < 0)
                return false;
        }
        value += static_cast<char>(m_current);
        m_current = Get();
    }
}

CQueltoSgfNode* CQueltoSgfReader::ReadSgfNode(CQueltoSgfNode* parent) {
    auto* node = new CQueltoSgfNode(parent);
    CQueltoSgfProperty** tail = &node->firstProperty;
    NextNonSpace();
    std::string name, value;
    while (IsUpper(m_current)) {
        name.clear();
        while (IsLetter(m_current)) {
            if (name.size() < kMaxIdentifier)
                name += static_cast<char>(m_current);
            NextNonSpace();
        }
        if (m_current != '[')
            continue;  // an identifier without a value is dropped
        const bool setup = name == "AB" || name == "AW" || name == "AE";
        while (m_current == '[') {
            if (!ReadValue(value))
                return node;  // the end of the file inside a value
            // A file of nothing but single set-up points would otherwise fill memory with them
            // before the record could be refused.
            if (setup && ++m_setupValues > static_cast<size_t>(kMaxRecordSetupStones)) {
                m_refused = true;
                return node;
            }
            NextNonSpace();
            *tail = new CQueltoSgfProperty(name, value);
            tail = &(*tail)->next;
        }
    }
    return node;
}

CQueltoSgfNode* ReadSgfBytes(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Any other file (a qgf record, say) is passed over before the whole of it is copied.
    size_t first = 0;
    while (first < bytes.size() && IsSgfSpace(static_cast<unsigned char>(bytes[first])))
        ++first;
    if (first == bytes.size() || bytes[first] != '(')
        return nullptr;
    std::string text = TextModeRead(bytes);
    CQueltoSgfReader reader(text);
    return reader.Read();
}

CQueltoSgfNode* ReadSgfFile(FILE* file) {
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? nullptr : ReadSgfBytes(bytes);
}
