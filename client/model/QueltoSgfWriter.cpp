#include "QueltoSgfWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

bool CQueltoSgfWriter::WithinReadBounds() const {
    return m_nodes <= kMaxRecordNodes && m_values <= kMaxSgfValues && m_setupValues <= kMaxRecordSetupStones &&
           !m_out.Passed();
}

void CQueltoSgfWriter::OpenValue(std::string_view name, std::string_view value) {
    Put('[');
    ++m_values;
    if (name == "AB" || name == "AW" || name == "AE")
        ++m_setupValues;
    WriteSgfText(value);
}

namespace {

// Whether any of the eight bytes of word may be "[", "\\" or "]" (0x5B to 0x5D): those below 0x80
// that lie between 0x5A and 0x5E, found in all eight bytes at once without a carry between them.
bool MayHoldEscaped(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t low = word & (kOnes * 0x7F);
    return ((kOnes * (0x7F + 0x5E) - low) & ~word & (low + kOnes * (0x7F - 0x5A)) & (kOnes * 0x80)) != 0;
}

}  // namespace

void CQueltoSgfWriter::WriteSgfText(std::string_view view) {
    // Runs without a character to escape go whole; they are passed over eight bytes at a time.
    size_t run = 0, i = 0;
    for (;;) {
        for (uint64_t word; i + 8 <= view.size(); i += 8) {
            std::memcpy(&word, view.data() + i, 8);
            if (MayHoldEscaped(word))
                break;
        }
        for (const size_t end = std::min(i + 8, view.size()); i < end; ++i) {
            if (view[i] == '[' || view[i] == '\\' || view[i] == ']') {
                Put(view.substr(run, i - run));
                Put('\\');
                run = i;
            }
        }
        if (i == view.size())
            break;
    }
    Put(view.substr(run));
}

void CQueltoSgfWriter::BreakBefore(std::string_view name, std::string_view value) {
    if (m_column > 0 && m_column + name.size() + value.size() > static_cast<size_t>(kLineWidth))
        LineBreak();
}

void CQueltoSgfWriter::WriteSgfProperty(std::string_view name, std::string_view value) {
    BreakBefore(name, value);
    Put(name);
    OpenValue(name, value);
    Put(']');
}

// Const in what it means: the written marks are the writer's scratch.
void CQueltoSgfWriter::WriteSgfNode(const CQueltoSgfNode* node) {
    Put(';');
    ++m_nodes;
    for (CQueltoSgfProperty* p = node->firstProperty; p; p = p->next)
        p->written = false;
    for (CQueltoSgfProperty* p = node->firstProperty; p; p = p->next) {
        if (p->written)
            continue;
        p->written = true;
        BreakBefore(p->name, p->value);
        Put(p->name);
        OpenValue(p->name, p->value);
        for (CQueltoSgfProperty* q = p->next; q; q = q->next) {
            if (q->written || q->name != p->name)
                continue;
            q->written = true;
            if (p->name == "C") {
                // Several comments become one value, one per line.
                LineBreak();
                WriteSgfText(q->value);
            } else {
                Put(']');
                BreakBefore(q->name, q->value);
                OpenValue(q->name, q->value);
            }
        }
        Put(']');
    }
}

// Writes node and the single-child line below it; answers the last node written.
const CQueltoSgfNode* CQueltoSgfWriter::WriteSequence(const CQueltoSgfNode* node) {
    WriteSgfNode(node);
    while (node->firstChild && !node->firstChild->nextSibling) {
        node = node->firstChild;
        WriteSgfNode(node);
    }
    return node;
}

// Variations are opened with an explicit stack, so deep nesting never reaches
// the call stack.
void CQueltoSgfWriter::WriteSgfTree(const CQueltoSgfNode* node) {
    std::vector<const CQueltoSgfNode*> pending;  // per open tree: the next variation to write
    Put('(');
    const CQueltoSgfNode* last = WriteSequence(node);
    if (!last->firstChild) {
        Put(')');
        return;
    }
    pending.push_back(last->firstChild);
    while (!pending.empty()) {
        const CQueltoSgfNode* variation = pending.back();
        if (!variation) {
            pending.pop_back();
            Put(')');
            continue;
        }
        pending.back() = variation->nextSibling;
        Put('(');
        last = WriteSequence(variation);
        if (last->firstChild)
            pending.push_back(last->firstChild);
        else
            Put(')');
    }
}

std::string SgfTreeText(const CQueltoSgfNode* root) {
    std::string text;
    CRecordSink sink(text);
    CQueltoSgfWriter(sink).WriteSgfTree(root);
    sink.Finish();
    // The sink gives the file's bytes; the text is as a file opened in text mode reads them.
    TextModeReadInPlace(text);
    return text;
}
