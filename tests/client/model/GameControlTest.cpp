/*
 * Drives the document's game control through ModelFixture's document, fake engine, system and
 * host, which gtest builds afresh for each TEST_F. The fake engine records every call as a string
 * and answers board colours, so the tests check both the order of engine calls and the resulting
 * board. The tests cover new games, players, moves, navigation, take-back, variations, deletions,
 * passes, setup stones and replay of records, including malformed and oversized ones.
 */
#include "ModelFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {
// rfind with start position 0 tests only whether the call begins with "Play ", so the result keeps
// only play calls, in the order they were made.
std::vector<std::string> Plays(const CFakeEngine& e)
{
    std::vector<std::string> out;
    for (const std::string& c : e.calls)
        if (c.rfind("Play ", 0) == 0)
            out.push_back(c);
    return out;
}
} // namespace

using GameControl = ModelFixture;

TEST_F(GameControl, NewGameWithHandicapKeepsRootStonesUncounted)
{
    // The calls are cleared first, so the indexes below count from NewGame's own calls.
    engine.ClearCalls();
    doc.NewGame(19, 0.5f, 4);
    ASSERT_GE(engine.calls.size(), 5u);
    EXPECT_EQ(engine.calls[0], "StopThinking");
    EXPECT_EQ(std::vector<std::string>(engine.calls.begin() + 1, engine.calls.begin() + 5),
              (std::vector<std::string>{"SetBoardSize 19", "ClearBoard", "SetKomi 0.5", "FixedHandicap 4"}));
    const auto& stones = doc.m_pRoot->m_setupStones;
    ASSERT_EQ(stones.size(), 4u);
    // Each stone must come after the one before it, ordered by row and then by column.
    for (size_t i = 1; i < stones.size(); ++i)
        EXPECT_TRUE(stones[i - 1].y < stones[i].y || (stones[i - 1].y == stones[i].y && stones[i - 1].x < stones[i].x));
    for (const CQueltoStoneInfo& s : stones)
        EXPECT_EQ(s.colour, 2);
    // The handicap stones reached the engine through FixedHandicap rather than through plays, so
    // the root counts none of them as its own.
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 0);
    EXPECT_EQ(doc.m_header.m_komi, 0.5f);
    EXPECT_EQ(doc.m_header.m_handicap, 4);
    EXPECT_EQ(doc.m_header.m_date, "2026-01-02");
    EXPECT_EQ(doc.m_gameState, GAME_STATE_NONE);
    EXPECT_FALSE(doc.IsModified());

    engine.ClearCalls();
    doc.GoToStart();
    // Going to the start replays the four root stones as individual plays, and from then on the
    // root counts them.
    EXPECT_EQ(Plays(engine).size(), 4u);
    EXPECT_EQ(doc.m_pRoot->m_engineStones, 4);
    EXPECT_EQ(engine.GetBoardColor(stones[0].x, stones[0].y), 2);
}

TEST_F(GameControl, NewGameWithoutKnownDateLeavesItEmpty)
{
    // With no date known, NewGame leaves the header's date empty instead of filling it in.
    system.dateKnown = false;
    doc.NewGame(9, 6.5f, 0);
    EXPECT_EQ(doc.m_header.m_date, "");
    EXPECT_EQ(doc.m_header.m_boardSize, 9);
}

TEST_F(GameControl, SetPlayersNamesComputerSides)
{
    // The computer side gets a generated name and a rank, and its given name "x" is dropped. The
    // human side keeps its given name and has no rank.
    doc.SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 0, 21, 30, "x", "小明");
    EXPECT_EQ(doc.m_header.m_blackName, "奎托围棋 1 段");
    EXPECT_EQ(doc.m_header.m_blackRank, "1d");
    EXPECT_EQ(doc.m_header.m_whiteName, "小明");
    EXPECT_EQ(doc.m_header.m_whiteRank, "");
    EXPECT_EQ(doc.m_header.m_secondsPerMove, 30);
    // With time mode 1 and 5 seconds, both computer sides get a name built from the seconds, and
    // White's rank becomes "+".
    doc.SetPlayers(PLAYER_COMPUTER, PLAYER_COMPUTER, 1, 21, 5, "", "");
    EXPECT_EQ(doc.m_header.m_blackName, "奎托围棋 5 秒.");
    EXPECT_EQ(doc.m_header.m_whiteName, "奎托围棋 5 秒.");
    EXPECT_EQ(doc.m_header.m_whiteRank, "+");
    EXPECT_EQ(doc.m_header.m_timeMode, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(GameControl, NewDocumentIsTwoPeopleCalledYou)
{
    EXPECT_EQ(doc.m_header.m_blackName, "你");
    EXPECT_EQ(doc.m_header.m_whiteName, "你");
    EXPECT_EQ(doc.m_header.m_secondsPerMove, 0);
    EXPECT_EQ(host.title, "Untitled");
    EXPECT_EQ(doc.m_header.m_boardSize, 19);
    EXPECT_EQ(doc.m_header.m_komi, 6.5f);
}

TEST_F(GameControl, PlayingAnExistingChildReselectsItAndOverwritesTimeAndEval)
{
    // The elapsed time is in milliseconds and is stored in whole seconds, rounded down: 4999
    // becomes 4, and 12000 becomes 12.
    doc.m_turnElapsed = 4999;
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, 40));
    CQueltoNode* first = doc.m_pCurrent;
    EXPECT_EQ(first->m_time, 4);
    EXPECT_EQ(first->m_eval, 40);
    doc.GoBack();
    ASSERT_TRUE(doc.PlayMove(4, 4, 2, -1)); // a second variation
    doc.GoBack();
    doc.m_turnElapsed = 12000;
    // Playing 3,3 again finds the existing child instead of adding a third. That child becomes
    // selected again, its time and evaluation are overwritten, and the evaluation becomes -1.
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    EXPECT_EQ(doc.m_pCurrent, first);
    EXPECT_EQ(doc.m_pRoot->m_children.size(), 2u);
    EXPECT_EQ(doc.m_pRoot->m_selectedChild, 0);
    EXPECT_EQ(first->m_time, 12);
    EXPECT_EQ(first->m_eval, -1);
    EXPECT_EQ(doc.m_moveNumber, 1);
    // The path number of the move at 3,3 is 1 because it is the first move of the line.
    EXPECT_EQ(doc.m_pathNumber[3][3], 1);
    EXPECT_EQ(doc.m_lastMoveX, 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_gameState, GAME_STATE_RECORD);
}

TEST_F(GameControl, IllegalMoveChangesNothing)
{
    doc.PlayMove(3, 3, 2, -1);
    engine.illegalPoints.insert({5, 5});
    // The flag is cleared, so the check at the end shows that refused moves do not mark the
    // document as modified.
    doc.SetModifiedFlag(false);
    CQueltoNode* before = doc.m_pCurrent;
    EXPECT_FALSE(doc.PlayMove(5, 5, 1, -1));
    // An occupied point is refused even though it is not in illegalPoints.
    EXPECT_FALSE(doc.PlayMove(3, 3, 1, -1)); // occupied
    EXPECT_EQ(doc.m_pCurrent, before);
    EXPECT_TRUE(before->m_children.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(GameControl, EveryOperationStopsTheEngineFirst)
{
    // Leaves the current node at the first move, with two children, so the variation and deletion
    // operations below have something to act on. Each operation then runs on the state left by the
    // one before it.
    doc.PlayMove(3, 3, 2, -1);
    doc.PlayMove(4, 4, 1, -1);
    doc.GoBack();
    doc.PlayMove(5, 5, 1, -1);
    doc.GoBack();
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"GoForward", [&] { doc.GoForward(); }},
        {"GoBack", [&] { doc.GoBack(); }},
        {"GoToStart", [&] { doc.GoToStart(); }},
        {"GoToMove", [&] { doc.GoToMove(2); }},
        {"NextVariation", [&] { doc.NextVariation(); }},
        {"PrevVariation", [&] { doc.PrevVariation(); }},
        {"PlayMove", [&] { doc.PlayMove(9, 9, 2, -1); }},
        {"PlayPass", [&] { doc.PlayPass(1); }},
        {"AddSetupStone", [&] { doc.AddSetupStone(10, 10, 2); }},
        {"TakeBack", [&] { doc.TakeBack(); }},
        {"DeleteCurrentNode", [&] { doc.DeleteCurrentNode(); }},
        {"DeleteChildren", [&] { doc.DeleteChildren(); }},
        {"NewGame", [&] { doc.NewGame(9, 6.5f, 0); }},
        {"SetPlayers", [&] { doc.SetPlayers(0, 0, 0, 15, 0, "a", "b"); }},
    };
    for (const auto& [name, op] : ops) {
        engine.thinking = true;
        // Every flag is raised before each operation, so the test can see that each operation
        // lowers all of them and that its first engine call is StopThinking.
        doc.m_hintThinking = doc.m_analysisThinking = doc.m_territoryShown = doc.m_computerToMove = true;
        engine.ClearCalls();
        op();
        ASSERT_FALSE(engine.calls.empty()) << name;
        EXPECT_EQ(engine.calls[0], "StopThinking") << name;
        EXPECT_FALSE(doc.m_hintThinking || doc.m_analysisThinking || doc.m_territoryShown || doc.m_computerToMove)
            << name;
    }
}

TEST_F(GameControl, TakeBack)
{
    struct Case {
        const char* what;
        PlayerKind black, white;
        std::vector<std::pair<int, int>> moves; // (x, colour) on row 0
        // The move number left after the take-back. When the last move is the computer's, the
        // human move before it goes too: 2 moves leave 0, and 4 leave 2. When the last move is a
        // human's, or it is the only move, just one move goes: 3 leave 2, and 1 leaves 0.
        int depthAfter;
    } cases[] = {
        {"computer White replied", PLAYER_HUMAN, PLAYER_COMPUTER, {{0, 2}, {1, 1}}, 0},
        {"two people", PLAYER_HUMAN, PLAYER_HUMAN, {{0, 2}, {1, 1}}, 1},
        {"computer Black's first move", PLAYER_COMPUTER, PLAYER_HUMAN, {{0, 2}}, 0},
        {"computer White after three", PLAYER_HUMAN, PLAYER_COMPUTER, {{0, 2}, {1, 1}, {2, 2}, {3, 1}}, 2},
        {"human Black just moved", PLAYER_HUMAN, PLAYER_COMPUTER, {{0, 2}, {1, 1}, {2, 2}}, 2},
    };
    for (const Case& c : cases) {
        doc.NewGame(19, 6.5f, 0);
        doc.m_blackKind = c.black;
        doc.m_whiteKind = c.white;
        for (auto [x, colour] : c.moves)
            ASSERT_TRUE(doc.PlayMove(x, 0, colour, -1));
        ASSERT_TRUE(doc.TakeBack()) << c.what;
        EXPECT_EQ(doc.m_moveNumber, c.depthAfter) << c.what;
        EXPECT_TRUE(doc.m_pCurrent->m_children.empty()) << c.what;
        for (int x = 0; x < 19; ++x)
            EXPECT_EQ(engine.GetBoardColor(x, 0), x < c.depthAfter ? c.moves[x].second : 0) << c.what << " " << x;
    }
    doc.GoToStart();
    // At the root there is nothing to take back, so TakeBack answers false.
    EXPECT_FALSE(doc.TakeBack());
}

TEST_F(GameControl, TakeBackDropsOtherVariationsToo)
{
    doc.PlayMove(0, 0, 2, -1);
    doc.PlayMove(1, 0, 1, -1);
    doc.GoBack();
    doc.PlayMove(2, 0, 1, -1);
    doc.GoBack();
    // GoForward enters the selected reply at 1,0. After the take-back the first move has no
    // children at all, so the sibling reply at 2,0 is gone as well.
    doc.GoForward();
    doc.TakeBack();
    EXPECT_EQ(doc.m_moveNumber, 1);
    EXPECT_TRUE(doc.m_pCurrent->m_children.empty());
}

TEST_F(GameControl, VariationsCycle)
{
    doc.PlayMove(0, 0, 2, -1);
    for (int x : {1, 2, 3}) {
        doc.PlayMove(x, 5, 1, -1);
        doc.GoBack();
    }
    // The three replies at x = 1, 2, 3 are children 0, 1 and 2, so selecting child 1 makes
    // GoForward land on x = 2.
    doc.m_pCurrent->m_selectedChild = 1;
    doc.GoForward();
    ASSERT_TRUE(doc.NextVariation());
    EXPECT_EQ(doc.m_pCurrent->m_moveX, 3);
    EXPECT_EQ(engine.GetBoardColor(3, 5), 1);
    EXPECT_EQ(engine.GetBoardColor(2, 5), 0);
    // From the last sibling, x = 3, NextVariation wraps round to the first, x = 1. PrevVariation
    // below wraps back from the first to the last.
    ASSERT_TRUE(doc.NextVariation());
    EXPECT_EQ(doc.m_pCurrent->m_moveX, 1);
    ASSERT_TRUE(doc.PrevVariation());
    EXPECT_EQ(doc.m_pCurrent->m_moveX, 3);
    EXPECT_EQ(doc.m_moveNumber, 2);
    doc.GoBack();
    EXPECT_FALSE(doc.NextVariation()); // the first move has no sibling
    EXPECT_FALSE(doc.PrevVariation());
}

TEST_F(GameControl, NavigationAtTheEndsAnswersFalseAndDoesNotMarkModified)
{
    doc.PlayMove(0, 0, 2, -1);
    doc.PlayMove(1, 0, 1, -1);
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.GoForward());
    EXPECT_TRUE(doc.GoToStart());
    EXPECT_FALSE(doc.GoBack());
    // GoToMove counts moves from the root. At the end, GoForward answers false, and at the root,
    // GoBack does.
    EXPECT_TRUE(doc.GoToMove(2));
    EXPECT_EQ(doc.m_moveNumber, 2);
    EXPECT_TRUE(doc.GoToMove(0));
    // A target past the end still answers true and stops at the last move, depth 2.
    EXPECT_TRUE(doc.GoToMove(7)); // beyond the end: stops there
    EXPECT_EQ(doc.m_moveNumber, 2);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(GameControl, Deletions)
{
    EXPECT_FALSE(doc.DeleteCurrentNode()); // at the root
    doc.PlayMove(0, 0, 2, -1);
    doc.PlayMove(1, 0, 1, -1);
    EXPECT_FALSE(doc.DeleteChildren()); // the last node of a line
    doc.GoBack();
    doc.m_gameState = GAME_STATE_RUNNING;
    // While a game is running, both deletions are refused. Deleting is allowed only in record
    // state.
    EXPECT_FALSE(doc.DeleteChildren());
    doc.GoForward();
    EXPECT_FALSE(doc.DeleteCurrentNode());
    doc.m_gameState = GAME_STATE_RECORD;
    // Deleting the current node moves back to its parent and takes the node's stone off the
    // engine's board.
    ASSERT_TRUE(doc.DeleteCurrentNode());
    EXPECT_EQ(doc.m_moveNumber, 1);
    EXPECT_TRUE(doc.m_pCurrent->m_children.empty());
    EXPECT_EQ(engine.GetBoardColor(1, 0), 0);
    doc.GoBack();
    ASSERT_TRUE(doc.DeleteChildren());
    EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    EXPECT_EQ(engine.GetBoardColor(0, 0), 0);
}

TEST_F(GameControl, TwoPasses)
{
    doc.PlayMove(0, 0, 2, -1);
    EXPECT_FALSE(doc.IsTwoPasses());
    doc.PlayPass(1);
    EXPECT_FALSE(doc.IsTwoPasses());
    doc.PlayPass(2);
    // Only the second of two consecutive passes made after a move gives true.
    EXPECT_TRUE(doc.IsTwoPasses());
    // A pass right after the root: the root holds no move, so no two passes.
    doc.NewGame(9, 6.5f, 0);
    doc.PlayPass(2);
    // A pass played directly from the root does not count as a second pass.
    EXPECT_FALSE(doc.IsTwoPasses());
}

TEST_F(GameControl, HumanMovesCountOnlyInARunningGame)
{
    doc.m_whiteKind = PLAYER_COMPUTER;
    doc.PlayMove(0, 0, 1, -1); // the computer's
    EXPECT_FALSE(doc.HasHumanMove());
    doc.m_gameState = GAME_STATE_RUNNING;
    // Black's first move is not on the board yet, and the only move is the computer White's, so
    // nothing counts.
    EXPECT_FALSE(doc.HasHumanMove());
    doc.m_gameState = GAME_STATE_RECORD;
    doc.PlayMove(1, 0, 2, -1);
    EXPECT_FALSE(doc.HasHumanMove());
    doc.m_gameState = GAME_STATE_RUNNING;
    // Human Black's move at 1,0 counts only once the state is GAME_STATE_RUNNING; in record state
    // it is ignored.
    EXPECT_TRUE(doc.HasHumanMove());
}

TEST_F(GameControl, SetupStonesAndPathNumbers)
{
    doc.PlayMove(0, 0, 2, -1);
    doc.PlayMove(1, 0, 1, -1);
    EXPECT_EQ(doc.m_pathNumber[0][0], 1);
    // The path numbers are indexed [y][x]: the move at 1,0 is entry [0][1] and holds 2, the second
    // move of the line.
    EXPECT_EQ(doc.m_pathNumber[0][1], 2);
    EXPECT_FALSE(doc.AddSetupStone(5, 5, 0)); // erasing an empty point is refused
    // Colour 0 erases a stone. Erasing the first move's stone also clears that point's path
    // number.
    ASSERT_TRUE(doc.AddSetupStone(0, 0, 0));  // erase the first move's stone
    EXPECT_EQ(doc.m_pathNumber[0][0], 0);
    EXPECT_EQ(engine.GetBoardColor(0, 0), 0);
    EXPECT_EQ(doc.m_pCurrent->m_engineStones, 2);
    ASSERT_TRUE(doc.AddSetupStone(0, 0, 1));
    // The erase and the new stone are both kept as setup entries on the current node.
    EXPECT_EQ(doc.m_pCurrent->m_setupStones.size(), 2u);
    doc.PlayMove(2, 0, 2, -1);
    doc.GoBack();
    // Going back from the third move keeps the setup stone of colour 1. Going back past its node
    // restores the first move's colour 2 and removes the stone at 1,0.
    EXPECT_EQ(engine.GetBoardColor(0, 0), 1);
    doc.GoBack();
    EXPECT_EQ(engine.GetBoardColor(0, 0), 2);
    EXPECT_EQ(engine.GetBoardColor(1, 0), 0);
    doc.GoToMove(2);
    // Coming forward again reapplies the setup stones, so 0,0 shows colour 1 and keeps path number
    // 0.
    EXPECT_EQ(doc.m_pathNumber[0][0], 0);
    EXPECT_EQ(doc.m_pathNumber[0][1], 2);
    EXPECT_EQ(engine.GetBoardColor(0, 0), 1);
}

TEST_F(GameControl, ReplayRecognisesComputerNamesAndEndsTheMainLine)
{
    struct Case {
        const char* name;
        bool computer;
    } cases[] = {{"Quelto Go 4.0", true}, {"奎托の囲碁", true}, {"奎托围棋 6 级", true},
                 {"quelto go", false},    {"Me", false},        {"", false}};
    for (const Case& c : cases) {
        doc.DeleteContents();
        doc.m_header.m_blackName = c.name;
        doc.m_header.m_whiteName = c.name;
        // The main line follows each node's selected child, 0, through 2,2 and 3,3. The sibling at
        // 4,4 is never played, so replay ends at n, at depth 2.
        CQueltoNode* n = doc.m_pRoot->FindOrAddChild(2, 2, 2);
        n = n->FindOrAddChild(3, 3, 1);
        doc.m_pRoot->FindOrAddChild(4, 4, 2);
        doc.m_pRoot->m_selectedChild = 0;
        doc.ReplayToEngine();
        // Both sides are judged by the same name, so both must be computer or both human; lower
        // case does not match.
        EXPECT_EQ(doc.m_blackKind == PLAYER_COMPUTER, c.computer) << c.name;
        EXPECT_EQ(doc.m_whiteKind == PLAYER_COMPUTER, c.computer) << c.name;
        EXPECT_EQ(doc.m_pCurrent, n);
        EXPECT_EQ(doc.m_moveNumber, 2);
        EXPECT_EQ(doc.m_gameState, GAME_STATE_RECORD);
        EXPECT_EQ(engine.GetBoardColor(3, 3), 1);
        EXPECT_EQ(engine.GetBoardColor(4, 4), 0);
        EXPECT_EQ(doc.m_lastMoveX, 3);
    }
}

TEST_F(GameControl, RecordNodesOffTheBoardOrWithoutMoveTouchNothing)
{
    doc.DeleteContents();
    doc.m_header.m_boardSize = 9;
    CQueltoNode* n = doc.m_pRoot->FindOrAddChild(-2, -2, 0);    // a node without a move
    n = n->FindOrAddChild(12, 3, 2);                              // off the 9x9 board
    n = n->FindOrAddChild(4, 4, 0);                               // a point but no colour
    n->m_setupStones.push_back({30, 30, 2});                      // off every board
    n->m_setupStones.push_back({1, 1, 1});
    n = n->FindOrAddChild(-1, -1, 0);                             // a colourless pass
    doc.ReplayToEngine();
    // All four nodes count toward the move number, even though none of them makes a normal play.
    EXPECT_EQ(doc.m_moveNumber, 4);
    EXPECT_EQ(engine.GetHistorySize(), 1);
    for (CQueltoNode* p = doc.m_pCurrent; p; p = p->m_pParent)
        EXPECT_EQ(p->m_engineStones, p->m_setupStones.empty() ? 0 : 1);
    for (auto& row : doc.m_pathNumber)
        for (int v : row)
            EXPECT_EQ(v, 0);
    EXPECT_EQ(Plays(engine), (std::vector<std::string>{"Play 12 3 2", "Play 30 30 2", "Play 1 1 1"}));
    // Going back to the root takes the single history entry off the engine again.
    while (doc.GoBack()) {
    }
    EXPECT_EQ(engine.GetHistorySize(), 0);
}

TEST_F(GameControl, OversizedRecordNeverWritesOutsideTheBoards)
{
    // A reader that let a size of 25 through: its points beyond 19 must not reach the 19-wide
    // per-point boards (the address sanitizer build checks every write).
    for (int size : {25, 1, -3}) {
        doc.DeleteContents();
        // Sizes 25, 1 and -3 are all tried; only 25 leaves the move at 18,18 on the board.
        doc.m_header.m_boardSize = size;
        // Row 19 is one past the last row of the boards: the next field would take the writes.
        CQueltoNode* n = doc.m_pRoot->FindOrAddChild(0, 19, 2);
        n->m_setupStones.push_back({1, 19, 1});
        n = n->FindOrAddChild(18, 18, 1);
        doc.ReplayToEngine();
        doc.RebuildPathNumbers();
        doc.GoToStart();
        doc.GoToMove(2);
        EXPECT_EQ(doc.m_moveNumber, 2) << size;
        // With size 25 the second move gets path number 2. The other sizes leave it at 0.
        EXPECT_EQ(doc.m_pathNumber[18][18], size == 25 ? 2 : 0) << size;
        // The fields behind the board are as they were: nothing ran past its end.
        for (const CCandidateMove& c : doc.m_candidates)
            EXPECT_TRUE(c.x == -1 && c.y == -1 && c.playouts == 0) << size;
        // The fields after the boards still hold their starting values, so no write ran past the
        // boards' end.
        EXPECT_EQ(doc.m_pickedX, -1);
        EXPECT_EQ(doc.m_pickedY, -1);
        EXPECT_EQ(doc.m_quizHintCount, 0);
    }
}
