// Random legal games with captures, kos, passes, removals, set-up stones and undo; every
// invariant is recomputed from scratch after every operation.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "BoardChecker.h"
#include "board/TuqBoard.h"

namespace {

#ifdef TUQ_SANITIZED
// Sanitized builds run half as many games, and at least one game always remains.
constexpr int GAME_DIVISOR = 2;
#else
constexpr int GAME_DIVISOR = 1;
#endif

struct GameSpec {
    int size;
    int games;
    bool withSetup;  // some set-up stones before and during the game
};

class RandomGame {
public:
    RandomGame(int size, unsigned seed, bool withSetup) : m_random(seed), m_withSetup(withSetup)
    {
        m_board.size = size;
        m_board.Clear();
    }

    void Run()
    {
        int n = m_board.size;
        // A 9x9 game gets at most 3 * 81 + 20 = 263 operations, and ends sooner if passes end the
        // game.
        int maxOperations = 3 * n * n + 20;
        if (m_withSetup)
            AddSetupStones(1 + Below(n));
        Snapshot();
        for (int op = 0; op < maxOperations && !m_board.IsGameOverByPasses(); ++op) {
            // The roll chooses a pass with values 0–3, a removal with 4–6, an undo with 7–11 and
            // one set-up stone with 12; all other values, and 12 when set-up is off, play a random
            // legal move.
            int roll = Below(100);
            if (roll < 4)
                PassMove();
            else if (roll < 7)
                RemoveRandomStone();
            else if (roll < 12)
                UndoSome();
            else if (roll < 13 && m_withSetup)
                AddSetupStones(1);
            else
                RandomMove();
            ASSERT_TRUE(CheckBoard(m_board)) << "after operation " << op << "\n" << m_board;
            CheckSuperko();
            // An ASSERT inside a helper such as UndoSome returns only from that helper, so a fatal
            // failure is checked here to stop the game.
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Replaying the whole game gives the same position.
        TuqBoard replayed(m_board);
        // A copy undoes zero moves, and the result must equal the live board.
        ASSERT_TRUE(replayed.Undo(0));
        ASSERT_TRUE(CheckBoard(replayed));
        ExpectReplayMatches(replayed, m_board);
    }

    int moves = 0;
    int captures = 0;
    int kos = 0;

private:
    // The result is in 0 to n-1, and n must be positive.
    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    // Positions since the set-up stones, kept beside the board's own history.
    void Snapshot()
    {
        // Snapshots at or past the current history length are stale after an undo, and only the
        // six newest are kept.
        while (!m_snapshots.empty() && m_snapshots.back().first >= m_board.HistorySize())
            m_snapshots.pop_back();
        m_snapshots.emplace_back(m_board.HistorySize(), m_board);
        if (m_snapshots.size() > 6)
            m_snapshots.pop_front();
        if (m_board.HistorySize() == 0)
            m_seenHashes.clear();
        // Entry k of the hash list is the position after k history entries, so truncating to the
        // history size and then appending keeps it in line after undos.
        m_seenHashes.resize(m_board.HistorySize());
        m_seenHashes.push_back(m_board.Hash());
    }

    void RandomMove()
    {
        int color = m_board.ColorToMove();
        std::vector<int> legal;
        for (int k = 0; k < m_board.position.emptyCount; ++k) {
            int p = m_board.position.emptyPoints[k];
            if (m_board.IsLegal(p, color))
                legal.push_back(p);
        }
        if (legal.empty()) {
            PassMove();
            return;
        }
        int p = legal[Below(static_cast<int>(legal.size()))];
        // Play must hand the turn to the other colour.
        int next = m_board.Play(p, color);
        EXPECT_EQ(next, 3 - color);
        ++moves;
        // This counts moves that captured, not the number of captured stones.
        captures += m_board.position.capturedStones > 0;
        kos += m_board.KoPoint() != 0;
        Snapshot();
    }

    void PassMove()
    {
        m_board.Play(POINT_PASS, m_board.ColorToMove());
        EXPECT_EQ(m_board.KoPoint(), 0);
        Snapshot();
    }

    void RemoveRandomStone()
    {
        std::vector<int> stones;
        for (int p = FIRST_POINT; p <= LAST_POINT; ++p)
            if (m_board.Cell(p) == COLOR_BLACK || m_board.Cell(p) == COLOR_WHITE)
                stones.push_back(p);
        if (stones.empty())
            return;
        int color = m_board.ColorToMove();
        // Playing COLOR_EMPTY on a stone removes it; the turn does not change, the last move reads
        // 0 and history records an empty colour.
        m_board.Play(stones[Below(static_cast<int>(stones.size()))], COLOR_EMPTY);
        EXPECT_EQ(m_board.ColorToMove(), color);
        EXPECT_EQ(m_board.LastMove(), 0);
        EXPECT_EQ(m_board.position.history.back().color, COLOR_EMPTY);
        Snapshot();
    }

    void AddSetupStones(int count)
    {
        for (int k = 0; k < count; ++k) {
            if (m_board.position.emptyCount == 0)
                break;
            int color = 1 + Below(2);
            int p = m_board.position.emptyPoints[Below(m_board.position.emptyCount)];
            // Illegal picks are skipped, so fewer stones than count may be added.
            if (!m_board.IsLegal(p, color))
                continue;
            m_board.AddStone(p, color);
            EXPECT_EQ(m_board.HistorySize(), 0);
        }
        // Adding stones resets history to zero, so older snapshots no longer match any history
        // length.
        m_snapshots.clear();
        Snapshot();
    }

    void UndoSome()
    {
        int n = Below(4);
        int before = m_board.HistorySize();
        // Undoing more moves than history holds must fail and leave the board untouched.
        if (n > before) {
            TuqBoard copy(m_board);
            EXPECT_FALSE(m_board.Undo(n));
            EXPECT_TRUE(SamePosition(m_board, copy));
            return;
        }
        ASSERT_TRUE(m_board.Undo(n));
        ASSERT_EQ(m_board.HistorySize(), before - n);
        // The newest snapshot at the new length is compared; if it was dropped from the six kept,
        // no comparison is made.
        for (auto it = m_snapshots.rbegin(); it != m_snapshots.rend(); ++it) {
            if (it->first == before - n) {
                ExpectReplayMatches(m_board, it->second);
                break;
            }
        }
        Snapshot();
    }

    // Without set-up stones the replay retraces the game exactly; set-up stones are replayed
    // in point order, so then only the stones and the game state are compared.
    void ExpectReplayMatches(const TuqBoard& replayed, const TuqBoard& original)
    {
        if (!m_withSetup) {
            EXPECT_TRUE(SamePosition(replayed, original));
            return;
        }
        for (int i = 0; i < BOARD_CELLS; ++i)
            ASSERT_EQ(replayed.Cell(i), original.Cell(i)) << i;
        EXPECT_EQ(replayed.Hash(), original.Hash());
        EXPECT_EQ(replayed.ColorToMove(), original.ColorToMove());
        EXPECT_EQ(replayed.LastMove(), original.LastMove());
        EXPECT_EQ(replayed.MoveBeforeLast(), original.MoveBeforeLast());
        EXPECT_EQ(replayed.HistorySize(), original.HistorySize());
    }

    // The repetition test against the hashes this driver saw itself.
    void CheckSuperko()
    {
        bool expected = false;
        // After a pass, or with empty history, no repetition is expected; otherwise the last hash
        // is left out because it is the current position itself.
        if (m_board.LastMove() != POINT_PASS && m_board.HistorySize() > 0) {
            for (size_t k = 0; k + 1 < m_seenHashes.size(); ++k)
                expected = expected || m_seenHashes[k] == m_board.Hash();
        }
        EXPECT_EQ(m_board.IsSuperkoRepetition(), expected);
    }

    std::mt19937 m_random;
    bool m_withSetup;
    TuqBoard m_board;
    std::deque<std::pair<int, TuqBoard>> m_snapshots;
    std::vector<uint64_t> m_seenHashes;  // position after each history length
};

void PrintTo(const GameSpec& spec, std::ostream* os)
{
    *os << spec.size << "x" << spec.size << ", " << spec.games << " games" << (spec.withSetup ? ", set-up stones" : "");
}

class RandomGamesTest : public ::testing::TestWithParam<GameSpec> {};

TEST_P(RandomGamesTest, InvariantsHoldAfterEveryOperation)
{
    const GameSpec& spec = GetParam();
    int games = std::max(1, spec.games / GAME_DIVISOR);
    int moves = 0;
    int captures = 0;
    int kos = 0;
    for (int g = 0; g < games; ++g) {
        // Seeds are fixed per size and game, for example 9003 for the fourth 9x9 game.
        RandomGame game(spec.size, 1000u * spec.size + g, spec.withSetup);
        game.Run();
        if (HasFatalFailure())
            return;
        moves += game.moves;
        captures += game.captures;
        kos += game.kos;
    }
    // The games must exercise what they are meant to.
    EXPECT_GT(moves, 0);
    // The 2x2 games do not need to capture, and games with set-up stones do not need to produce a
    // ko.
    if (spec.size > 2) {
        EXPECT_GT(captures, 0);
    }
    if (spec.size > 2 && !spec.withSetup) {
        EXPECT_GT(kos, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomGamesTest,
                         ::testing::Values(GameSpec{2, 200, false}, GameSpec{5, 60, false}, GameSpec{9, 20, false},
                                           GameSpec{19, 4, false}, GameSpec{5, 40, true}, GameSpec{9, 10, true}),
                         [](const ::testing::TestParamInfo<GameSpec>& info) {
                             // Test names take the form "Size5WithSetup".
                             return "Size" + std::to_string(info.param.size)
                                    + (info.param.withSetup ? "WithSetup" : "");
                         });

}  // namespace
