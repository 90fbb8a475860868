// A board taken as a search's root (TuqBoard::AssignRoot) holds only the last few of its game's
// records: it must answer everything a search asks as a copy of the game does, and play on as one.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "BoardTestUtil.h"
#include "RandomPositions.h"
#include "board/EarlierPositions.h"
#include "board/TuqHandicap.h"

namespace {

TuqBoard Board(int size)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    return board;
}

// What a search reads of the records, besides the position itself.
::testing::AssertionResult SameAnswers(TuqBoard& root, TuqBoard& copy)
{
    if (root.HistorySize() != copy.HistorySize())
        return ::testing::AssertionFailure() << "history sizes " << root.HistorySize() << " and " << copy.HistorySize();
    if (root.IsSuperkoRepetition() != copy.IsSuperkoRepetition())
        return ::testing::AssertionFailure() << "superko";
    if (root.IsGameOverByPasses() != copy.IsGameOverByPasses())
        return ::testing::AssertionFailure() << "end by passes";
    if (CountTrailingPasses(root.position) != CountTrailingPasses(copy.position.history))
        return ::testing::AssertionFailure() << "trailing passes";
    if (IsOpponentMirroring(root) != IsOpponentMirroring(copy))
        return ::testing::AssertionFailure() << "mirror test";
    return SamePosition(root, copy);
}

// Mirror play on 19x19: Black's random moves, each answered through the centre.
void MirrorGame(TuqBoard& board, int pairs, std::mt19937& rng)
{
    for (int i = 0; i < pairs; ++i) {
        PlayRandomMoves(board, 1, rng);
        const int mirror = MirrorPoint(board, board.LastMove());
        board.Play(board.IsLegal(mirror, COLOR_WHITE) ? mirror : POINT_PASS, COLOR_WHITE);
    }
}

TEST(SearchRoot, AnswersAsACopyOfTheGameAndPlaysOnAsOne)
{
    struct Case {
        const char* name;
        std::function<TuqBoard()> game;
    };
    const Case cases[] = {
        {"no record", [] { return Board(9); }},
        {"a few records",
         [] {
             TuqBoard b = Board(9);
             PlayMovesByColor(b, "B C3 W D4 B E5");
             return b;
         }},
        {"as many records as a root holds",
         [] {
             TuqBoard b = Board(9);
             std::mt19937 rng(1);
             PlayRandomMoves(b, TuqBoard::ROOT_RECORDS_HELD, rng);
             return b;
         }},
        {"one more",
         [] {
             TuqBoard b = Board(9);
             std::mt19937 rng(1);
             PlayRandomMoves(b, TuqBoard::ROOT_RECORDS_HELD + 1, rng);
             return b;
         }},
        {"stones put on and taken off, then passes beyond the records a root holds",
         [] {
             TuqBoard b = Board(9);
             std::mt19937 rng(2);
             PlayRandomMoves(b, 20, rng);
             for (int i = 0; i < 200; ++i) {
                 b.Play(Pt("E5"), COLOR_BLACK);
                 b.Play(Pt("E5"), COLOR_EMPTY);
             }
             for (int i = 0; i < 2 * TuqBoard::ROOT_RECORDS_HELD + 3; ++i)
                 b.Play(POINT_PASS, b.ColorToMove());
             return b;
         }},
        {"mirror play, Black to answer",
         [] {
             TuqBoard b = Board(19);
             std::mt19937 rng(3);
             MirrorGame(b, 12, rng);
             EXPECT_TRUE(IsOpponentMirroring(b));
             return b;
         }},
        {"mirror play, White to answer",
         [] {
             TuqBoard b = Board(19);
             std::mt19937 rng(3);
             MirrorGame(b, 12, rng);
             PlayRandomMoves(b, 1, rng);
             EXPECT_TRUE(IsOpponentMirroring(b));
             return b;
         }},
        {"set-up stones and every rule changed",
         [] {
             TuqBoard b = Board(13);
             b.komi = 0.5f;
             b.handicap = 2;
             b.territoryScoring = true;
             b.positionalSuperko = false;
             b.handicapInAreaKomi = true;
             b.playerMode = true;
             b.threePassRule = true;
             b.AddStone(Pt("D4"), COLOR_BLACK);
             b.AddStone(Pt("K10"), COLOR_BLACK);
             std::mt19937 rng(4);
             PlayRandomMoves(b, 40, rng);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TuqBoard game = c.game();
        TuqBoard copy(game);
        TuqBoard root;
        root.AssignRoot(game);
        TuqBoard rootOfRoot;
        rootOfRoot.AssignRoot(root);
        for (TuqBoard* b : {&root, &rootOfRoot}) {
            EXPECT_LE(b->position.history.size(), size_t{TuqBoard::ROOT_RECORDS_HELD});
            EXPECT_EQ(b->komi, game.komi);
            EXPECT_EQ(b->handicap, game.handicap);
            EXPECT_EQ(b->territoryScoring, game.territoryScoring);
            EXPECT_EQ(b->positionalSuperko, game.positionalSuperko);
            EXPECT_EQ(b->handicapInAreaKomi, game.handicapInAreaKomi);
            EXPECT_EQ(b->playerMode, game.playerMode);
            EXPECT_EQ(b->threePassRule, game.threePassRule);
            EXPECT_EQ(std::memcmp(b->geometry, game.geometry, sizeof game.geometry), 0);
            EXPECT_TRUE(SameAnswers(*b, copy));
        }

        // Play on as a worker does: linked to an index of the root's records, and with no way to
        // read the records before those it holds (a background search may outlive them). What a
        // search reads stays what a copy of the game gives.
        EarlierPositions index;
        index.Update(root.position);
        TuqBoard worker;
        worker.AssignRoot(rootOfRoot);
        worker.LinkEarlierPositions(&index);
        worker.position.earlierRecords = nullptr;
        auto searchAnswers = [&](const std::string& when) {
            SCOPED_TRACE(when);
            ASSERT_EQ(worker.HistorySize(), copy.HistorySize());
            ASSERT_EQ(worker.Hash(), copy.Hash());
            ASSERT_EQ(worker.ColorToMove(), copy.ColorToMove());
            ASSERT_EQ(worker.KoPoint(), copy.KoPoint());
            ASSERT_EQ(worker.IsSuperkoRepetition(), copy.IsSuperkoRepetition());
            ASSERT_EQ(worker.IsGameOverByPasses(), copy.IsGameOverByPasses());
            ASSERT_EQ(IsOpponentMirroring(worker), IsOpponentMirroring(copy));
            // The priors read the last seven records.
            for (int k = 1; k <= 7 && k <= copy.HistorySize(); ++k)
                ASSERT_EQ(worker.HistoryPoint(copy.HistorySize() - k), copy.HistoryPoint(copy.HistorySize() - k));
        };
        searchAnswers("at the root");
        std::mt19937 rng(7);
        for (int i = 0; i < 12; ++i) {
            if (i % 5 == 4) {
                copy.PlayUnkept(POINT_PASS, copy.ColorToMove());
                worker.PlayUnkept(POINT_PASS, worker.ColorToMove());
            } else if (i == 7 && copy.position.lastMove > POINT_PASS) {
                const int p = copy.position.lastMove;
                copy.PlayUnkept(p, COLOR_EMPTY);
                worker.PlayUnkept(p, COLOR_EMPTY);
            } else {
                std::mt19937 same = rng;
                PlayRandomMoves(copy, 1, rng);
                PlayRandomMoves(worker, 1, same);
            }
            searchAnswers("after record " + std::to_string(i));
        }

        // A root that holds only some of the records cannot replay them.
        if (root.position.historyBase > 0) {
            const TuqBoard before(root);
            EXPECT_FALSE(root.Undo(1));
            EXPECT_TRUE(SamePosition(root, before));
        }
    }
}

// A worker's root, linked to an index of its game's records, finds the game's earlier positions
// there, and the records after them in its own, without reading the game's records.
TEST(SearchRoot, FindsTheGamesEarlierPositionsThroughTheIndex)
{
    TuqBoard game = Board(9);
    PlayMovesByColor(game, "B C3 W D4 B E5 W G7");
    game.Play(Pt("G7"), COLOR_EMPTY);
    for (int i = 0; i < 100; ++i) {
        game.Play(Pt("H8"), COLOR_WHITE);
        game.Play(Pt("H8"), COLOR_EMPTY);
    }
    EarlierPositions index;
    index.Update(game.position);
    ASSERT_EQ(index.Records(), game.HistorySize());

    struct Case {
        const char* name;
        const char* records;   // played on the root and on a copy: colour letter and point, "-" a removal
        bool repetition;
    };
    const Case cases[] = {
        {"a position of the game's first records", "W G7", true},
        {"a position the root's own records made", "W J9 B A1 - A1", true},
        {"a new position", "W J9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard copy(game);
        TuqBoard root;
        root.AssignRoot(game);
        root.LinkEarlierPositions(&index);
        root.position.earlierRecords = nullptr;
        std::istringstream in(c.records);
        std::string color, point;
        while (in >> color >> point) {
            const int k = color == "B" ? COLOR_BLACK : color == "W" ? COLOR_WHITE : COLOR_EMPTY;
            copy.PlayUnkept(Pt(point.c_str()), k);
            root.PlayUnkept(Pt(point.c_str()), k);
        }
        EXPECT_EQ(copy.IsSuperkoRepetition(), c.repetition);
        EXPECT_EQ(root.IsSuperkoRepetition(), c.repetition);
    }
}

}  // namespace
