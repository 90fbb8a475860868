// The most the saves write for the document's record, and whether both can write it.
#include "QueltoDoc.h"

#include "TextHelpers.h"

#include <vector>

namespace {

// What either save writes at most for each part of a record besides its texts: every line as
// deep as qgf indents (forty blanks), ending in CR LF. qgf writes more than SGF for every part.
constexpr long long kLineBytes = 40 + 2;
// The declaration, Game, Header with its elements and numbers, Tree; SGF's root properties.
constexpr long long kHeaderBytes = 2048;
// <White move="pass" time="2147483647" eval="2147483647"/>
constexpr long long kMoveBytes = kLineBytes + 56;
// <Branch> and </Branch> around each child of a node with several.
constexpr long long kBranchBytes = 2 * kLineBytes + 17;
// <AddEmpty point="T19"/> (a point off the board is not written)
constexpr long long kSetupStoneBytes = kLineBytes + 23;
// <Comment></Comment>
constexpr long long kCommentBytes = kLineBytes + 19;

// What a text takes at most, escaped as either save escapes it: in a qgf attribute (the header's
// texts) or a qgf text (comments), where the markup characters, CR and in attributes TAB and LF
// become references and a byte that is not UTF-8 a replacement character; in SGF, where "[",
// "]" and "\" take a backslash; an LF is a CR LF in both.
long long TextBytes(const std::string& text, bool attribute) {
    long long bytes = static_cast<long long>(SanitizedUtf8Size(text));
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\'': bytes += attribute ? 5 : 0; break;
        case '&':
        case '\r': bytes += 4; break;
        case '\n': bytes += attribute ? 4 : 1; break;
        case '\t': bytes += attribute ? 3 : 0; break;
        case '<':
        case '>': bytes += 3; break;
        case '[':
        case ']':
        case '\\': bytes += 1; break;
        default: break;
        }
    }
    return bytes;
}

} // namespace

long long CQueltoDoc::SavedBytesBound() const
{
    long long bytes = kHeaderBytes;
    for (const std::string* text : {&m_header.m_blackName, &m_header.m_blackRank, &m_header.m_whiteName,
                                    &m_header.m_whiteRank, &m_header.m_date, &m_header.m_result})
        bytes += TextBytes(*text, true);
    std::vector<const CQueltoNode*> pending{m_pRoot};
    while (!pending.empty()) {
        const CQueltoNode* node = pending.back();
        pending.pop_back();
        if (node != m_pRoot)
            bytes += kMoveBytes + (node->m_pParent->m_children.size() > 1 ? kBranchBytes : 0);
        bytes += kSetupStoneBytes * static_cast<long long>(node->m_setupStones.size());
        if (!node->m_comment.empty())
            bytes += kCommentBytes + TextBytes(node->m_comment, false);
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
    }
    return bytes;
}

bool CQueltoDoc::SavesWithinBounds() const
{
    // SGF writes a node's move and its set-up in nodes of their own.
    long long sgfNodes = 0;
    std::vector<const CQueltoNode*> pending{m_pRoot};
    while (!pending.empty()) {
        const CQueltoNode* node = pending.back();
        pending.pop_back();
        const bool move = node != m_pRoot && (node->m_colour == 1 || node->m_colour == 2);
        sgfNodes += move && !node->m_setupStones.empty() ? 2 : 1;
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
    }
    return sgfNodes <= kMaxRecordNodes && SavedBytesBound() <= static_cast<long long>(kMaxRecordFileBytes);
}
