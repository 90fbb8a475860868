#include "QueltoSgfReader.h"

#include "RecordFile.h"

#include <algorithm>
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

namespace {

// The program's small SGF tree: each node linked as the last child of its parent.
class SgfTreeBuilder final : public CSgfBuilderOf<SgfTreeBuilder, CQueltoSgfNode> {
public:
    ~SgfTreeBuilder() override { delete m_root; }
    CQueltoSgfNode* AddNode(CQueltoSgfNode* parent, CQueltoSgfNode* previous) {
        auto* node = new CQueltoSgfNode(parent);
        if (previous)
            previous->nextSibling = node;
        else if (parent)
            parent->firstChild = node;
        else
            m_root = node;
        m_tail = &node->firstProperty;
        return node;
    }
    // Values come node by node: each is appended to the node made last.
    bool AddValue(CQueltoSgfNode*, std::string_view name, std::string& value) {
        *m_tail = new CQueltoSgfProperty(std::string(name), std::move(value));
        m_tail = &(*m_tail)->next;
        return true;
    }
    CQueltoSgfNode* Release() { return std::exchange(m_root, nullptr); }

private:
    CQueltoSgfNode* m_root = nullptr;
    CQueltoSgfProperty** m_tail = nullptr;
};

}  // namespace

CQueltoSgfNode* CQueltoSgfReader::Read() {
    SgfTreeBuilder tree;
    return Read(tree) ? tree.Release() : nullptr;
}

bool CQueltoSgfReader::Read(CSgfBuilder& builder) {
    m_builder = &builder;
    NextNonSpace();
    return ReadSgfTree(Node::kNone);
}

bool CQueltoSgfReader::ReadSequence(Node parent, Node previous, Node& first, Node& last) {
    first = last = Node::kNone;
    while (m_current == ';' && !m_refused) {
        Node node = last != Node::kNone ? ReadSgfNode(last, Node::kNone) : ReadSgfNode(parent, previous);
        if (node == Node::kNone)
            return false;
        if (first == Node::kNone)
            first = node;
        last = node;
    }
    return first != Node::kNone;
}

// Nested game trees are read with an explicit stack of open trees, so the
// nesting of a record never reaches the call stack.
bool CQueltoSgfReader::ReadSgfTree(Node parent) {
    if (m_refused || m_current != '(')
        return false;
    NextNonSpace();
    struct Open {
        Node last;           // the sequence's last node: variations hang under it
        Node lastVariation;  // the first node of the variation read before, or null
    };
    std::vector<Open> open;
    Node first = Node::kNone, last = Node::kNone;
    if (!ReadSequence(parent, Node::kNone, first, last) || m_refused) {
        m_refused = true;
        return false;
    }
    open.push_back({last, Node::kNone});
    while (!open.empty()) {
        if (m_current == '(') {
            NextNonSpace();
            Node variation = Node::kNone, variationLast = Node::kNone;
            if (!ReadSequence(open.back().last, open.back().lastVariation, variation, variationLast) || m_refused) {
                m_refused = true;
                return false;
            }
            open.back().lastVariation = variation;
            open.push_back({variationLast, Node::kNone});
        } else {
            // The closing ")" is passed over without being tested.
            NextNonSpace();
            open.pop_back();
        }
    }
    return true;
}

bool CQueltoSgfReader::ReadValue(std::string* value) {
    if (value)
        value->clear();
    // After "[": leading white space is dropped.
    do
        m_current = Get();
    while (IsSgfSpace(m_current));
    if (m_current < 0)
        return false;
    // Up to the first "]" is the value's size unless it escapes one: a long comment is held once,
    // not in a string that grew by doubling.
    const size_t start = m_pos - 1;
    if (m_bracket < start)
        m_bracket = std::min(m_text.find(']', start), m_text.size());
    if (value)
        value->reserve(m_bracket - start);
    for (size_t from = start;;) {
        // The characters up to the next "]" or backslash are taken as they are, a few megabytes
        // at a time, and given back once passed: a long value is not held twice while it is read.
        if (m_backslash < from)
            m_backslash = std::min(m_text.find('\\', from), m_text.size());
        const size_t stop = std::min(m_bracket, m_backslash);
        for (size_t end; from < stop; from = end) {
            end = std::min(stop, from + kPassStep);
            if (value)
                value->append(m_text.substr(from, end - from));
            m_pos = end;
            ReleasePassed();
        }
        m_pos = stop;
        m_current = Get();
        if (m_current < 0)
            return false;
        if (m_current == ']')
            return true;
        // A backslash goes with any white space after it (a line join); the next character is
        // taken literally.
        do
            m_current = Get();
        while (IsSgfSpace(m_current));
        if (m_current < 0)
            return false;
        if (value)
            *value += static_cast<char>(m_current);
        // An escaped "]" does not end the value.
        if (m_current == ']')
            m_bracket = std::min(m_text.find(']', m_pos), m_text.size());
        from = m_pos;
    }
}

void CQueltoSgfReader::ReleasePassed() {
    // Given back a few megabytes at a time, not a page a value.
    if (m_releasePassed && m_pos - m_released >= kPassStep) {
        ReleaseRecordBytes(m_text.substr(m_released, m_pos - m_released));
        m_released = m_pos;
    }
}

CQueltoSgfReader::Node CQueltoSgfReader::ReadSgfNode(Node parent, Node previous) {
    ReleasePassed();
    if (++m_nodes > kMaxRecordNodes) {
        m_refused = true;
        return Node::kNone;
    }
    Node node = m_builder->NodeRead(parent, previous);
    if (node == Node::kNone) {
        m_refused = true;
        return Node::kNone;
    }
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
        const bool takes = m_builder->Takes(name);
        while (m_current == '[') {
            if (!ReadValue(takes ? &value : nullptr))
                return node;  // the end of the file inside a value
            // A file of nothing but tiny values, or single set-up points, would otherwise fill
            // memory with them before the record could be refused.
            if (++m_values > kMaxSgfValues || (setup && ++m_setupValues > kMaxRecordSetupStones) ||
                (takes && !m_builder->ValueRead(node, name, value))) {
                m_refused = true;
                return Node::kNone;
            }
            // A long value the builder left is not kept for the short ones after it.
            if (value.capacity() > (64u << 10))
                std::string().swap(value);
            NextNonSpace();
        }
    }
    return node;
}

namespace {

// Where what an SGF file may hold before its game tree ends: a UTF-8 byte-order mark, blanks and
// the escape sequences of a charset that switches by them (ISO-2022-KR announces itself once at
// the start of a file). bytes.size() when all of them is such, the last perhaps cut short; npos
// when an escape sequence is malformed.
size_t SgfPrefaceEnd(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (kByteOrderMark.starts_with(bytes))
        return bytes.size();
    size_t i = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    for (;;) {
        while (i < bytes.size() && IsSgfSpace(static_cast<unsigned char>(bytes[i])))
            ++i;
        if (i == bytes.size() || bytes[i] != '\x1B')
            return i;
        // ESC, intermediate bytes, a final byte.
        ++i;
        while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F)
            ++i;
        if (i == bytes.size())
            return i;
        if (bytes[i] < 0x30 || bytes[i] > 0x7E)
            return std::string_view::npos;
        ++i;
    }
}

// Where an SGF file's game tree begins: its "(" after what may come before it; npos when anything
// else comes first.
size_t SgfTextStart(std::string_view bytes) {
    const size_t i = SgfPrefaceEnd(bytes);
    return i < bytes.size() && bytes[i] == '(' ? i : std::string_view::npos;
}

}  // namespace

bool StartsAsSgf(std::string_view bytes) { return SgfTextStart(bytes) != std::string_view::npos; }

bool SgfStartUndecided(std::string_view bytes) { return SgfPrefaceEnd(bytes) == bytes.size(); }

CQueltoSgfNode* ReadSgfBytes(std::string_view bytes) {
    // Any other file (a qgf record, say) is passed over before the whole of it is copied.
    if (SgfTextStart(bytes) == std::string_view::npos)
        return nullptr;
    std::string text(bytes);
    return ReadSgfBytesInPlace(text);
}

std::string_view SgfTextInPlace(std::string& bytes) {
    if (SgfTextStart(bytes) == std::string_view::npos)
        return std::string_view();
    TextModeReadInPlace(bytes);
    return std::string_view(bytes).substr(SgfTextStart(bytes));
}

CQueltoSgfNode* ReadSgfBytesInPlace(std::string& bytes) {
    const std::string_view text = SgfTextInPlace(bytes);
    if (text.empty())
        return nullptr;
    CQueltoSgfReader reader(text, true);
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
