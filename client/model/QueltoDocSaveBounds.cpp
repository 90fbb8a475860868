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

// The most either save writes for the record, and the nodes SGF writes for it (a node's move and
// its set-up in nodes of their own), in one walk of the tree.
struct SaveSizes {
    long long bytes = kHeaderBytes;
    long long sgfNodes = 0;
};

SaveSizes MeasureSaves(const CQueltoDoc& doc)
{
    SaveSizes sizes;
    const CRecordHeader& header = doc.m_header;
    for (const std::string* text : {&header.m_blackName, &header.m_blackRank, &header.m_whiteName,
                                    &header.m_whiteRank, &header.m_date, &header.m_result})
        sizes.bytes += TextBytes(*text, true);
    const CQueltoNode* root = doc.m_pRoot;
    std::vector<const CQueltoNode*> pending{root};
    while (!pending.empty()) {
        const CQueltoNode* node = pending.back();
        pending.pop_back();
        if (node != root)
            sizes.bytes += kMoveBytes + (node->m_pParent->m_children.size() > 1 ? kBranchBytes : 0);
        sizes.bytes += kSetupStoneBytes * static_cast<long long>(node->m_setupStones.size());
        if (!node->m_comment.empty())
            sizes.bytes += kCommentBytes + TextBytes(node->m_comment, false);
        const bool move = node != root && (node->m_colour == 1 || node->m_colour == 2);
        sizes.sgfNodes += move && !node->m_setupStones.empty() ? 2 : 1;
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
    }
    return sizes;
}

} // namespace

long long CQueltoDoc::SavedBytesBound() const { return MeasureSaves(*this).bytes; }

bool CQueltoDoc::SavesWithinBounds() const
{
    const SaveSizes sizes = MeasureSaves(*this);
    return sizes.sgfNodes <= kMaxRecordNodes && sizes.bytes <= static_cast<long long>(kMaxRecordFileBytes);
}
