// Prints a CQueltoSgfNode tree as SGF text: same-name properties merged into
// one run, lines broken before a property that would pass column 71.
#pragma once

#include <string>

#include "QueltoSgf.h"

class CQueltoSgfWriter {
public:
    static constexpr int kLineWidth = 71;

    // The tree from node (its first child and their siblings, never node's own
    // siblings). Line breaks are "\n"; TextModeWrite makes them CR LF.
    void WriteSgfTree(const CQueltoSgfNode* node);
    void WriteSgfNode(const CQueltoSgfNode* node);
    // Writes text with "[", "\" and "]" escaped.
    void WriteSgfText(const std::string& text);

    const std::string& Text() const { return m_out; }
    int Column() const { return m_column; }

private:
    void Put(char c) {
        m_out += c;
        ++m_column;
    }
    void Put(const std::string& s) {
        m_out += s;
        m_column += static_cast<int>(s.size());
    }
    void LineBreak() {
        m_out += '\n';
        m_column = 0;
    }
    void BreakBefore(const CQueltoSgfProperty* p);
    const CQueltoSgfNode* WriteSequence(const CQueltoSgfNode* node);

    std::string m_out;
    int m_column = 0;  // characters written since the writer's last line break
};

// The whole record as SGF text (LF line breaks, nothing after the final ")").
std::string SgfTreeText(const CQueltoSgfNode* root);
