#include "SgfRecordBuilder.h"

#include "QueltoNode.h"
#include "QueltoSgf.h"
#include "RecordFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

// The root's header, read by the first value of each name; the last six are texts.
constexpr std::string_view kHeader[] = {"GM", "SZ", "HA", "KM", "CA", "ZT", "PB", "BR", "PW", "WR", "DT", "RE"};
constexpr size_t kFirstText = 6;

size_t HeaderIndex(std::string_view name) {
    return static_cast<size_t>(std::find(std::begin(kHeader), std::end(kHeader), name) - std::begin(kHeader));
}

}  // namespace

CSgfRecordBuilder::CSgfRecordBuilder(CQueltoNode* top, int size, bool fileRoot, CRecordTextStream* texts)
    : m_top(top), m_size(size), m_fileRoot(fileRoot), m_texts(texts) {
    static_assert(std::size(kHeader) == kHeaderNames);
}

CSgfRecordBuilder::~CSgfRecordBuilder() = default;

CQueltoNode* CSgfRecordBuilder::NewChild(CQueltoNode* parent) {
    auto* child = new CQueltoNode(parent);
    parent->m_children.push_back(child);
    return child;
}

CQueltoNode* CSgfRecordBuilder::AddNode(CQueltoNode* parent, CQueltoNode*) {
    ++m_nodes;
    if (!parent)
        return m_top;
    CQueltoNode* under = parent;
    // The root's values are all read once its first child comes: a move among them is the game's
    // first, played after the root's set-up stones.
    if (under == m_top && m_rootMoved) {
        if (!m_rootMoveNode) {
            m_rootMoveNode = NewChild(m_top);
            m_rootMoveNode->m_moveX = m_rootMoveX;
            m_rootMoveNode->m_moveY = m_rootMoveY;
            m_rootMoveNode->m_colour = m_rootColour;
        }
        under = m_rootMoveNode;
    }
    CQueltoNode* node = NewChild(under);
    m_empty.push_back(node);
    return node;
}

bool CSgfRecordBuilder::AddValue(CQueltoNode* node, std::string_view name, std::string& value) {
    if (!m_empty.empty() && m_empty.back() == node)
        m_empty.pop_back();
    const bool root = m_fileRoot && node == m_top;
    const size_t header = root ? HeaderIndex(name) : kHeaderNames;
    const bool comment = name == "C";
    // What the record keeps as a text is carried into from the texts before it.
    const bool text = comment || (header >= kFirstText && header < kHeaderNames && !m_headerRead[header]);
    size_t front = 0;
    if (m_texts) {
        if (text)
            front = m_texts->PassKept(value);
        else
            m_texts->Pass(value);
    }
    int x, y;
    if (name == "B" || name == "W") {
        // A later move replaces an earlier one.
        SgfTextToPoint(value, m_size, x, y);
        const int colour = name == "B" ? 2 : 1;
        if (root) {
            m_rootMoved = true;
            m_rootMoveX = x;
            m_rootMoveY = y;
            m_rootColour = colour;
        } else {
            node->m_moveX = x;
            node->m_moveY = y;
            node->m_colour = colour;
        }
    } else if (name == "AB" || name == "AW" || name == "AE") {
        const int colour = name == "AB" ? 2 : name == "AW" ? 1 : 0;
        int left, top, right, bottom;
        if (SgfTextToRectangle(value, m_size, left, top, right, bottom)) {
            m_setupStones += static_cast<long long>(right - left + 1) * (bottom - top + 1);
            if (m_setupStones > kMaxRecordSetupStones)
                return false;
            for (y = top; y <= bottom; ++y)
                for (x = left; x <= right; ++x)
                    node->m_setupStones.push_back({x, y, colour});
        } else {
            if (++m_setupStones > kMaxRecordSetupStones)
                return false;
            // A point off the board is no stone at all (a move there is a pass).
            SgfTextToPoint(value, m_size, x, y);
            if (x >= 0 && y >= 0)
                node->m_setupStones.push_back({x, y, colour});
        }
    } else if (comment) {
        // A later comment replaces an earlier one.
        if (!m_fronts.empty() && m_fronts.back().first == &node->m_comment)
            m_fronts.pop_back();
        node->m_comment = std::move(value);
        if (front > 0)
            m_fronts.emplace_back(&node->m_comment, front);
    } else if (header < kHeaderNames && !m_headerRead[header]) {
        m_headerRead[header] = true;
        m_header[header] = std::move(value);
        if (front > 0)
            m_fronts.emplace_back(&m_header[header], front);
    }
    return true;
}

std::string* CSgfRecordBuilder::RootValue(std::string_view name) {
    const size_t header = HeaderIndex(name);
    return header < kHeaderNames && m_headerRead[header] ? &m_header[header] : nullptr;
}

// An empty node standing alone below its parent gives its place to its children: as if it had
// never been, whatever its children and whatever stood around it.
void CSgfRecordBuilder::SpliceEmptyNodes() {
    for (CQueltoNode* empty : m_empty) {
        CQueltoNode* parent = empty->m_pParent;
        if (parent->m_children.size() != 1)
            continue;
        parent->m_children = std::move(empty->m_children);
        empty->m_children.clear();
        for (CQueltoNode* child : parent->m_children)
            child->m_pParent = parent;
        delete empty;
    }
    std::vector<CQueltoNode*>().swap(m_empty);
}

bool CSgfRecordBuilder::Finish(CRecordTextRoom& texts, const std::string& charset, bool carried) {
    if (m_rootMoved && !m_rootMoveNode) {
        m_rootMoveNode = NewChild(m_top);
        m_rootMoveNode->m_moveX = m_rootMoveX;
        m_rootMoveNode->m_moveY = m_rootMoveY;
        m_rootMoveNode->m_colour = m_rootColour;
    }
    // The root's move takes a node of its own: the record still holds no more than it may.
    if (m_nodes + (m_rootMoved ? 1 : 0) > kMaxRecordNodes)
        return false;
    if (!carried)
        for (const auto& [text, front] : m_fronts)
            text->erase(0, front);
    std::vector<std::pair<std::string*, size_t>>().swap(m_fronts);
    SpliceEmptyNodes();
    std::vector<CQueltoNode*> pending{m_top};
    while (!pending.empty()) {
        CQueltoNode* node = pending.back();
        pending.pop_back();
        if (!node->m_comment.empty())
            node->m_comment = texts.Decode(std::move(node->m_comment), charset);
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
    }
    return !texts.Passed();
}
