#include "QueltoSgfReader.h"

#include "RecordFile.h"

#include <utility>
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
    // Up to the first "]" is the value's size unless it escapes one: a long comment is held once,
    // not in a string that grew by doubling.
    const size_t end = m_text.find(']', m_pos);
    value.reserve((end == std::string_view::npos ? m_text.size() : end) - (m_pos - 1));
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
        // A long value is not held twice while it is read.
        ReleasePassed();
    }
}

void CQueltoSgfReader::ReleasePassed() {
    // Given back a few megabytes at a time, not a page a value.
    constexpr size_t kStep = 4 << 20;
    if (m_releasePassed && m_pos - m_released >= kStep) {
        ReleaseRecordBytes(m_text.substr(m_released, m_pos - m_released));
        m_released = m_pos;
    }
}

CQueltoSgfNode* CQueltoSgfReader::ReadSgfNode(CQueltoSgfNode* parent) {
    ReleasePassed();
    auto* node = new CQueltoSgfNode(parent);
    if (++m_nodes > kMaxRecordNodes) {
        m_refused = true;
        return node;
    }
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
            // A file of nothing but tiny values, or single set-up points, would otherwise fill
            // memory with them before the record could be refused.
            if (++m_values > kMaxSgfValues || (setup && ++m_setupValues > kMaxRecordSetupStones)) {
                m_refused = true;
                return node;
            }
            NextNonSpace();
            *tail = new CQueltoSgfProperty(name, std::move(value));
            tail = &(*tail)->next;
        }
    }
    return node;
}

namespace {

// Where an SGF file's game tree begins: its "(", after a UTF-8 byte-order mark, blanks and the
// escape sequences of a charset that switches by them (ISO-2022-KR announces itself once at the
// start of a file); npos when anything else comes first.
size_t SgfTextStart(std::string_view bytes) {
    size_t i = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (;;) {
        while (i < bytes.size() && IsSgfSpace(static_cast<unsigned char>(bytes[i])))
            ++i;
        if (i == bytes.size() || bytes[i] != '\x1B')
            break;
        // ESC, intermediate bytes, a final byte.
        ++i;
        while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F)
            ++i;
        if (i == bytes.size() || bytes[i] < 0x30 || bytes[i] > 0x7E)
            return std::string_view::npos;
        ++i;
    }
    return i < bytes.size() && bytes[i] == '(' ? i : std::string_view::npos;
}

}  // namespace

bool StartsAsSgf(std::string_view bytes) { return SgfTextStart(bytes) != std::string_view::npos; }

CQueltoSgfNode* ReadSgfBytes(std::string_view bytes) {
    // Any other file (a qgf record, say) is passed over before the whole of it is copied.
    if (SgfTextStart(bytes) == std::string_view::npos)
        return nullptr;
    std::string text(bytes);
    return ReadSgfBytesInPlace(text);
}

CQueltoSgfNode* ReadSgfBytesInPlace(std::string& bytes) {
    if (SgfTextStart(bytes) == std::string_view::npos)
        return nullptr;
    TextModeReadInPlace(bytes);
    CQueltoSgfReader reader(std::string_view(bytes).substr(SgfTextStart(bytes)), true);
    return reader.Read();
}

bool SgfTreeWithinReadBounds(const CQueltoSgfNode* root) {
    long long nodes = 0, values = 0, setupValues = 0;
    std::vector<const CQueltoSgfNode*> pending{root};
    while (!pending.empty()) {
        const CQueltoSgfNode* node = pending.back();
        pending.pop_back();
        ++nodes;
        for (const CQueltoSgfProperty* p = node->firstProperty; p; p = p->next) {
            ++values;
            if (p->name == "AB" || p->name == "AW" || p->name == "AE")
                ++setupValues;
        }
        if (nodes > kMaxRecordNodes || values > kMaxSgfValues || setupValues > kMaxRecordSetupStones)
            return false;
        if (node->firstChild)
            pending.push_back(node->firstChild);
        if (node != root && node->nextSibling)
            pending.push_back(node->nextSibling);
    }
    return true;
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
