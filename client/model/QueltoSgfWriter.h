// Prints CQueltoSgfNode trees as SGF text: same-name properties merged into
// one run, lines broken before a property that would pass column 71.
#pragma once

#include <string>
#include <string_view>

#include "QueltoSgf.h"
#include "RecordFile.h"

class CQueltoSgfWriter {
public:
    static constexpr int kLineWidth = 71;

    explicit CQueltoSgfWriter(CRecordSink& out) : m_out(out) {}

    // The tree from node (its first child and their siblings, never node's own
    // siblings).
    void WriteSgfTree(const CQueltoSgfNode* node);
    void WriteSgfNode(const CQueltoSgfNode* node);
    // One more property of the node written last, written from value itself: a long comment
    // need not be copied into a node first.
    void WriteSgfProperty(std::string_view name, std::string_view value);
    // Writes text with "[", "\" and "]" escaped.
    void WriteSgfText(std::string_view text);
    // The parentheses around a game tree, for a caller that walks a tree of its own.
    void OpenTree() { Put('('); }
    void CloseTree() { Put(')'); }

    int Column() const { return m_column; }
    // Whether the reader takes what has been written so far: its nodes, its
    // values (one a "[") and its set-up values, within the bounds past which
    // CQueltoSgfReader refuses a record, and within a record file.
    bool WithinReadBounds() const;

private:
    void Put(char c) {
        m_out.Put(c);
        ++m_column;
    }
    void Put(std::string_view s) {
        m_out.Put(s);
        m_column += static_cast<int>(s.size());
    }
    void LineBreak() {
        m_out.Put('\n');
        m_column = 0;
    }
    void BreakBefore(std::string_view name, std::string_view value);
    // "[" and the value, counted as the reader counts it.
    void OpenValue(std::string_view name, std::string_view value);
    const CQueltoSgfNode* WriteSequence(const CQueltoSgfNode* node);

    CRecordSink& m_out;
    int m_column = 0;  // characters written since the writer's last line break
    long long m_nodes = 0;
    long long m_values = 0;
    long long m_setupValues = 0;
};

// The whole record as SGF text (LF line breaks, nothing after the final ")").
std::string SgfTreeText(const CQueltoSgfNode* root);
