// The engine's answers in long games, through the exported functions: keeping a position for
// undo on the way is bookkeeping, and changes none of them.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TreeTestHelpers.h"
#include "Tuq.h"
#include "api/TuqEngine.h"
#include "board/HistoryCheckpoints.h"

namespace {

using namespace std::chrono_literals;

// What the exports answer about the game as it stands.
struct Answers {
    std::vector<std::string> shapeNames;   // each point for each colour, "x,y,colour name"
    std::vector<int> priors;               // each point of the 19 x 19 map
    std::vector<std::string> genmove;      // the move read, then the candidates with their variations
    int bestVisits = 0;                    // of the first candidate: the decision searched
    int blackPrisoners = 0;
    int whitePrisoners = 0;
    int nextColor = 0;
};

class LongGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = TuqExchangeEngine(new TuqEngine(60000));
        engine = TuqGetEngine();
    }
    void TearDown() override
    {
        TuqStopThinking();
        delete TuqExchangeEngine(saved);
    }

    // A fresh game: an empty tree and reply tables, one worker, a fixed seed, limits that only the
    // simulation cap reaches, so that a search runs alike in every run.
    void NewGame()
    {
        TuqStopThinking();
        engine->ResetGame();
        engine->player.searcher->earlyStop = false;
        engine->player.generator.seed(1);
        TuqSetNumberOfSimulations(SIMULATIONS);
        TuqSetMaxTime(1000.0f);
    }

    Answers Ask()
    {
        Answers answers;
        const int size = engine->game.size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                for (int color : {COLOR_WHITE, COLOR_BLACK}) {
                    char name[64];
                    TuqMakeShapeName(x, y, color, name, sizeof name);
                    if (name[0] != '\0')
                        answers.shapeNames.push_back(std::to_string(x) + "," + std::to_string(y) + ","
                                                     + std::to_string(color) + " " + name);
                }
            }
        }
        int priors[19][19];
        TuqGetPriorKnowledge(priors);
        for (const auto& row : priors)
            answers.priors.insert(answers.priors.end(), row, row + 19);

        Watchdog watchdog(300s);
        TuqStartThinking(TuqGetNextColor());
        while (TuqIsThinking())
            std::this_thread::sleep_for(1ms);
        int x = 0, y = 0;
        bool pass = false, resign = false;
        TuqReadGeneratedMove(x, y, pass, resign);
        answers.genmove.push_back(std::to_string(x) + "," + std::to_string(y) + (pass ? " pass" : "")
                                  + (resign ? " resign" : ""));
        for (int i = 0; i < 5; ++i) {
            int visits = 0;
            float rate = 0.0f;
            char pv[256];
            TuqGetTopMoveInfo(i, x, y, visits, rate, pv, sizeof pv);
            if (i == 0)
                answers.bestVisits = visits;
            answers.genmove.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(visits) + " "
                                      + std::to_string(rate) + " " + pv);
        }
        answers.blackPrisoners = TuqGetNumBlackPrisoners();
        answers.whitePrisoners = TuqGetNumWhitePrisoners();
        answers.nextColor = TuqGetNextColor();
        return answers;
    }

#ifdef TUQ_SANITIZED
    static constexpr int SIMULATIONS = 60;
#else
    static constexpr int SIMULATIONS = 200;
#endif

    TuqEngine* engine = nullptr;
    TuqEngine* saved = nullptr;
    LogCapture log;
};

struct SetupCase {
    const char* name;
    void (*setUp)();
};

// Stones played around White's stone at (17, 2), then made set-up stones by one more: a stone
// set up makes the game's stones set-up stones, placed as they came.
void SetUpStonesAroundAWhiteStone()
{
    TuqSetBoardSize(19);
    ASSERT_TRUE(TuqPlay(17, 3, COLOR_WHITE));
    ASSERT_TRUE(TuqPlay(18, 1, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(16, 1, COLOR_WHITE));
    ASSERT_TRUE(TuqPlay(18, 0, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(17, 1, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(17, 0, COLOR_WHITE));
    ASSERT_TRUE(TuqAddStone(1, 0, COLOR_BLACK));
}

// The game after the set-up, passes, and a Black and a White move away from it, whose last
// record is the given one.
void PlayTo(void (*setUp)(), int records)
{
    setUp();
    ASSERT_EQ(TuqGetHistorySize(), 0);
    while (TuqGetHistorySize() < records - 2)
        TuqPass(TuqGetNextColor());
    ASSERT_TRUE(TuqPlay(2, 9, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(16, 9, COLOR_WHITE));
    ASSERT_EQ(TuqGetHistorySize(), records);
}

// Stones set up as they came hold their chains and lists in another order than a replay of the
// set-up stones, which makes the positions kept for undo: the record that reaches one (every
// HistoryCheckpoints::SPACING records) leaves the game as play made it, so that shape names,
// priors and a seeded move decision are those of one record before.
TEST_F(LongGame, AnswersAreTheSameOneRecordBeforeAndAtEachKeptPosition)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    const SetupCase cases[] = {
        {"stones played and then made set-up stones by one more", SetUpStonesAroundAWhiteStone},
        {"a handicap",
         [] {
             TuqSetBoardSize(19);
             TuqFixedHandicap(4);
         }},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kept : {SPACING, 2 * SPACING}) {
            SCOPED_TRACE(kept);
            NewGame();
            PlayTo(c.setUp, kept - 1);
            const Answers before = Ask();
            NewGame();
            PlayTo(c.setUp, kept);
            const Answers at = Ask();
            EXPECT_GT(before.bestVisits, 0);
            EXPECT_EQ(at.shapeNames, before.shapeNames);
            EXPECT_EQ(at.priors, before.priors);
            EXPECT_EQ(at.genmove, before.genmove);
            EXPECT_EQ(at.blackPrisoners, before.blackPrisoners);
            EXPECT_EQ(at.whitePrisoners, before.whitePrisoners);
            EXPECT_EQ(at.nextColor, before.nextColor);
        }
    }
}

// The shape of White's stone at (17, 2) after the set-up above, read one record before and at
// the first kept position, the passes being the last records.
TEST_F(LongGame, ShapeNameAtTheRecordThatKeepsAPosition)
{
    NewGame();
    SetUpStonesAroundAWhiteStone();
    while (TuqGetHistorySize() < HistoryCheckpoints::SPACING - 1)
        TuqPass(TuqGetNextColor());
    char name[64];
    TuqMakeShapeName(17, 2, COLOR_WHITE, name, sizeof name);
    EXPECT_STREQ(name, "Ate");
    TuqPass(TuqGetNextColor());
    ASSERT_EQ(TuqGetHistorySize(), HistoryCheckpoints::SPACING);
    TuqMakeShapeName(17, 2, COLOR_WHITE, name, sizeof name);
    EXPECT_STREQ(name, "Ate");
}

}  // namespace
