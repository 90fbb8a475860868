#include "board/SgfGameRecord.h"

#include <cctype>
#include <fstream>

#include "board/SgfReader.h"
#include "board/SgfWriter.h"
#include "board/TuqBoard.h"
#include "board/TuqGameInfo.h"

namespace {

constexpr int kMinSize = 2;
constexpr int kMaxSize = MAX_BOARD_SIZE;

}  // namespace

bool SgfGameRecord::Replay(SgfNode* root, int stop) {
    if (!root) return false;
    int size = 19;
    root->GetIntProperty("SZ", size);
    // Any other size would run off the board's fixed arrays.
    if (size < kMinSize || size > kMaxSize) return false;
    int handicap = 0;
    root->GetIntProperty("HA", handicap);
    float komi = 0.0f;
    if (!root->GetFloatProperty("KM", komi)) komi = handicap < 1 ? 7.5f : 0.0f;

    TuqBoard& board = *m_board;
    if (m_info) m_info->Reset();
    board.komi = komi;
    board.size = size;
    board.handicap = handicap;
    board.Clear();

    if (m_info) {
        std::string name;
        if (root->FindProperty("GN", name)) m_info->SetGameName(name);
        if (root->FindProperty("PW", name)) m_info->SetWhiteName(name);
        if (root->FindProperty("PB", name)) m_info->SetBlackName(name);
    }

    for (SgfNode* node = root; node; node = node->firstChild) {
        for (SgfProperty* p = node->firstProperty; p; p = p->next) {
            const std::string& id = p->identifier;
            if (id == "B" || id == "W" || id == "AE") {
                if (board.HistorySize() == stop - 1) return true;
                const int point = p->ToPoint(size);
                if (id == "AE") {
                    // A removal, as the writer records one.
                    if (point != POINT_PASS && board.Cell(point) != COLOR_EMPTY) board.Play(point, COLOR_EMPTY);
                    continue;
                }
                const int color = id == "B" ? COLOR_BLACK : COLOR_WHITE;
                if (point == POINT_PASS) {
                    board.Play(POINT_PASS, color);
                } else if (board.IsLegal(point, color)) {
                    board.Play(point, color);
                }
            } else if (id == "AB" || id == "AW") {
                // Only on an empty point and never suicide, so the position stays
                // one that moves can reach.
                const int point = p->ToPoint(size);
                const int color = id == "AB" ? COLOR_BLACK : COLOR_WHITE;
                if (point == POINT_PASS || board.Cell(point) != COLOR_EMPTY) continue;
                if (board.IsSuicide(point, color)) continue;
                board.AddStone(point, color);
            } else if (id == "PL") {
                const bool white = !p->value.empty() && std::toupper(static_cast<unsigned char>(p->value[0])) == 'W';
                board.position.colorToMove = white ? COLOR_WHITE : COLOR_BLACK;
                if (board.HistorySize() == 0) board.firstColor = board.position.colorToMove;
            }
        }
    }
    return true;
}

bool SgfGameRecord::Load(const std::string& fileName, int stop) {
    std::ifstream in(fileName);
    if (!in.is_open()) in.open(fileName + ".sgf");
    if (!in.is_open()) in.open("Regression/" + fileName + ".sgf");
    if (!in.is_open()) return false;
    SgfReader reader(&in);
    SgfTree tree(reader.Parse());
    if (!tree.root) return false;
    return Replay(tree.root, stop);
}

bool SgfGameRecord::Write(const std::string& fileName, const std::string& resultText) {
    std::ofstream out(fileName);
    if (!out.is_open()) return false;
    const TuqBoard& board = *m_board;
    const int size = board.size;

    SgfTree tree(new SgfNode);
    SgfNode* root = tree.root;
    root->AddIntProperty("GM", 1);
    root->AddIntProperty("FF", 4);
    root->AddProperty("AP", "Tuq");
    root->AddIntProperty("SZ", size);
    root->AddFloatProperty("KM", board.komi);
    if (!resultText.empty()) root->AddProperty("RE", resultText);
    if (board.handicap != 0) root->AddIntProperty("HA", board.handicap);
    const int firstColor = board.HistorySize() == 0 ? board.ColorToMove() : board.firstColor;
    if (firstColor == COLOR_WHITE) root->AddProperty("PL", "W");
    if (m_info) {
        if (!m_info->GetGameName().empty()) root->AddProperty("GN", m_info->GetGameName());
        if (!m_info->GetWhiteName().empty()) root->AddProperty("PW", m_info->GetWhiteName());
        if (!m_info->GetBlackName().empty()) root->AddProperty("PB", m_info->GetBlackName());
    }
    for (int p : board.blackSetup) root->AddSetupStone(p, size, COLOR_BLACK);
    for (int p : board.whiteSetup) root->AddSetupStone(p, size, COLOR_WHITE);

    SgfNode* node = root;
    for (const TuqMoveRecord& record : board.position.history) {
        if (record.color == COLOR_EMPTY) {
            // A removal: recorded as such, not as a White stone.
            SgfNode* child = new SgfNode(node);
            child->AddProperty("AE", SgfNode::PointToText(record.point, size));
            node->firstChild = child;
            node = child;
        } else {
            node = node->AddMoveChild(record.point, size, record.color);
        }
    }

    SgfWriter writer(&out);
    if (!writer.Write(root)) return false;
    out.flush();
    return out.good();
}
