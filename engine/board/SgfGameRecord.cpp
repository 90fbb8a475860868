/*
 * Replays an SGF game tree onto the engine's board and game information, and writes the board's
 * game back out as SGF. Load finds and parses a file with SgfReader, then hands the root to
 * Replay. Replay checks the size, sets komi, size and handicap, clears the board, copies the
 * names, and turns each main-line step from WalkMainLine into a board call. Write builds a fresh
 * tree (header, result, handicap, first player, names, set-up stones, then one node per history
 * record) and prints it with SgfWriter. Both use the board and information pointers given at
 * construction, and the information may be null.
 */
#include "board/SgfGameRecord.h"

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
    // Defaults to 19 when SZ is absent or unreadable, because GetIntProperty leaves the value
    // untouched when it fails.
    int size = 19;
    root->GetIntProperty("SZ", size);
    // Any other size would run off the board's fixed arrays.
    if (size < kMinSize || size > kMaxSize) return false;
    int handicap = 0;
    root->GetIntProperty("HA", handicap);
    float komi = 0.0f;
    // A missing or unreadable KM gives 7.5 without handicap and 0 with one: HA[2] and no KM gives
    // komi 0.
    if (!root->GetFloatProperty("KM", komi)) komi = handicap < 1 ? 7.5f : 0.0f;

    TuqBoard& board = *m_board;
    // Reached only after the size check, so a refused record leaves the information as it was.
    if (m_info) m_info->Reset();
    board.komi = komi;
    board.size = size;
    board.handicap = handicap;
    board.Clear();

    if (m_info) {
        std::string name;
        // FindProperty overwrites name only when it succeeds, so each setter gets only its own
        // property's value.
        if (root->FindProperty("GN", name)) m_info->SetGameName(name);
        if (root->FindProperty("PW", name)) m_info->SetWhiteName(name);
        if (root->FindProperty("PB", name)) m_info->SetBlackName(name);
    }

    // Returning false ends the whole walk, so later set-up stones are dropped too. With stop = 5,
    // the next move or removal after four history records ends the replay, leaving the position
    // after four records. With stop <= 0 the test never matches, so the whole main line is played.
    WalkMainLine(root, size, [&board, stop](const SgfLineStep& step) {
        switch (step.kind) {
        case SgfLineStep::REMOVAL:
            // A removal, as the writer records one; it counts as a record for the stop.
            if (board.HistorySize() == stop - 1) return false;
            if (step.point != POINT_PASS && board.Cell(step.point) != COLOR_EMPTY)
                board.Play(step.point, COLOR_EMPTY);
            break;
        case SgfLineStep::MOVE:
            if (board.HistorySize() == stop - 1) return false;
            // An illegal move is skipped.
            if (step.point == POINT_PASS || board.IsLegal(step.point, step.color))
                board.Play(step.point, step.color);
            break;
        case SgfLineStep::SETUP:
            // Only on an empty point and never suicide, so the position stays one that moves
            // can reach.
            if (step.point != POINT_PASS && board.Cell(step.point) == COLOR_EMPTY &&
                !board.IsSuicide(step.point, step.color))
                board.AddStone(step.point, step.color);
            break;
        case SgfLineStep::PLAYER:
            // Only a PL read before any history record sets firstColor, so a PL in mid-game
            // changes only the side to move. Write reads firstColor back to decide on PL.
            board.position.colorToMove = step.color;
            if (board.HistorySize() == 0) board.firstColor = step.color;
            break;
        }
        return true;
    });
    return true;
}

void SgfGameRecord::AddRootHeader(SgfNode* root, const TuqBoard& board) {
    root->AddIntProperty("GM", 1);
    root->AddIntProperty("FF", 4);
    root->AddProperty("AP", "Tuq");
    root->AddIntProperty("SZ", board.size);
    root->AddFloatProperty("KM", board.komi);
}

void SgfGameRecord::AddSetupStones(SgfNode* root, const TuqBoard& board) {
    for (int p : board.blackSetup) root->AddSetupStone(p, board.size, COLOR_BLACK);
    for (int p : board.whiteSetup) root->AddSetupStone(p, board.size, COLOR_WHITE);
}

bool SgfGameRecord::Load(const std::string& fileName, int stop) {
    std::ifstream in(fileName);
    if (!in.is_open()) in.open(fileName + ".sgf");
    if (!in.is_open()) in.open("Regression/" + fileName + ".sgf");
    if (!in.is_open()) return false;
    SgfReader reader(&in);
    // The SgfTree frees the parsed tree on every return path, including a refused replay.
    SgfTree tree(reader.Parse());
    if (!tree.root) return false;
    return Replay(tree.root, stop);
}

bool SgfGameRecord::Write(const std::string& fileName, const std::string& resultText) {
    std::ofstream out(fileName);
    if (!out.is_open()) return false;
    const TuqBoard& board = *m_board;
    const int size = board.size;

    // The tree owns the new root and frees it when Write returns, whether or not writing
    // succeeded.
    SgfTree tree(new SgfNode);
    SgfNode* root = tree.root;
    AddRootHeader(root, board);
    if (!resultText.empty()) root->AddProperty("RE", resultText);
    if (board.handicap != 0) root->AddIntProperty("HA", board.handicap);
    // With no history, the side to move is the side that plays first. PL is written only for
    // White, since Replay changes the side only when PL is present.
    const int firstColor = board.HistorySize() == 0 ? board.ColorToMove() : board.firstColor;
    if (firstColor == COLOR_WHITE) root->AddProperty("PL", "W");
    if (m_info) {
        if (!m_info->GetGameName().empty()) root->AddProperty("GN", m_info->GetGameName());
        if (!m_info->GetWhiteName().empty()) root->AddProperty("PW", m_info->GetWhiteName());
        if (!m_info->GetBlackName().empty()) root->AddProperty("PB", m_info->GetBlackName());
    }
    AddSetupStones(root, board);

    // Each history record becomes one new node under the previous one, so the whole history forms
    // the main line of first children.
    SgfNode* node = root;
    for (int i = 0; i < board.HistorySize(); ++i) {
        const TuqMoveRecord& record = board.position.Record(i);
        if (record.color == COLOR_EMPTY) {
            // A removal: recorded as such, not as a White stone.
            SgfNode* child = new SgfNode(node);
            child->AddProperty("AE", SgfNode::PointToText(record.point, size));
            // node is always freshly made (or the root, whose set-up stones are properties), so it
            // has no child to lose here.
            node->firstChild = child;
            node = child;
        } else {
            node = node->AddMoveChild(record.point, size, record.color);
        }
    }

    SgfWriter writer(&out);
    if (!writer.Write(root)) return false;
    out.flush();
    // The flush pushes out buffered text so that a failed write shows up in good().
    return out.good();
}
